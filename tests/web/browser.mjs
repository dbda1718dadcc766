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
// A window narrower than 600 px is a phone's, with a touch screen, unless touch says otherwise.
export async function open(browser, dir, options = {}) {
  const { hash = '', width = 1280, height = 800, scripts = true, touch = width < 600 } = options;
  const page = await browser.newPage();
  page.setDefaultTimeout(0);
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch });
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

// Resolves once no page is turning.
export function waitForTurns(page) {
  return page.waitForFunction(() => document.querySelector('#book').getAttribute('aria-busy') !== 'true');
}

// Resolves once page-flip has drawn what the reader last asked for: it draws on animation frames.
export function settle(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// The pages shown, from left to right on the screen, by the names their pictures are read by.
export async function pagesOnScreen(page) {
  await settle(page);
  return page.evaluate(() =>
    [...document.querySelectorAll('#book .page')]
      .filter((box) => getComputedStyle(box).display !== 'none')
      .map((box) => ({
        name: box.querySelector('.sheet').getAttribute('aria-label'),
        left: box.getBoundingClientRect().left,
      }))
      .sort((a, b) => a.left - b.left)
      .map((p) => p.name)
  );
}

// Resolves once every page shown, and every thumbnail in sight, has its picture drawn.
export function waitForPictures(page) {
  return page.waitForFunction(() => {
    const strip = document.querySelector('#thumbs').getBoundingClientRect();
    const pictures = [
      ...[...document.querySelectorAll('#book .page')]
        .filter((box) => getComputedStyle(box).display !== 'none')
        .map((box) => box.querySelector('.sheet')),
      ...[...document.querySelectorAll('.thumb-picture')].filter((p) => {
        const r = p.getBoundingClientRect();
        return r.width > 0 && r.right > strip.left && r.left < strip.right;
      }),
    ];
    return pictures.every((p) => p.classList.contains('drawn'));
  });
}

// The page's clock, in seconds, as the DevTools protocol stamps input events.
export const pageClock = (page) => page.evaluate(() => (performance.timeOrigin + performance.now()) / 1000);

// Fingers on the screen through the DevTools protocol: each step is a list of points (none to lift
// them all) and, when it matters, the moment it happens on the page's clock.
export async function touch(page, steps) {
  const session = await page.createCDPSession();
  const now = await pageClock(page);
  let type = 'touchStart';
  for (const { points, at = now } of steps) {
    const touchPoints = points.map(([x, y], id) => ({ x, y, id }));
    const lifted = touchPoints.length === 0;
    await session.send('Input.dispatchTouchEvent', { type: lifted ? 'touchEnd' : type, touchPoints, timestamp: at });
    type = lifted ? 'touchStart' : 'touchMove';
  }
  await session.detach();
}

// One finger from one point to another in the given number of moves.
export function drag(page, [x0, y0], [x1, y1], moves = 1) {
  const steps = [{ points: [[x0, y0]] }];
  for (let i = 1; i <= moves; i++) {
    steps.push({ points: [[x0 + ((x1 - x0) * i) / moves, y0 + ((y1 - y0) * i) / moves]] });
  }
  steps.push({ points: [] });
  return touch(page, steps);
}

export const rectOf = (page, selector) => page.$eval(selector, (e) => e.getBoundingClientRect().toJSON());
