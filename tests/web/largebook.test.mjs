// A 2,000-page web edition: only pages near the one read load, the renderer holds as much after
// hundreds of turns as on opening, and every page file is the book's own row.
// node largebook.test.mjs FOLVENN
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, afterEach, before, test } from 'node:test';
import { edition, exportEdition, extractRows, numberPages, scratchFolder } from './books.mjs';
import { launch, open, waitForNumber, waitForPictures, waitForTurns } from './browser.mjs';

const folvenn = process.argv[2];
const COUNT = 2000;
const LAST = COUNT - 1; // the last page's number, the count "共 N 页" gives
// Pages large enough that a renderer keeping every one it decoded would show it.
const [WIDTH, HEIGHT] = [240, 320];
const MOST_PICTURES = 50;

let browser;
let dir;
let book;
let rtlBook;
const opened = [];

before(async () => {
  dir = scratchFolder();
  book = edition(folvenn, dir, numberPages(join(dir, 'pictures'), COUNT, WIDTH, HEIGHT), { title: '两千页' });
  rtlBook = exportEdition(folvenn, book.book, join(dir, 'rtl'), { title: '两千页', rtl: true });
  browser = await launch();
});

after(() => browser.close());

async function reader(options) {
  const opening = await open(browser, book.web, options);
  opened.push(opening);
  return opening;
}

afterEach(async () => {
  for (const { page, problems } of opened.splice(0)) {
    await page.close();
    assert.deepEqual(problems, []);
  }
});

// The page numbers of the pictures asked for, each once.
const pagesAskedFor = (pictures) => [...new Set(pictures.map((url) => Number(basename(url, '.jpg'))))];

test('opening and turning ten times loads only pictures near the pages read', async () => {
  const { page, pictures } = await reader();
  await waitForNumber(page, `封面 / 共 ${LAST} 页`);
  const onOpening = pictures.length;
  assert.ok(onOpening > 0 && onOpening < MOST_PICTURES, `${onOpening} pictures on opening`);
  for (let turn = 1; turn <= 10; turn++) {
    await page.keyboard.press('PageDown');
    await waitForNumber(page, `第 ${2 * turn - 1}–${2 * turn} 页 / 共 ${LAST} 页`);
  }
  assert.ok(pictures.length < MOST_PICTURES, `${pictures.length} pictures after ten turns`);
  assert.ok(pagesAskedFor(pictures).every((n) => n <= 40));
  console.log(`# pictures asked for: ${onOpening} on opening, ${pictures.length} after ten turns`);
});

test('opening in the middle loads only pictures around it', async () => {
  const { page, pictures } = await reader({ hash: '#page=1000' });
  await waitForNumber(page, `第 999–1000 页 / 共 ${LAST} 页`);
  assert.ok(pictures.length < MOST_PICTURES);
  assert.ok(pagesAskedFor(pictures).every((n) => Math.abs(n - 1000) < 20));
  await page.keyboard.press('End');
  await waitForNumber(page, `第 1999 页 / 共 ${LAST} 页`);
  assert.ok(pictures.length < 2 * MOST_PICTURES);
});

test('the thumbnails load only those scrolled near, and let go of those scrolled away', async () => {
  const { page, pictures } = await reader({ hash: '#page=600' });
  await page.click('#thumbs-toggle');
  await page.waitForSelector('.thumb[data-page="600"] .drawn');
  assert.equal(await page.$$eval('.thumb', (t) => t.length), COUNT);
  const drawn = () => page.$$eval('.thumb:has(.drawn)', (thumbs) => thumbs.map((t) => Number(t.dataset.page)));
  const loaded = await drawn();
  assert.ok(loaded.length < MOST_PICTURES && loaded.includes(600));
  console.log(`# thumbnails loaded: ${loaded.length} of ${COUNT}`);
  await page.$eval('#thumbs', (strip) => strip.scrollBy({ left: -5000, behavior: 'instant' }));
  await page.waitForFunction(() => !document.querySelector('.thumb[data-page="600"] .drawn'));
  assert.ok((await drawn()).length < MOST_PICTURES);
  await page.$eval('#thumbs', (strip) => strip.scrollBy({ left: 5000, behavior: 'instant' }));
  await page.click('.thumb[data-page="610"]');
  await waitForNumber(page, `第 609–610 页 / 共 ${LAST} 页`);
  assert.ok(pictures.length < 2 * MOST_PICTURES);
});

// What the renderer process of a page holds, in MB, after a full garbage collection: its anonymous
// and shared memory, where decoded pictures live (the compositor's cache of decoded images is
// shared memory, bitmaps and canvases are on the heap or shared with the compositor), less the
// compositor's tiles: the raster of the window, which it keeps for a few seconds after a turn and
// then gives back whatever the pages read. The process is the one the page's frame runs in, as a
// trace tells; the tiles come from a memory dump in the same trace.
async function rendererMemory(page) {
  const session = await page.createCDPSession();
  await session.send('HeapProfiler.collectGarbage');
  const events = [];
  session.on('Tracing.dataCollected', (e) => events.push(...e.value));
  const complete = new Promise((done) => session.once('Tracing.tracingComplete', done));
  await session.send('Tracing.start', {
    traceConfig: {
      includedCategories: ['disabled-by-default-memory-infra', 'disabled-by-default-devtools.timeline'],
      memoryDumpConfig: { triggers: [] },
    },
  });
  await session.send('Tracing.requestMemoryDump', { levelOfDetail: 'detailed' });
  await session.send('Tracing.end');
  await complete;
  await session.detach();
  const pid = events.find((e) => e.name === 'TracingStartedInBrowser').args.data.frames[0].processId;
  const dump = events.find((e) => e.ph === 'v' && e.pid === pid && e.args.dumps.allocators);
  const tiles = parseInt(dump.args.dumps.allocators['cc/tile_memory']?.attrs.size.value ?? '0', 16);
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const bytes = (field) => Number(new RegExp(`${field}:\\s+(\\d+) kB`).exec(status)[1]) * 1024;
  return (bytes('RssAnon') + bytes('RssShmem') - tiles) / 2 ** 20;
}

// Whether the first page shown is page n or one after it; runs in the page.
const firstShownAtLeast = (n) =>
  Number((/第 (\d+)/.exec(document.querySelector('#page-number').textContent) || [0, 0])[1]) >= n;

test('after 200 turns the renderer holds no more than half again what it held on opening', async () => {
  for (const edition of [book, rtlBook]) {
    // A browser of its own, whose renderer holds nothing of the other tests' pages.
    const own = await launch();
    try {
      const { page, problems } = await open(own, edition.web);
      await waitForNumber(page, `封面 / 共 ${LAST} 页`);
      await waitForPictures(page);
      const opening = await rendererMemory(page);
      for (const key of ['End', 'Home']) await page.keyboard.press(key);
      await waitForNumber(page, `封面 / 共 ${LAST} 页`);
      // As fast as the keys come: each press ends the turn before it.
      for (let turn = 1; turn <= 200; turn++) {
        await page.keyboard.press('PageDown');
        await page.waitForFunction(firstShownAtLeast, {}, 2 * turn - 3);
      }
      await waitForTurns(page);
      assert.ok(await page.evaluate(firstShownAtLeast, 399));
      await waitForPictures(page);
      const turned = await rendererMemory(page);
      console.log(`# renderer (${edition === book ? 'left to right' : 'right to left'}): ` +
        `${opening.toFixed(1)} MB on opening, ${turned.toFixed(1)} MB after 200 turns`);
      assert.ok(turned <= 1.5 * opening, `${opening.toFixed(1)} MB, then ${turned.toFixed(1)} MB`);
      assert.deepEqual(problems, []);
    } finally {
      await own.close();
    }
  }
});

test('the edition holds the page, its scripts and the pages, and nothing else', () => {
  const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
  assert.deepEqual(readdirSync(book.web).sort(), [
    'book.js', 'index.html', 'page-flip-LICENSE', 'page-flip.browser.js', 'pages', 'reader.css', 'reader.js',
  ]);
  assert.equal(readdirSync(join(book.web, 'pages')).length, COUNT);
  for (const name of ['reader.js', 'reader.css'])
    assert.ok(readFileSync(join(book.web, name)).equals(readFileSync(join(root, 'web', name))), name);
  const pageFlip = join(root, 'node_modules', 'page-flip', 'dist', 'js', 'page-flip.browser.js');
  assert.ok(readFileSync(join(book.web, 'page-flip.browser.js')).equals(readFileSync(pageFlip)));
});

test('every page file of the edition is its row in the book, byte for byte', () => {
  const rows = join(dir, 'rows');
  assert.equal(extractRows(folvenn, book.book, rows).length, COUNT);
  const bookJs = readFileSync(join(book.web, 'book.js'), 'utf8');
  const pages = JSON.parse(bookJs.slice(bookJs.indexOf('{'), bookJs.lastIndexOf('}') + 1)).pages;
  assert.equal(pages.length, COUNT);
  pages.forEach((p, n) => {
    assert.equal(p.file, `pages/${n}.jpg`);
    assert.ok(readFileSync(join(book.web, p.file)).equals(readFileSync(join(rows, `ye${n}.jpg`))), p.file);
    assert.deepEqual([p.width, p.height], [WIDTH, HEIGHT]);
  });
});
