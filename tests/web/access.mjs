// What a screen reader and a keyboard meet, in both directions of reading: valid markup with one
// main and a filled heading, named landmarks, buttons read by their names, nothing read before a
// page, and a thumbnail strip that is one Tab stop.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { HtmlValidate } from 'html-validate';
import { TITLE, books, reader } from './fixture.mjs';
import { waitForNumber, waitForPictures } from './browser.mjs';

test('the page of an edition is valid HTML', async () => {
  const validator = new HtmlValidate({ extends: ['html-validate:recommended'] });
  for (const book of ['ltr', 'rtl', 'words']) {
    const report = await validator.validateString(readFileSync(join(books[book].web, 'index.html'), 'utf8'));
    const messages = report.results.flatMap((r) => r.messages.map((m) => `${m.line}: ${m.ruleId}: ${m.message}`));
    assert.deepEqual(messages, [], book);
  }
});

// The accessibility tree's nodes in reading order, each as "role name".
async function readAloud(page, root) {
  const tree = await page.accessibility.snapshot({ root: root ? await page.$(root) : undefined });
  const nodes = [];
  const walk = (node) => {
    nodes.push(node);
    for (const child of node.children || []) walk(child);
  };
  walk(tree);
  return nodes;
}

test('one main, the title as the heading, every landmark named', async () => {
  for (const [book, title] of [['ltr', TITLE], ['rtl', '从右往左']]) {
    const page = await reader(books[book].web);
    await page.click('#thumbs-toggle');
    const nodes = await readAloud(page);
    assert.deepEqual(nodes.filter((n) => n.role === 'main').map((n) => n.name), ['书页'], book);
    assert.deepEqual(nodes.filter((n) => n.role === 'heading').map((n) => [n.level, n.name]), [[1, title]], book);
    const roles = ['banner', 'main', 'navigation', 'form', 'region', 'complementary', 'contentinfo'];
    const landmarks = nodes.filter((n) => roles.includes(n.role)).map((n) => `${n.role} ${n.name}`);
    const named = ['banner 工具栏', 'form 转到页', 'main 书页', 'navigation 缩略图'];
    assert.deepEqual(landmarks.sort(), named, book);
  }
});

test('a page is read by its name with nothing before it, and the side buttons by theirs', async () => {
  for (const [book, hash, pages, left, right] of [
    ['ltr', '#page=0', ['封面'], null, '下一页'],
    ['ltr', '#page=3', ['第 3 页', '第 4 页'], '上一页', '下一页'],
    ['rtl', '#page=0', ['封面'], '下一页', null],
    ['rtl', '#page=1', ['第 1 页', '第 2 页'], '下一页', '上一页'],
  ]) {
    const page = await reader(books[book].web, { hash });
    await waitForPictures(page);
    const nodes = (await readAloud(page, '#stage')).slice(1).filter((n) => n.name || n.role === 'StaticText');
    const buttons = [left, right].filter(Boolean);
    const expected = [...pages.map((name) => `image ${name}`), ...buttons.map((name) => `button ${name}`)];
    assert.deepEqual(nodes.map((n) => `${n.role} ${n.name}`), expected, `${book} ${hash}`);
  }
});

test('the thumbnail strip is one Tab stop and the arrows move in it', async () => {
  for (const [book, forward, back] of [['ltr', 'ArrowRight', 'ArrowLeft'], ['rtl', 'ArrowLeft', 'ArrowRight']]) {
    const last = book === 'ltr' ? 19 : 4;
    const page = await reader(books[book].web, { hash: '#page=1' });
    await page.click('#thumbs-toggle');
    const stops = () => page.$$eval('.thumb', (all) => all.filter((t) => t.tabIndex === 0).map((t) => t.dataset.page));
    const focused = () => page.evaluate(() => document.activeElement.dataset.page ?? document.activeElement.id);
    const press = async (...keys) => {
      for (const key of keys) await page.keyboard.press(key);
    };
    assert.deepEqual(await stops(), ['1'], book);
    await page.focus('#side-right');
    await press('Tab');
    assert.equal(await focused(), '1', book);
    await press(forward, forward);
    assert.equal(await focused(), '3', book);
    await press(back);
    assert.equal(await focused(), '2', book);
    await press('End');
    assert.equal(await focused(), String(last), book);
    await press('Home');
    assert.equal(await focused(), '0', book);
    assert.deepEqual(await stops(), ['0'], book);
    // Moving in the strip turns nothing; Enter turns to the thumbnail's page.
    assert.equal(await page.$eval('#page-number', (e) => e.textContent), `第 1–2 页 / 共 ${last} 页`, book);
    await press(forward, forward, forward, 'Enter');
    await waitForNumber(page, `第 3–4 页 / 共 ${last} 页`);
    // Tab leaves the strip at once, and Shift+Tab comes back to the thumbnail left.
    await press('Tab');
    assert.notEqual(await page.evaluate(() => document.activeElement.className), 'thumb', book);
    await page.keyboard.down('Shift');
    await press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await focused(), '3', book);
  }
});
