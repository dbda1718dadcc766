// A 2,000-page web edition: only pages near the one read load, and every page file is the book's
// own row. node largebook.test.mjs FOLVENN
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, afterEach, before, test } from 'node:test';
import { edition, extractRows, numberPages, scratchFolder } from './books.mjs';
import { launch, open, waitForNumber } from './browser.mjs';

const folvenn = process.argv[2];
const COUNT = 2000;
const LAST = COUNT - 1; // the last page's number, the count "共 N 页" gives
// Pages large enough that a renderer keeping every one it decoded would show it.
const [WIDTH, HEIGHT] = [240, 320];
const MOST_PICTURES = 50;

let browser;
let dir;
let book;
const opened = [];

before(async () => {
  dir = scratchFolder();
  book = edition(folvenn, dir, numberPages(join(dir, 'pictures'), COUNT, WIDTH, HEIGHT), { title: '两千页' });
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
