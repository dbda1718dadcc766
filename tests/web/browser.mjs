// Headless Debian Chromium, driven by puppeteer-core, opening web editions from file:// as a
// reader's browser would: no flag loosens what a file page may read.
import puppeteer from 'puppeteer-core';
import { pathToFileURL } from 'node:url';
import { join } from 'node:path';

const CHROMIUM = '/usr/bin/chromium';

// No step has a time limit: on a busy machine Chromium may take its time, and a wait for what
// never comes is for the test runner to end.
export function launch() {
  // Root may not run Chromium's sandbox.
  return puppeteer.launch({
    executablePath: CHROMIUM, headless: true, args: ['--no-sandbox'], timeout: 0, protocolTimeout: 0,
  });
}

// Opens DIR/index.html (with an address fragment) and records every problem the page meets and
// every picture it asks for.
export async function open(browser, dir, { hash = '', width = 1280, height = 800, scripts = true } = {}) {
  const page = await browser.newPage();
  page.setDefaultTimeout(0);
  await page.setViewport({ width, height, hasTouch: width < 600, isMobile: width < 600 });
  await page.setJavaScriptEnabled(scripts);
  const problems = [];
  const pictures = [];
  page.on('console', (m) => m.type() === 'error' && problems.push(`console: ${m.text()}`));
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on('request', (r) => r.resourceType() === 'image' && pictures.push(r.url()));
  await page.goto(pathToFileURL(join(dir, 'index.html')).href + hash, { waitUntil: 'load' });
  return { page, problems, pictures };
}

export const pageNumber = (page) => page.$eval('#page-number', (e) => e.textContent);

export function waitForNumber(page, text) {
  return page.waitForFunction((t) => document.querySelector('#page-number').textContent === t, {}, text);
}

// Resolves once page-flip has drawn what the reader last asked for: it draws on animation frames.
export function settle(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// The pages shown, from left to right on the screen, by their alt text.
export async function pagesOnScreen(page) {
  await settle(page);
  return page.evaluate(() =>
    [...document.querySelectorAll('#book .page')]
      .filter((box) => getComputedStyle(box).display !== 'none')
      .map((box) => ({ alt: box.querySelector('img').alt, left: box.getBoundingClientRect().left }))
      .sort((a, b) => a.left - b.left)
      .map((p) => p.alt)
  );
}

// Resolves once every picture shown has loaded.
export function waitForPictures(page) {
  return page.waitForFunction(() =>
    [...document.querySelectorAll('#book .page, .thumb')]
      .filter((box) => getComputedStyle(box).display !== 'none')
      .every((box) => {
        const img = box.querySelector('img');
        return !img.hasAttribute('src') || (img.complete && img.naturalWidth > 0);
      })
  );
}
