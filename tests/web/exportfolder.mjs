// Makes a book's web edition as `folvenn export-html` lays it out, from the book's rows.
// Stands in for the command until the program has it.
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { extractRows } from './books.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

function jpegSize(bytes) {
  for (let at = 2; at + 9 < bytes.length; ) {
    const marker = bytes[at + 1];
    const length = bytes.readUInt16BE(at + 2);
    if (marker >= 0xc0 && marker <= 0xcf && ![0xc4, 0xc8, 0xcc].includes(marker))
      return { width: bytes.readUInt16BE(at + 7), height: bytes.readUInt16BE(at + 5) };
    at += 2 + length;
  }
  throw new Error('no frame header');
}

const escapeHtml = (text) =>
  text.replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);

export function exportHtml(folvenn, bookPath, out, { title = 'book', rtl = false } = {}) {
  const rows = mkdtempSync(join(out, '..', 'rows-'));
  const count = extractRows(folvenn, bookPath, rows).length;
  mkdirSync(join(out, 'pages'), { recursive: true });
  const pages = [];
  for (let i = 0; i < count; i++) {
    const bytes = readFileSync(join(rows, `ye${i}.jpg`));
    writeFileSync(join(out, 'pages', `${i}.jpg`), bytes);
    pages.push({ file: `pages/${i}.jpg`, ...jpegSize(bytes) });
  }
  const plain = pages
    .map((p, i) => `<img src="${p.file}" alt="第 ${i} 页" width="${p.width}" height="${p.height}">`)
    .join('\n');
  const page = readFileSync(join(root, 'web', 'index.html'), 'utf8')
    .replaceAll('{{TITLE}}', escapeHtml(title))
    .replaceAll('{{PLAIN_PAGES}}', plain);
  writeFileSync(join(out, 'index.html'), page);
  writeFileSync(join(out, 'book.js'), `window.folvennBook = ${JSON.stringify({ title, rtl, pages })};\n`);
  const flip = join(root, 'node_modules', 'page-flip');
  copyFileSync(join(flip, 'dist', 'js', 'page-flip.browser.js'), join(out, 'page-flip.browser.js'));
  copyFileSync(join(flip, 'LICENSE'), join(out, 'page-flip-LICENSE'));
  for (const name of readdirSync(join(root, 'web')))
    if (name !== 'index.html' && !name.startsWith('README')) copyFileSync(join(root, 'web', name), join(out, name));
  return out;
}
