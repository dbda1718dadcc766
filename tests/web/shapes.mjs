// The reader in windows of other shapes and with pages of other shapes, in both directions of
// reading: where a deep link lands, a window changed during a turn, the toolbar on a phone, a
// book of one page and pages that are not the book's usual shape.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { books, reader } from './fixture.mjs';
import { pageNumber, pagesOnScreen, waitForNumber, waitForPictures, waitForTurns } from './browser.mjs';

const WIDE = { width: 1280, height: 800, touch: false };
const NARROW = { width: 390, height: 844, touch: false };
const named = (...pages) => pages.map((n) => (n === 0 ? '封面' : `第 ${n} 页`));

test('a deep link opens the page it names on any window, and keeps it when the window narrows', async () => {
  for (const [book, hash, wide, narrow] of [
    ['ltr', '#page=2', '第 1–2 页 / 共 19 页', '第 2 页 / 共 19 页'],
    ['ltr', '#page=4', '第 3–4 页 / 共 19 页', '第 4 页 / 共 19 页'],
    ['rtl', '#page=2', '第 1–2 页 / 共 4 页', '第 2 页 / 共 4 页'],
    ['rtl', '#page=3', '第 3–4 页 / 共 4 页', '第 3 页 / 共 4 页'],
  ]) {
    const phone = await reader(books[book].web, { ...NARROW, touch: true, hash });
    assert.equal(await pageNumber(phone), narrow, `${book} ${hash} at 390`);
    const page = await reader(books[book].web, { ...WIDE, hash });
    assert.equal(await pageNumber(page), wide, `${book} ${hash} at 1280`);
    await page.setViewport(NARROW);
    await waitForNumber(page, narrow);
    assert.equal(await page.evaluate(() => location.hash), hash);
    await page.setViewport(WIDE);
    await waitForNumber(page, wide);
  }
});

test('a window that changes its shape during a turn shows the page the turn went to', async () => {
  for (const [book, from, hash, key, to, landed] of [
    ['ltr', WIDE, '#page=1', 'PageDown', NARROW, '第 3 页 / 共 19 页'],
    ['ltr', WIDE, '#page=3', 'PageUp', NARROW, '第 1 页 / 共 19 页'],
    ['ltr', NARROW, '#page=3', 'PageDown', WIDE, '第 3–4 页 / 共 19 页'],
    ['rtl', WIDE, '#page=1', 'PageDown', NARROW, '第 3 页 / 共 4 页'],
    ['rtl', NARROW, '#page=3', 'PageUp', WIDE, '第 1–2 页 / 共 4 页'],
  ]) {
    const page = await reader(books[book].web, { ...from, hash });
    // The turn starts as the resize reaches the page, before the reader and page-flip see it: the
    // listener comes before theirs.
    await page.evaluateOnNewDocument(() =>
      addEventListener('resize', () => {
        const key = window.turnOnResize;
        window.turnOnResize = null;
        if (key) document.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
      })
    );
    await page.reload({ waitUntil: 'load' });
    await page.evaluate((k) => (window.turnOnResize = k), key);
    await page.setViewport(to);
    await waitForTurns(page);
    assert.equal(await pageNumber(page), landed, `${book} ${key} ${from.width} → ${to.width}`);
  }
});

test('on a phone every control is at least 44 px and the toolbar takes two rows', async () => {
  for (const book of ['ltr', 'rtl']) {
    const page = await reader(books[book].web, { ...NARROW, touch: true, hash: '#page=1' });
    await page.click('#thumbs-toggle');
    await waitForPictures(page);
    const controls = await page.$$eval('button, input', (all) =>
      all
        .filter((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden')
        .map((e) => ({ id: e.id || e.className || e.textContent, ...e.getBoundingClientRect().toJSON() }))
    );
    const small = controls.filter((c) => c.width < 44 || c.height < 44);
    assert.deepEqual(small, [], book);
    const toolbar = controls.filter((c) => c.top < (controls.find((d) => d.id === 'goto-page').bottom));
    const rows = new Set(toolbar.map((c) => Math.round(c.top)));
    assert.equal(rows.size, 2, `${book}: rows at ${[...rows]}`);
    assert.ok(toolbar.every((c) => c.left >= 0 && c.right <= 390), book);
  }
});

// The sheet shown, by its page's name, as a rectangle in the book.
async function sheets(page) {
  await waitForPictures(page);
  return page.evaluate(() => {
    const block = document.querySelector('#book .stf__block').getBoundingClientRect();
    const shown = {};
    for (const box of document.querySelectorAll('#book .page')) {
      if (getComputedStyle(box).display === 'none') continue;
      const sheet = box.querySelector('.sheet');
      const r = sheet.getBoundingClientRect();
      shown[sheet.getAttribute('aria-label')] = {
        left: r.left - block.left,
        right: r.right - block.left,
        top: r.top - block.top,
        bottom: r.bottom - block.top,
        width: r.width,
        height: r.height,
      };
    }
    return { shown, block: { width: block.width, height: block.height } };
  });
}

const near = (a, b) => Math.abs(a - b) < 1;

test('a book of one page stands where a cover stands', async () => {
  for (const [one, other] of [['one', 'ltr'], ['oneRtl', 'rtl']]) {
    const alone = await sheets(await reader(books[one].web, WIDE));
    const cover = await sheets(await reader(books[other].web, WIDE));
    assert.deepEqual(Object.keys(alone.shown), ['封面']);
    const [a, c] = [alone.shown['封面'], cover.shown['封面']];
    const same = near(a.left, c.left) && near(a.top, c.top) && near(a.width, c.width);
    assert.ok(same, `${one}: ${JSON.stringify([a, c])}`);
    // Right of the spine from left to right, left of it from right to left.
    const middle = alone.block.width / 2;
    assert.ok(one === 'one' ? near(a.left, middle) : near(a.right, middle), one);
  }
});

test('pages of another shape show at their own shape, as large as their half of the spread allows', async () => {
  const ratio = { '第 1 页': 600 / 200, '第 2 页': 200 / 600 };
  for (const [book, left, right] of [['shaped', '第 1 页', '第 2 页'], ['shapedRtl', '第 2 页', '第 1 页']]) {
    // Side by side: each against the spine, filling its half one way.
    const page = await reader(books[book].web, { ...WIDE, hash: '#page=1' });
    assert.deepEqual(await pagesOnScreen(page), [left, right]);
    const { shown, block } = await sheets(page);
    const middle = block.width / 2;
    assert.ok(near(shown[left].right, middle) && near(shown[right].left, middle), book);
    for (const name of [left, right]) {
      const s = shown[name];
      assert.ok(Math.abs(s.width / s.height - ratio[name]) < 0.01, `${book} ${name} ${JSON.stringify(s)}`);
      assert.ok(near(s.width, middle) || near(s.height, block.height), `${book} ${name} ${JSON.stringify(s)}`);
      assert.ok(s.top > -1 && s.bottom < block.height + 1, `${book} ${name}`);
    }
    // One at a time: as large as the whole stage allows, in its middle.
    for (const [hash, name] of [['#page=1', '第 1 页'], ['#page=2', '第 2 页']]) {
      const phone = await reader(books[book].web, { ...NARROW, hash });
      const one = await sheets(phone);
      const s = one.shown[name];
      assert.ok(Math.abs(s.width / s.height - ratio[name]) < 0.01, `${book} ${name} narrow`);
      const fills = near(s.width, one.block.width) || near(s.height, one.block.height);
      assert.ok(fills, `${book} ${name} narrow ${JSON.stringify(s)}`);
      const centred = near(s.left, one.block.width - s.right) && near(s.top, one.block.height - s.bottom);
      assert.ok(centred, `${book} ${name} narrow ${JSON.stringify(s)}`);
    }
  }
});
