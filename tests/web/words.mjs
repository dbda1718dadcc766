// The words printed on the pages: what a page's picture is read as, with scripts and without,
// searching them, the line found outlined on its page, and the spread read aloud as it turns. The
// book's page 4 holds a crafted line: it must stay text, and the page must load nothing for it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { CRAFTED, books, reader } from './fixture.mjs';
import { settle, waitForNumber, waitForPictures } from './browser.mjs';

const COUNT = 8;
const UNSEARCHED = '；有 3 页没有文字可搜索'; // the cover, pages 6 and 7
const nameOf = (n) => (n === 0 ? '封面' : `第 ${n} 页`);
const wordsOf = (n) => (books.words.lines[n] || []).map((line) => line.text).join('\n');
const readAs = (n) => wordsOf(n) || nameOf(n);

test("a page's picture is read as its words, or by its name when it has none", async () => {
  assert.ok(wordsOf(4).endsWith(`\n${CRAFTED}`), 'the crafted line is in the book');
  const expected = [...Array(COUNT).keys()].map(readAs);
  const page = await reader(books.words.web);
  const sheets = await page.$$eval('#book .sheet', (all) => all.map((s) => s.getAttribute('aria-label')));
  assert.deepEqual(sheets, expected);
  // Without scripts: the same for each picture, and the words as text under it.
  const plain = await reader(books.words.web, { scripts: false });
  assert.deepEqual(await plain.$$eval('.plain-pages img', (all) => all.map((i) => i.alt)), expected);
  const shown = await plain.$$eval('.plain-words', (all) => all.map((p) => p.textContent));
  assert.deepEqual(shown, [1, 2, 3, 4, 5].map(wordsOf));
  // Nothing of the crafted line became markup (and the picture it names was never asked for).
  for (const opened of [page, plain]) {
    assert.equal(await opened.$$eval('img[src="x"], body script:not([src])', (all) => all.length), 0);
  }
});

// Where the outline of the line found stands against where the line is on the picture shown.
async function outlineAgainstLine(page, n, line) {
  await waitForPictures(page);
  await settle(page);
  const { picture, hit } = await page.evaluate((n) => {
    const sheet = document.querySelectorAll('#book .sheet')[n];
    const hitBox = sheet.querySelector('.hit');
    return {
      picture: sheet.querySelector('canvas').getBoundingClientRect().toJSON(),
      hit: hitBox && hitBox.getBoundingClientRect().toJSON(),
    };
  }, n);
  assert.ok(hit, `no outline on page ${n}`);
  const [x, y, w, h] = books.words.lines[n][line].box;
  const [sx, sy] = [picture.width / 265, picture.height / 347];
  const expected = { left: picture.left + x * sx, top: picture.top + y * sy, width: w * sx, height: h * sy };
  for (const side of Object.keys(expected)) {
    assert.ok(Math.abs(hit[side] - expected[side]) < 1, `${side}: ${JSON.stringify({ hit, expected })}`);
  }
}

const status = (page) => page.$eval('#search-status', (e) => e.textContent);

test('the search finds lines in any case and width, turns to them round the book and outlines them', async () => {
  const page = await reader(books.words.web);
  await page.click('#search-toggle');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'search-words');
  await page.keyboard.type('ＨＥＬＬＯ');
  for (const [back, number, found, n] of [
    [false, '第 1–2 页 / 共 7 页', '第 1 个，共 2 个', 1],
    [false, '第 5–6 页 / 共 7 页', '第 2 个，共 2 个', 5],
    [false, '第 1–2 页 / 共 7 页', '第 1 个，共 2 个', 1],
    [true, '第 5–6 页 / 共 7 页', '第 2 个，共 2 个', 5],
  ]) {
    if (back) await page.keyboard.down('Shift');
    await page.keyboard.press('Enter');
    if (back) await page.keyboard.up('Shift');
    assert.equal(await status(page), found + UNSEARCHED);
    await waitForNumber(page, number);
    await outlineAgainstLine(page, n, 0);
  }
  // The spread turned to is read aloud: the words of page 5, and page 6 by its name.
  assert.equal(await page.$eval('#spread-words', (e) => e.textContent), `${wordsOf(5)}\n第 6 页`);
  // The outline keeps to its line in a window of another shape.
  await page.setViewport({ width: 390, height: 844 });
  await waitForNumber(page, '第 5 页 / 共 7 页');
  await outlineAgainstLine(page, 5, 0);
  // Every word typed must be in the line, in any order; the crafted line is found as text.
  for (const [typed, found, n, line] of [
    ['world  hello', '第 1 个，共 1 个', 1, 0],
    ['hello 小熊', '没有找到'],
    ['ONERROR ＜/script＞', '第 1 个，共 1 个', 4, 2],
  ]) {
    await page.$eval('#search-words', (e) => (e.value = ''));
    await page.type('#search-words', typed);
    await page.keyboard.press('Enter');
    assert.equal(await status(page), found + UNSEARCHED, typed);
    if (n === undefined) assert.equal(await page.$('.hit'), null, typed);
    else await outlineAgainstLine(page, n, line);
  }
});

test('on a phone the search takes the row under the turning, and Escape gives the row back', async () => {
  const page = await reader(books.words.web, { width: 390, height: 844, touch: true, hash: '#page=3' });
  await page.click('#search-toggle');
  const controls = await page.$$eval('.toolbar button, .toolbar input', (all) =>
    all
      .filter((e) => e.getClientRects().length > 0)
      .map((e) => ({ id: e.id, ...e.getBoundingClientRect().toJSON() }))
  );
  assert.deepEqual(controls.filter((c) => c.width < 44 || c.height < 44), []);
  assert.equal(new Set(controls.map((c) => Math.round(c.top))).size, 2);
  assert.ok(controls.every((c) => c.left >= 0 && c.right <= 390));
  assert.ok(['search-words', 'search-prev', 'search-next'].every((id) => controls.some((c) => c.id === id)));
  await page.type('#search-words', 'hello');
  await page.keyboard.press('Enter');
  assert.equal(await status(page), `第 2 个，共 2 个${UNSEARCHED}`);
  await waitForNumber(page, '第 5 页 / 共 7 页');
  await outlineAgainstLine(page, 5, 0);
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'search-toggle');
  assert.equal(await page.$('.hit'), null);
  assert.ok(await page.$eval('#goto-page', (e) => e.getClientRects().length > 0));
});
