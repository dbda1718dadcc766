#pragma once

// The book's thickness at the outer edge of an open spread: how many edge lines stand for the
// leaves lying on that side, out of allLeaves. None for none, at least one for any, more for
// a bigger share of the book, and more in all for a thicker book.
int EdgeLineCount(int leaves, int allLeaves);
