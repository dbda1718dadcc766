// Screenshots of a 20-page edition, wide and narrow: node screenshots.mjs FOLVENN OUTDIR
// Pages 11 and 12 are of other shapes, one wide and one tall.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { colourPages, edition, scratchFolder } from './books.mjs';
import { launch, open, waitForNumber, waitForPictures } from './browser.mjs';

const [folvenn, out] = process.argv.slice(2);
mkdirSync(out, { recursive: true });
const dir = scratchFolder();
const pictures = colourPages(join(dir, 'pictures'), 20, 530, 694, { 11: [900, 400], 12: [400, 900] });
const { web } = edition(folvenn, dir, pictures, { title: '小熊过河' });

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
}
await browser.close();
