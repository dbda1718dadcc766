// Books for the browser tests, made with the real program from small pictures of their numbers.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const FONT = '/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc';

export function scratchFolder() {
  const dir = mkdtempSync(join(tmpdir(), 'folvenn-web-'));
  process.on('exit', () => rmSync(dir, { recursive: true, force: true }));
  return dir;
}

function run(program, args) {
  execFileSync(program, args, { stdio: ['ignore', 'ignore', 'inherit'] });
}

// ye0.jpg … ye<count-1>.jpg, each a page of its own colour with "第 N 页" drawn big; shapes gives
// some pages another size, { page: [width, height] }.
export function colourPages(dir, count, width = 530, height = 694, shapes = {}) {
  mkdirSync(dir, { recursive: true });
  for (let i = 0; i < count; i++) {
    const hue = (i * 47) % 360;
    const [w, h] = shapes[i] || [width, height];
    const size = Math.min(w, h);
    run('convert', [
      '-size', `${w}x${h}`, `xc:hsl(${hue},45%,82%)`,
      '-font', FONT, '-fill', '#2b2b2b', '-gravity', 'center',
      '-pointsize', String(Math.round(size / 3)), '-annotate', `+0-${Math.round(size / 12)}`, String(i),
      '-pointsize', String(Math.round(size / 12)), '-annotate', `+0+${Math.round(size / 5)}`, `第 ${i} 页`,
      '-quality', '85', join(dir, `ye${i}.jpg`),
    ]);
  }
  return dir;
}

// Many pages of width × height in one run of convert, each with its number.
export function numberPages(dir, count, width, height) {
  mkdirSync(dir, { recursive: true });
  run('convert', [
    '-size', `${width}x${height}`, 'xc:#fdf6e3', '-duplicate', String(count - 1),
    '-font', FONT, '-fill', '#333', '-gravity', 'center', '-pointsize', String(Math.round(width * 0.37)),
    '-annotate', '0', '%p', '-quality', '80', '-scene', '0', join(dir, 'ye%d.jpg'),
  ]);
  return dir;
}

export function packBook(folvenn, bookPath, pictures) {
  run(folvenn, ['new', bookPath]);
  run(folvenn, ['pack', bookPath, pictures]);
  return bookPath;
}

// Prints lines (GBK with CRLF, as the line editor imports them) onto the book's pages from page 1
// on, linesPerPage a page, and keeps them in the pages' text layers.
export function typeset(folvenn, bookPath, lines, { linesPerPage }) {
  const text = `${bookPath}.txt`;
  writeFileSync(text, execFileSync('iconv', ['-f', 'UTF-8', '-t', 'GBK'], { input: lines.join('\r\n') + '\r\n' }));
  run(folvenn, ['typeset', bookPath, text, '--from-page', '0', '--lines-per-page', String(linesPerPage)]);
}

// The lines printed on the book's pages as folvenn extract writes them beside the pictures in DIR:
// { page: [{ text, box: [x, y, width, height], ... }] } for the pages that have words.
export function printedLines(folvenn, bookPath, dir) {
  extractRows(folvenn, bookPath, dir);
  const layers = readdirSync(dir).filter((name) => /^ye\d+\.json$/.test(name));
  return Object.fromEntries(layers.map((name) => [Number(name.slice(2, -5)), JSON.parse(readFileSync(join(dir, name)))]));
}

// Gives page its lines, as an editor of the files extract wrote would, and packs the book again.
export function rewriteLines(folvenn, bookPath, dir, page, lines) {
  writeFileSync(join(dir, `ye${page}.json`), JSON.stringify(lines));
  run(folvenn, ['pack', bookPath, dir]);
}

// The book's rows as files: ye0.jpg … yeN.jpg.
export function extractRows(folvenn, bookPath, dir) {
  mkdirSync(dir, { recursive: true });
  run(folvenn, ['extract', bookPath, dir]);
  return readdirSync(dir).filter((name) => /^ye\d+\.jpg$/.test(name));
}

// The web edition of BOOK in DIR.
export function exportEdition(folvenn, book, dir, { title, rtl = false }) {
  run(folvenn, ['export-html', book, dir, '--title', title, ...(rtl ? ['--rtl'] : [])]);
  return { book, web: dir };
}

// A book packed from the pictures in PICTURES and its web edition in DIR/web.
export function edition(folvenn, dir, pictures, options) {
  mkdirSync(dir, { recursive: true });
  return exportEdition(folvenn, packBook(folvenn, join(dir, 'book.gc'), pictures), join(dir, 'web'), options);
}
