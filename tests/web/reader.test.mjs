// The web edition's reader in headless Chromium: node reader.test.mjs FOLVENN
// Reading with keys, buttons, the mouse and the address here; fingers, the shapes of pages and
// windows, what assistive technology meets, and the pages' words in the files imported below.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { TITLE, books, reader } from './fixture.mjs';
import { pageNumber, pagesOnScreen, settle, waitForNumber, waitForPictures } from './browser.mjs';
import './fingers.mjs';
import './shapes.mjs';
import './access.mjs';
import './words.mjs';

const named = (...pages) => pages.map((n) => (n === 0 ? '封面' : `第 ${n} 页`));

test('the cover shows alone, named 封面, with the title and the count of numbered pages', async () => {
  const page = await reader(books.ltr.web);
  assert.equal(await pageNumber(page), '封面 / 共 19 页');
  assert.deepEqual(await pagesOnScreen(page), named(0));
  await waitForPictures(page);
  assert.equal(await page.title(), TITLE);
  assert.equal(await page.$eval('h1', (e) => e.textContent), TITLE);
  assert.equal(await page.evaluate(() => location.hash), '#page=0');
});

test('keys turn the pages and the number and the address follow', async () => {
  const page = await reader(books.ltr.web);
  await page.keyboard.press('ArrowRight');
  await waitForNumber(page, '第 1–2 页 / 共 19 页');
  assert.deepEqual(await pagesOnScreen(page), named(1, 2));
  assert.equal(await page.evaluate(() => location.hash), '#page=1');
  await page.keyboard.press('PageDown');
  await waitForNumber(page, '第 3–4 页 / 共 19 页');
  await page.keyboard.press('PageUp');
  await waitForNumber(page, '第 1–2 页 / 共 19 页');
  await page.keyboard.press('End');
  await waitForNumber(page, '第 19 页 / 共 19 页');
  assert.deepEqual(await pagesOnScreen(page), named(19));
  await page.keyboard.press('Home');
  await waitForNumber(page, '封面 / 共 19 页');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await pageNumber(page), '封面 / 共 19 页');
});

test('#page=N opens at the spread of page N and keeps the address; #page=0 is the cover', async () => {
  for (const [hash, number, pages] of [
    ['#page=10', '第 9–10 页 / 共 19 页', [9, 10]],
    ['#page=19', '第 19 页 / 共 19 页', [19]],
    ['#page=0', '封面 / 共 19 页', [0]],
  ]) {
    const page = await reader(books.ltr.web, { hash });
    assert.equal(await pageNumber(page), number, hash);
    assert.deepEqual(await pagesOnScreen(page), named(...pages), hash);
    assert.equal(await page.evaluate(() => location.hash), hash);
  }
});

test('a page typed in the address is turned to', async () => {
  const page = await reader(books.ltr.web);
  await page.evaluate(() => (location.hash = '#page=7'));
  await waitForNumber(page, '第 7–8 页 / 共 19 页');
  await page.evaluate(() => (location.hash = '#page=0'));
  await waitForNumber(page, '封面 / 共 19 页');
});

test('the go-to box turns to the page typed, and 封面 to the cover', async () => {
  const page = await reader(books.ltr.web);
  for (const [typed, number, hash] of [
    ['15', '第 15–16 页 / 共 19 页', '#page=15'],
    ['封面', '封面 / 共 19 页', '#page=0'],
    ['１９', '第 19 页 / 共 19 页', '#page=19'],
    ['0', '封面 / 共 19 页', '#page=0'],
  ]) {
    await page.type('#goto-page', typed);
    await page.keyboard.press('Enter');
    await waitForNumber(page, number);
    assert.equal(await page.evaluate(() => location.hash), hash, typed);
    assert.equal(await page.$eval('#goto-page', (e) => e.value), '');
  }
});

test('a page the book lacks, or none, stays where it is and the box says what it wants', async () => {
  for (const [web, wanted, at] of [
    [books.ltr.web, '请输入 封面 或 1–19 的页码', '第 3–4 页 / 共 19 页'],
    [books.rtl.web, '请输入 封面 或 1–4 的页码', '第 3–4 页 / 共 4 页'],
  ]) {
    const page = await reader(web, { hash: '#page=3' });
    for (const typed of ['', '   ', '20', '99', '-1', '2.5', 'abc', '第三页']) {
      await page.$eval('#goto-page', (e, v) => (e.value = v), typed);
      await page.click('#goto button');
      const box = await page.$eval('#goto-page', (e) => ({
        focused: document.activeElement === e,
        message: e.validationMessage,
        invalid: e.getAttribute('aria-invalid'),
        value: e.value,
      }));
      assert.deepEqual(box, { focused: true, message: wanted, invalid: 'true', value: typed }, JSON.stringify(typed));
      assert.equal(await pageNumber(page), at);
    }
    await page.$eval('#goto-page', (e) => (e.value = ''));
    await page.type('#goto-page', '1');
    const box = await page.$eval('#goto-page', (e) => [e.validationMessage, e.getAttribute('aria-invalid')]);
    assert.deepEqual(box, ['', null]);
    await page.keyboard.press('Enter');
    await waitForNumber(page, at.replace('3–4', '1–2'));
  }
});

test('the buttons turn the pages', async () => {
  const page = await reader(books.ltr.web);
  assert.ok(await page.$eval('#prev', (e) => e.disabled));
  await page.click('#next');
  await waitForNumber(page, '第 1–2 页 / 共 19 页');
  await page.click('#last');
  await waitForNumber(page, '第 19 页 / 共 19 页');
  assert.ok(await page.$eval('#next', (e) => e.disabled));
  await page.click('#prev');
  await waitForNumber(page, '第 17–18 页 / 共 19 页');
  await page.click('#first');
  await waitForNumber(page, '封面 / 共 19 页');
});

test('dragging a page across the spine turns it, and clicking a corner does too', async () => {
  const page = await reader(books.ltr.web);
  const r = await page.$eval('#book .stf__block', (e) => e.getBoundingClientRect().toJSON());
  const middle = r.x + r.width / 2;
  await page.mouse.move(middle + r.width / 4, r.y + r.height / 2);
  await page.mouse.down();
  for (let x = middle + r.width / 4; x > r.x; x -= 40) await page.mouse.move(x, r.y + r.height / 2 + 20);
  await page.mouse.up();
  await waitForNumber(page, '第 1–2 页 / 共 19 页');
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
  await waitForNumber(page, '第 3–4 页 / 共 19 页');
});

test('a right-to-left book reads from right to left', async () => {
  const page = await reader(books.rtl.web);
  assert.equal(await pageNumber(page), '封面 / 共 4 页');
  assert.equal(await page.$eval('#rtl-toggle', (e) => e.getAttribute('aria-pressed')), 'true');
  await page.keyboard.press('ArrowLeft');
  await waitForNumber(page, '第 1–2 页 / 共 4 页');
  assert.deepEqual(await pagesOnScreen(page), named(2, 1));
  await page.keyboard.press('PageDown');
  await waitForNumber(page, '第 3–4 页 / 共 4 页');
  assert.deepEqual(await pagesOnScreen(page), named(4, 3));
  await page.keyboard.press('ArrowRight');
  await waitForNumber(page, '第 1–2 页 / 共 4 页');
  await page.click('#side-left');
  await waitForNumber(page, '第 3–4 页 / 共 4 页');
});

test('the right-to-left toggle turns the order of the spread shown', async () => {
  const page = await reader(books.ltr.web, { hash: '#page=5' });
  assert.deepEqual(await pagesOnScreen(page), named(5, 6));
  await page.click('#rtl-toggle');
  assert.equal(await page.$eval('#rtl-toggle', (e) => e.getAttribute('aria-pressed')), 'true');
  assert.equal(await pageNumber(page), '第 5–6 页 / 共 19 页');
  assert.deepEqual(await pagesOnScreen(page), named(6, 5));
  await page.keyboard.press('ArrowLeft');
  await waitForNumber(page, '第 7–8 页 / 共 19 页');
  assert.deepEqual(await pagesOnScreen(page), named(8, 7));
  await page.keyboard.press('End');
  await waitForNumber(page, '第 19 页 / 共 19 页');
  await page.click('#rtl-toggle');
  assert.deepEqual(await pagesOnScreen(page), named(19));
  await page.keyboard.press('ArrowLeft');
  await waitForNumber(page, '第 17–18 页 / 共 19 页');
  assert.deepEqual(await pagesOnScreen(page), named(17, 18));
});

const zoomOf = (page) =>
  page.$eval('#zoom-layer', (e) => (e.style.transform ? new DOMMatrix(e.style.transform).a : 1));

test('zooming holds the turning, pans by dragging and goes back to fit', async () => {
  const page = await reader(books.ltr.web, { hash: '#page=3' });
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
  assert.equal(await pageNumber(page), '第 3–4 页 / 共 19 页');
  await page.click('#zoom-fit');
  assert.equal(await zoomOf(page), 1);
  await page.keyboard.press('PageDown');
  await waitForNumber(page, '第 5–6 页 / 共 19 页');
  await page.keyboard.press('+');
  await page.type('#goto-page', '12');
  await page.keyboard.press('Enter');
  await waitForNumber(page, '第 11–12 页 / 共 19 页');
  assert.equal(await zoomOf(page), 1);
});

test('a double click and Ctrl with the wheel zoom', async () => {
  const page = await reader(books.ltr.web, { hash: '#page=3' });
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
  assert.equal(await pageNumber(page), '第 3–4 页 / 共 19 页');
});

test('the pictures shown are drawn at the size they show, and sharper when zoomed', async () => {
  // The right-to-left book's pictures are 530 px wide, more than one page at a time shows at 390 px.
  const page = await reader(books.rtl.web, { hash: '#page=2', width: 390, height: 844, touch: false });
  await waitForPictures(page);
  const drawn = () =>
    page.$eval('#book .page[style*="block"] .sheet', (s) => [s.querySelector('canvas').width, s.clientWidth]);
  const [width, shown] = await drawn();
  assert.equal(width, Math.round(shown));
  await page.click('#zoom-in');
  await page.waitForFunction(() => document.querySelector('#book .page[style*="block"] .sheet canvas').width === 530);
  await page.click('#zoom-fit');
  await page.keyboard.press('ArrowLeft');
  await waitForNumber(page, '第 3 页 / 共 4 页');
  await waitForPictures(page);
  assert.equal((await drawn())[0], width);
});

test('the thumbnails show the pages, the cover captioned 封面, and turn to the one clicked', async () => {
  const page = await reader(books.ltr.web);
  assert.equal(await page.$('.thumb'), null);
  await page.click('#thumbs-toggle');
  await waitForPictures(page);
  const thumbs = await page.$$eval('.thumb', (all) =>
    all.map((b) => [b.getAttribute('aria-label'), b.title, b.textContent])
  );
  assert.deepEqual(thumbs, named(...Array(20).keys()).map((name, n) => [name, name, n === 0 ? '封面' : String(n)]));
  assert.deepEqual(await page.$$eval('.thumb.current', (t) => t.map((b) => b.dataset.page)), ['0']);
  await page.click('.thumb[data-page="12"]');
  await waitForNumber(page, '第 11–12 页 / 共 19 页');
  assert.deepEqual(await page.$$eval('.thumb.current', (t) => t.map((b) => b.dataset.page)), ['11', '12']);
});

test('without scripts every page shows in order as a plain picture in a box of its size', async () => {
  const page = await reader(books.ltr.web, { scripts: false });
  const pictures = await page.$$eval('.plain-pages img', (imgs) =>
    imgs.map((i) => ({
      alt: i.alt,
      src: i.getAttribute('src'),
      loading: i.loading,
      decoding: i.decoding,
      size: [i.getAttribute('width'), i.getAttribute('height')],
      box: i.getBoundingClientRect().toJSON(),
    }))
  );
  assert.deepEqual(pictures.map((p) => p.alt), named(...Array(20).keys()));
  assert.deepEqual(pictures.map((p) => p.src), [...Array(20).keys()].map((n) => `pages/${n}.jpg`));
  assert.ok(pictures.every((p) => p.loading === 'lazy' && p.decoding === 'async'));
  assert.ok(pictures.every((p) => p.size[0] === '265' && p.size[1] === '347'));
  // Boxes of the pictures' shape before any has loaded, one under the other.
  assert.ok(pictures.every((p) => Math.abs(p.box.width / p.box.height - 265 / 347) < 0.01));
  assert.ok(pictures.every((p, i) => i === 0 || p.box.top >= pictures[i - 1].box.bottom));
  await page.waitForFunction(() => [...document.images].slice(0, 2).every((i) => i.complete && i.naturalWidth === 265));
  assert.equal(await page.$eval('#zoom-layer', (e) => getComputedStyle(e).display), 'none');
  assert.equal(await page.$eval('h1', (e) => e.textContent), TITLE);
  assert.equal(await page.title(), TITLE);
});
