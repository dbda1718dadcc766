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

// ye0.jpg … ye<count-1>.jpg, each a page of its own colour with "第 N 页" drawn big.
export function colourPages(dir, count, width = 530, height = 694) {
  mkdirSync(dir, { recursive: true });
  for (let i = 0; i < count; i++) {
    const hue = (i * 47) % 360;
    run('convert', [
      '-size', `${width}x${height}`, `xc:hsl(${hue},45%,82%)`,
      '-font', FONT, '-fill', '#2b2b2b', '-gravity', 'center',
      '-pointsize', String(Math.round(width / 3)), '-annotate', '+0-40', String(i),
      '-pointsize', String(Math.round(width / 12)), '-annotate', `+0+${Math.round(height / 5)}`, `第 ${i} 页`,
      '-quality', '85', join(dir, `ye${i}.jpg`),
    ]);
  }
  return dir;
}

// Many small pages in one run of convert, each with its number.
export function numberPages(dir, count) {
  mkdirSync(dir, { recursive: true });
  run('convert', [
    '-size', '120x160', 'xc:#fdf6e3', '-duplicate', String(count - 1),
    '-font', FONT, '-fill', '#333', '-gravity', 'center', '-pointsize', '44', '-annotate', '0', '%p',
    '-quality', '80', '-scene', '0', join(dir, 'ye%d.jpg'),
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

// A book packed from the pictures in PICTURES and its web edition in DIR/web.
export function edition(folvenn, dir, pictures, { title, rtl = false } = {}) {
  mkdirSync(dir, { recursive: true });
  const book = packBook(folvenn, join(dir, 'book.gc'), pictures);
  const web = join(dir, 'web');
  run(folvenn, ['export-html', book, web, '--title', title, ...(rtl ? ['--rtl'] : [])]);
  return { book, web };
}
