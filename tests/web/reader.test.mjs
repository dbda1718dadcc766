// The web edition's reader in headless Chromium: node reader.test.mjs FOLVENN
import assert from 'node:assert/strict';
import { after, afterEach, before, test } from 'node:test';
import { join } from 'node:path';
import { colourPages, edition, scratchFolder } from './books.mjs';
import { launch, open, pageNumber, pagesOnScreen, settle, waitForNumber, waitForPictures } from './browser.mjs';

const folvenn = process.argv[2];
const TITLE = '小熊过河 <第一集> & "续"';
const shown = (...pages) => pages.map((n) => `第 ${n} 页`);

let browser;
let book; // 20 pages, left to right
let rtlBook; // 5 pages, right to left
const opened = [];

before(async () => {
  const dir = scratchFolder();
  book = edition(folvenn, join(dir, 'ltr'), colourPages(join(dir, 'pictures'), 20, 265, 347), { title: TITLE });
  rtlBook = edition(folvenn, join(dir, 'rtl'), colourPages(join(dir, 'pictures5'), 5, 265, 347), {
    title: '从右往左',
    rtl: true,
  });
  browser = await launch();
});

after(() => browser.close());

// Opens an edition and, when the test ends, fails it on any console error, page error or failed
// request the page met.
async function reader(web, options) {
  const opening = await open(browser, web, options);
  opened.push(opening);
  return opening.page;
}

afterEach(async () => {
  for (const { page, problems } of opened.splice(0)) {
    await page.close();
    assert.deepEqual(problems, []);
  }
});

test('the cover shows alone, with the title and the page count', async () => {
  const page = await reader(book.web);
  assert.equal(await pageNumber(page), '第 0 页 / 共 20 页');
  assert.deepEqual(await pagesOnScreen(page), shown(0));
  await waitForPictures(page);
  assert.equal(await page.title(), TITLE);
  assert.equal(await page.$eval('#book-title', (e) => e.textContent), TITLE);
  assert.equal(await page.evaluate(() => location.hash), '#page=0');
});

test('keys turn the pages and the number and the address follow', async () => {
  const page = await reader(book.web);
  await page.keyboard.press('ArrowRight');
  await waitForNumber(page, '第 1–2 页 / 共 20 页');
  assert.deepEqual(await pagesOnScreen(page), shown(1, 2));
  assert.equal(await page.evaluate(() => location.hash), '#page=1');
  await page.keyboard.press('PageDown');
  await waitForNumber(page, '第 3–4 页 / 共 20 页');
  await page.keyboard.press('PageUp');
  await waitForNumber(page, '第 1–2 页 / 共 20 页');
  await page.keyboard.press('End');
  await waitForNumber(page, '第 19 页 / 共 20 页');
  assert.deepEqual(await pagesOnScreen(page), shown(19));
  await page.keyboard.press('Home');
  await waitForNumber(page, '第 0 页 / 共 20 页');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await pageNumber(page), '第 0 页 / 共 20 页');
});

test('#page=10 opens at the spread of page 10 and keeps the address', async () => {
  const page = await reader(book.web, { hash: '#page=10' });
  assert.equal(await pageNumber(page), '第 9–10 页 / 共 20 页');
  assert.deepEqual(await pagesOnScreen(page), shown(9, 10));
  assert.equal(await page.evaluate(() => location.hash), '#page=10');
});

test('a page typed in the address is turned to', async () => {
  const page = await reader(book.web);
  await page.evaluate(() => (location.hash = '#page=7'));
  await waitForNumber(page, '第 7–8 页 / 共 20 页');
});

test('the go-to box turns to the page typed', async () => {
  const page = await reader(book.web);
  await page.type('#goto-page', '15');
  await page.keyboard.press('Enter');
  await waitForNumber(page, '第 15–16 页 / 共 20 页');
  assert.deepEqual(await pagesOnScreen(page), shown(15, 16));
  assert.equal(await page.evaluate(() => location.hash), '#page=15');
  await page.type('#goto-page', '99');
  await page.keyboard.press('Enter');
  await waitForNumber(page, '第 19 页 / 共 20 页');
});

test('the buttons turn the pages', async () => {
  const page = await reader(book.web);
  assert.ok(await page.$eval('#prev', (e) => e.disabled));
  await page.click('#next');
  await waitForNumber(page, '第 1–2 页 / 共 20 页');
  await page.click('#last');
  await waitForNumber(page, '第 19 页 / 共 20 页');
  assert.ok(await page.$eval('#next', (e) => e.disabled));
  await page.click('#prev');
  await waitForNumber(page, '第 17–18 页 / 共 20 页');
  await page.click('#first');
  await waitForNumber(page, '第 0 页 / 共 20 页');
});

test('dragging a page across the spine turns it, and clicking a corner does too', async () => {
  const page = await reader(book.web);
  const r = await page.$eval('#book .stf__block', (e) => e.getBoundingClientRect().toJSON());
  const middle = r.x + r.width / 2;
  await page.mouse.move(middle + r.width / 4, r.y + r.height / 2);
  await page.mouse.down();
  for (let x = middle + r.width / 4; x > r.x; x -= 40) await page.mouse.move(x, r.y + r.height / 2 + 20);
  await page.mouse.up();
  await waitForNumber(page, '第 1–2 页 / 共 20 页');
  await settle(page);
  const bounds = await page.evaluate(() => {
    const b = document.querySelector('#book .stf__block').getBoundingClientRect();
    return { right: b.right, bottom: b.bottom };
  });
  const spread = await page.$$eval('#book .page', (boxes) =>
    boxes.filter((b) => getComputedStyle(b).display !== 'none').map((b) => b.getBoundingClientRect().toJSON())
  );
  const right = Math.max(...spread.map((b) => b.right));
  const bottom = Math.max(...spread.map((b) => b.bottom));
  assert.ok(right <= bounds.right && bottom <= bounds.bottom);
  await page.mouse.click(right - 8, bottom - 8);
  await waitForNumber(page, '第 3–4 页 / 共 20 页');
});

test('a right-to-left book reads from right to left', async () => {
  const page = await reader(rtlBook.web);
  assert.equal(await pageNumber(page), '第 0 页 / 共 5 页');
  assert.equal(await page.$eval('#rtl-toggle', (e) => e.getAttribute('aria-pressed')), 'true');
  await page.keyboard.press('ArrowLeft');
  await waitForNumber(page, '第 1–2 页 / 共 5 页');
  assert.deepEqual(await pagesOnScreen(page), shown(2, 1));
  await page.keyboard.press('PageDown');
  await waitForNumber(page, '第 3–4 页 / 共 5 页');
  assert.deepEqual(await pagesOnScreen(page), shown(4, 3));
  await page.keyboard.press('ArrowRight');
  await waitForNumber(page, '第 1–2 页 / 共 5 页');
  await page.click('#side-left');
  await waitForNumber(page, '第 3–4 页 / 共 5 页');
});

test('the right-to-left toggle turns the order of the spread shown', async () => {
  const page = await reader(book.web, { hash: '#page=5' });
  assert.deepEqual(await pagesOnScreen(page), shown(5, 6));
  await page.click('#rtl-toggle');
  assert.equal(await page.$eval('#rtl-toggle', (e) => e.getAttribute('aria-pressed')), 'true');
  assert.equal(await pageNumber(page), '第 5–6 页 / 共 20 页');
  assert.deepEqual(await pagesOnScreen(page), shown(6, 5));
  await page.keyboard.press('ArrowLeft');
  await waitForNumber(page, '第 7–8 页 / 共 20 页');
  assert.deepEqual(await pagesOnScreen(page), shown(8, 7));
  await page.keyboard.press('End');
  await waitForNumber(page, '第 19 页 / 共 20 页');
  await page.click('#rtl-toggle');
  assert.deepEqual(await pagesOnScreen(page), shown(19));
  await page.keyboard.press('ArrowLeft');
  await waitForNumber(page, '第 17–18 页 / 共 20 页');
  assert.deepEqual(await pagesOnScreen(page), shown(17, 18));
});

const zoomOf = (page) =>
  page.$eval('#zoom-layer', (e) => (e.style.transform ? new DOMMatrix(e.style.transform).a : 1));

test('zooming holds the turning, pans by dragging and goes back to fit', async () => {
  const page = await reader(book.web, { hash: '#page=3' });
  await page.click('#zoom-in');
  assert.equal(await zoomOf(page), 1.5);
  assert.ok(await page.$eval('#next', (e) => e.disabled));
  await page.keyboard.press('PageDown');
  const before = await page.$eval('#zoom-layer', (e) => e.style.transform);
  const stage = await page.$eval('#stage', (e) => e.getBoundingClientRect().toJSON());
  const [cx, cy] = [stage.x + stage.width / 2, stage.y + stage.height / 2];
  await page.mouse.move(cx, cy);
  await page.mouse.down();
  await page.mouse.move(cx - 120, cy - 60, { steps: 5 });
  await page.mouse.up();
  assert.notEqual(await page.$eval('#zoom-layer', (e) => e.style.transform), before);
  assert.equal(await pageNumber(page), '第 3–4 页 / 共 20 页');
  await page.click('#zoom-fit');
  assert.equal(await zoomOf(page), 1);
  await page.keyboard.press('PageDown');
  await waitForNumber(page, '第 5–6 页 / 共 20 页');
  await page.keyboard.press('+');
  await page.type('#goto-page', '12');
  await page.keyboard.press('Enter');
  await waitForNumber(page, '第 11–12 页 / 共 20 页');
  assert.equal(await zoomOf(page), 1);
});

test('a double click and Ctrl with the wheel zoom', async () => {
  const page = await reader(book.web, { hash: '#page=3' });
  const stage = await page.$eval('#stage', (e) => e.getBoundingClientRect().toJSON());
  const [cx, cy] = [stage.x + stage.width / 2 - 100, stage.y + stage.height / 2];
  await page.mouse.click(cx, cy, { clickCount: 2 });
  assert.equal(await zoomOf(page), 2);
  await page.mouse.click(cx, cy, { clickCount: 2 });
  assert.equal(await zoomOf(page), 1);
  await page.mouse.move(cx, cy);
  await page.keyboard.down('Control');
  await page.mouse.wheel({ deltaY: -300 });
  await page.keyboard.up('Control');
  await page.waitForFunction(() => document.querySelector('#stage').classList.contains('zoomed'));
  assert.ok((await zoomOf(page)) > 2);
  assert.equal(await pageNumber(page), '第 3–4 页 / 共 20 页');
});

test('the thumbnails show the pages and turn to the one clicked', async () => {
  const page = await reader(book.web);
  assert.equal(await page.$('.thumb'), null);
  await page.click('#thumbs-toggle');
  await waitForPictures(page);
  assert.equal(await page.$$eval('.thumb img', (imgs) => imgs.map((i) => i.alt).join()), shown(...Array(20).keys()).join());
  assert.deepEqual(await page.$$eval('.thumb.current', (t) => t.map((b) => b.dataset.page)), ['0']);
  await page.click('.thumb[data-page="12"]');
  await waitForNumber(page, '第 11–12 页 / 共 20 页');
  assert.deepEqual(await page.$$eval('.thumb.current', (t) => t.map((b) => b.dataset.page)), ['11', '12']);
});

test('a narrow window shows one page at a time and a swipe turns it', async () => {
  const page = await reader(book.web, { width: 390, height: 844 });
  await page.keyboard.press('PageDown');
  await waitForNumber(page, '第 1 页 / 共 20 页');
  assert.deepEqual(await pagesOnScreen(page), shown(1));
  const r = await page.$eval('#book .stf__block', (e) => e.getBoundingClientRect().toJSON());
  const y = r.y + r.height / 2;
  await page.touchscreen.touchStart(r.x + r.width * 0.8, y);
  await page.touchscreen.touchMove(r.x + r.width * 0.2, y);
  await page.touchscreen.touchEnd();
  await waitForNumber(page, '第 2 页 / 共 20 页');
});

test('without scripts every page shows in order as a plain picture', async () => {
  const page = await reader(book.web, { scripts: false });
  await page.waitForFunction(() => [...document.images].every((i) => i.complete));
  const pictures = await page.$$eval('.plain-pages img', (imgs) =>
    imgs.map((i) => ({ alt: i.alt, src: i.getAttribute('src'), top: i.getBoundingClientRect().top, w: i.naturalWidth }))
  );
  assert.deepEqual(pictures.map((p) => p.alt), shown(...Array(20).keys()));
  assert.deepEqual(pictures.map((p) => p.src), [...Array(20).keys()].map((n) => `pages/${n}.jpg`));
  assert.ok(pictures.every((p, i) => p.w === 265 && (i === 0 || p.top > pictures[i - 1].top)));
  assert.equal(await page.$eval('#reader', (e) => getComputedStyle(e).display), 'none');
  assert.equal(await page.title(), TITLE);
});
