// The reader under a finger, on a phone-sized touch screen, in both directions of reading.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { books, reader } from './fixture.mjs';
import { drag, pageClock, pageNumber, rectOf, touch, waitForNumber, waitForTurns } from './browser.mjs';

const PHONE = { width: 390, height: 844 };
const zoomOf = (page) =>
  page.$eval('#zoom-layer', (e) => (e.style.transform ? new DOMMatrix(e.style.transform).a : 1));

// Points on the page shown, by fractions of its width and height.
async function onPage(page) {
  const r = await rectOf(page, '#book .page[style*="block"] .sheet');
  return (fx, fy = 0.5) => [r.x + r.width * fx, r.y + r.height * fy];
}

test('swipes and slow drags turn both ways in both directions of reading, short ones not at all', async () => {
  // From page 2; leftward: the finger moves from right to left.
  const cases = [
    { book: 'ltr', leftward: true, moves: 1, then: '第 3 页 / 共 19 页' },
    { book: 'ltr', leftward: false, moves: 1, then: '第 1 页 / 共 19 页' },
    { book: 'ltr', leftward: true, moves: 12, then: '第 3 页 / 共 19 页' },
    { book: 'ltr', leftward: false, moves: 12, then: '第 1 页 / 共 19 页' },
    { book: 'rtl', leftward: false, moves: 1, then: '第 3 页 / 共 4 页' },
    { book: 'rtl', leftward: true, moves: 1, then: '第 1 页 / 共 4 页' },
    { book: 'rtl', leftward: false, moves: 12, then: '第 3 页 / 共 4 页' },
    { book: 'rtl', leftward: true, moves: 12, then: '第 1 页 / 共 4 页' },
    { book: 'ltr', leftward: true, moves: 3, distance: 0.08, then: '第 2 页 / 共 19 页' },
    { book: 'rtl', leftward: false, moves: 3, distance: 0.08, then: '第 2 页 / 共 4 页' },
  ];
  for (const { book, leftward, moves, distance = 0.6, then } of cases) {
    const page = await reader(books[book].web, { ...PHONE, hash: '#page=2' });
    const at = await onPage(page);
    const [from, to] = leftward ? [0.8, 0.8 - distance] : [0.2, 0.2 + distance];
    await drag(page, at(from), at(to), moves);
    await waitForTurns(page);
    assert.equal(await pageNumber(page), then, JSON.stringify({ book, leftward, moves, distance }));
    assert.equal(await page.evaluate(() => location.hash), `#page=${then.match(/第 (\d+)/)[1]}`);
  }
});

test('a finger that moves up or down turns nothing; a tap turns nothing either', async () => {
  for (const book of ['ltr', 'rtl']) {
    const page = await reader(books[book].web, { ...PHONE, hash: '#page=2' });
    const at = await onPage(page);
    await drag(page, at(0.5, 0.3), at(0.45, 0.8), 6);
    await drag(page, at(0.9, 0.9), at(0.9, 0.9), 0);
    await waitForTurns(page);
    assert.equal(await pageNumber(page), `第 2 页 / 共 ${book === 'ltr' ? 19 : 4} 页`);
  }
});

// The zoom layer's translation and scale.
const zoomMatrix = (page) =>
  page.$eval('#zoom-layer', (e) => {
    const m = new DOMMatrix(e.style.transform || 'none');
    return { x: m.e, y: m.f, scale: m.a };
  });

test('two fingers zoom and pan as 放大 does, and pinching back fits the page again', async () => {
  for (const book of ['ltr', 'rtl']) {
    const page = await reader(books[book].web, { ...PHONE, hash: '#page=2' });
    const [cx, cy] = (await onPage(page))(0.5);
    // Where a point of the window is on the unscaled zoom layer.
    const origin = await page.$eval('#zoom-layer', (e) => {
      const stage = e.parentElement.getBoundingClientRect();
      return { x: stage.left + e.offsetLeft, y: stage.top + e.offsetTop };
    });
    const onLayer = ([x, y], m) => [(x - origin.x - m.x) / m.scale, (y - origin.y - m.y) / m.scale];
    const before = onLayer([cx, cy], await zoomMatrix(page));
    await touch(page, [
      { points: [[cx - 30, cy], [cx + 30, cy]] },
      { points: [[cx - 60, cy + 10], [cx + 60, cy + 10]] },
      { points: [[cx - 50, cy + 20], [cx + 130, cy + 20]] },
      { points: [] },
    ]);
    const zoomed = await zoomMatrix(page);
    assert.equal(zoomed.scale, 3, book);
    // The spot under the fingers stayed under them as they moved 40 px right and 20 px down.
    const after = onLayer([cx + 40, cy + 20], zoomed);
    assert.ok(Math.hypot(after[0] - before[0], after[1] - before[1]) < 0.5, `${book}: ${before} ${after}`);
    assert.ok(await page.$eval('#next', (e) => e.disabled));
    // Zoomed, one finger pans and turns nothing.
    await drag(page, [cx + 60, cy], [cx - 60, cy + 30], 4);
    const panned = await zoomMatrix(page);
    assert.deepEqual([panned.x - zoomed.x, panned.y - zoomed.y, panned.scale], [-120, 30, 3], book);
    assert.equal(await pageNumber(page), `第 2 页 / 共 ${book === 'ltr' ? 19 : 4} 页`);
    await touch(page, [
      { points: [[cx - 90, cy], [cx + 90, cy]] },
      { points: [[cx - 30, cy], [cx + 30, cy]] },
      { points: [] },
    ]);
    assert.equal(await zoomOf(page), 1, book);
    assert.ok(!(await page.$eval('#next', (e) => e.disabled)));
  }
});

test('a double tap zooms in at the finger and back; two taps far apart in time do not', async () => {
  for (const book of ['ltr', 'rtl']) {
    const page = await reader(books[book].web, { ...PHONE, hash: '#page=2' });
    const point = (await onPage(page))(0.3, 0.4);
    // Taps stamped on the page's clock, whatever the time the machine takes to send them.
    let clock = await pageClock(page);
    const taps = (apart) => {
      const at = clock;
      clock += apart + 1;
      return [
        { points: [point], at },
        { points: [], at: at + 0.05 },
        { points: [point], at: at + apart },
        { points: [], at: at + apart + 0.05 },
      ];
    };
    await touch(page, taps(2));
    assert.equal(await zoomOf(page), 1, book);
    await touch(page, taps(0.15));
    assert.equal(await zoomOf(page), 2, book);
    await touch(page, taps(0.15));
    assert.equal(await zoomOf(page), 1, book);
  }
});

test('the turning buttons still turn under a finger', async () => {
  for (const [book, forward] of [['ltr', '第 3 页 / 共 19 页'], ['rtl', '第 3 页 / 共 4 页']]) {
    const page = await reader(books[book].web, { ...PHONE, hash: '#page=2' });
    await page.tap('#next');
    await waitForNumber(page, forward);
  }
});
