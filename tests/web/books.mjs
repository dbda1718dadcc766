// Books for the browser tests, made with the real program from small pictures of their numbers.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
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
