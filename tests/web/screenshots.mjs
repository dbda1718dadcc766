// Screenshots of a 20-page edition, wide and narrow: node screenshots.mjs FOLVENN OUTDIR
// Pages 11 and 12 are of other shapes, one wide and one tall. The search is shown in a book of
// the program's own page size with words typeset on pages 1–5.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { colourPages, edition, exportEdition, packBook, scratchFolder, typeset } from './books.mjs';
import { launch, open, waitForNumber, waitForPictures } from './browser.mjs';

const [folvenn, out] = process.argv.slice(2);
mkdirSync(out, { recursive: true });
const dir = scratchFolder();
const pictures = colourPages(join(dir, 'pictures'), 20, 530, 694, { 11: [900, 400], 12: [400, 900] });
const { web } = edition(folvenn, dir, pictures, { title: '小熊过河' });
const wordsBook = packBook(folvenn, join(dir, 'words.gc'), colourPages(join(dir, 'words'), 8, 265, 347));
const story = ['小熊站在河边', '河水哗哗地流', '它想过河去', '找它的朋友', '小兔子跑来说', 'Hello 小熊', '我们一起', '搭一座桥吧',
  '它们搬来石头', '又搬来木头', '桥搭好了', '小熊说 HELLO', '谢谢你', '小兔子'];
typeset(folvenn, wordsBook, story, { linesPerPage: 3 });
const words = exportEdition(folvenn, wordsBook, join(dir, 'words-web'), { title: '小熊过河' }).web;

const browser = await launch();
for (const [name, width, height] of [['wide', 1280, 800], ['narrow', 390, 844]]) {
  const shot = async (page, what) => {
    await waitForPictures(page);
    await page.screenshot({ path: join(out, `${name}-${what}.png`) });
  };
  const { page } = await open(browser, web, { width, height });
  await shot(page, 'cover');
  await page.evaluate(() => (location.hash = '#page=9'));
  await waitForNumber(page, width < 600 ? '第 9 页 / 共 19 页' : '第 9–10 页 / 共 19 页');
  await shot(page, 'spread');
  await page.evaluate(() => (location.hash = '#page=12'));
  await waitForNumber(page, width < 600 ? '第 12 页 / 共 19 页' : '第 11–12 页 / 共 19 页');
  await shot(page, 'shapes');
  await page.click('#thumbs-toggle');
  await shot(page, 'thumbnails');
  await page.click('#thumbs-toggle');
  await page.click('#zoom-in');
  await page.click('#zoom-in');
  await shot(page, 'zoomed');
  await page.click('#zoom-fit');
  await page.type('#goto-page', '99');
  await page.keyboard.press('Enter');
  await page.screenshot({ path: join(out, `${name}-goto.png`) });
  await page.close();
  // The second of the lines holding "hello", typed in full-width capitals; then words no line holds.
  const { page: reading } = await open(browser, words, { width, height });
  await reading.click('#search-toggle');
  await reading.type('#search-words', 'ＨＥＬＬＯ');
  await reading.keyboard.press('Enter');
  await reading.keyboard.press('Enter');
  await waitForNumber(reading, width < 600 ? '第 4 页 / 共 7 页' : '第 3–4 页 / 共 7 页');
  await shot(reading, 'search');
  await reading.type('#search-words', ' 谢谢');
  await reading.keyboard.press('Enter');
  await shot(reading, 'search-none');
  await reading.close();
}
await browser.close();
