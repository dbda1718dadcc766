#pragma once

// The name of a VFS that passes everything to the system's default one, but buffers: runs of
// small writes that follow each other become one write, and reads that go on where the last
// one ended are served from one larger read. A book's pages are 1 KiB, a page picture spans a
// run of them and each journaled page is three writes, so without it carrying pages in and
// out is tens of thousands of tiny system calls. Buffered writes reach the file before it is
// read, synced, measured, truncated, unlocked or closed, and read-ahead bytes are dropped on
// every lock change and every write over them, so other readers and a crash see exactly what
// they would see without it. Registered on first use.
const char* BufferedVfsName();
