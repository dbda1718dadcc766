#pragma once

// A page image is 265 × 347 pixels: the inside of the 4000 × 5230-twip page view.
constexpr int kPageWidth = 265;
constexpr int kPageHeight = 347;
// Where a window that shows a page puts its top-left corner, in twips: under the caption.
constexpr int kPageLeftTwips = 240;
constexpr int kPageTopTwips = 360;
// Page files are JPEGs of this quality.
constexpr int kPageJpegQuality = 80;
