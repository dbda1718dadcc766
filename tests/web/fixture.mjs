// The editions the reader's browser tests read, made once with the real program, and one headless
// Chromium for them all. A page opened with reader() fails its test on any console error, page
// error or failed request it met.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, afterEach, before } from 'node:test';
import { colourPages, edition, exportEdition, packBook, printedLines, rewriteLines, scratchFolder, typeset } from './books.mjs';
import { launch, open } from './browser.mjs';

export const folvenn = process.argv[2];
export const TITLE = '小熊过河 <第一集> & "续"';
// A line a crafted book may hold, which must stay text wherever the edition puts it.
export const CRAFTED = '</script><img src=x onerror=alert(1)> {{TITLE}} &amp; "\'';

// ltr: 20 pages, 0 … 19, of 265 × 347; rtl: 5 pages of 530 × 694 read right to left; shaped and
// shapedRtl: 8 pages of which page 1 is wide and page 2 tall; one and oneRtl: a cover alone;
// words: 8 pages of 265 × 347 with two lines typeset on each of pages 1–5 and CRAFTED added to
// page 4, its lines as the book holds them in words.lines ({ page: [{ text, box }] }).
export const books = {};

let browser;
const opened = [];

before(async () => {
  const dir = scratchFolder();
  books.ltr = edition(folvenn, join(dir, 'ltr'), colourPages(join(dir, 'p20'), 20, 265, 347), { title: TITLE });
  books.rtl = edition(folvenn, join(dir, 'rtl'), colourPages(join(dir, 'p5'), 5, 530, 694), {
    title: '从右往左',
    rtl: true,
  });
  const shaped = colourPages(join(dir, 'p8'), 8, 265, 347, { 1: [600, 200], 2: [200, 600] });
  books.shaped = edition(folvenn, join(dir, 'shaped'), shaped, { title: '形状' });
  books.shapedRtl = exportEdition(folvenn, books.shaped.book, join(dir, 'shaped-rtl'), { title: '形状', rtl: true });
  books.one = edition(folvenn, join(dir, 'one'), colourPages(join(dir, 'p1'), 1, 265, 347), { title: '一页' });
  books.oneRtl = exportEdition(folvenn, books.one.book, join(dir, 'one-rtl'), { title: '一页', rtl: true });
  books.words = wordsEdition(join(dir, 'words'));
  browser = await launch();
});

after(() => browser.close());

function wordsEdition(dir) {
  const book = packBook(folvenn, join(dir, 'book.gc'), colourPages(join(dir, 'pictures'), 8, 265, 347));
  const story = ['Hello world', '小熊要过河', '河水很深', '它不敢走', '小兔子说', '我来帮你', '它们一起', '搭了一座桥',
    '大家说 HELLO', '小熊过了河'];
  typeset(folvenn, book, story, { linesPerPage: 2 });
  const rows = join(dir, 'rows');
  const lines = printedLines(folvenn, book, rows);
  rewriteLines(folvenn, book, rows, 4, [...lines[4], { ...lines[4][0], text: CRAFTED, box: [72, 96, 150, 13] }]);
  return { ...exportEdition(folvenn, book, join(dir, 'web'), { title: '小熊的字' }), lines: printedLines(folvenn, book, rows) };
}

export async function reader(web, options) {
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
