#pragma once

#include <QByteArray>

// What a PDF needs to carry JPEG bytes unchanged: the frame's size and colour channels, read
// from the markers alone, without decoding a pixel.
struct JpegFrame {
    int width = 0;
    int height = 0;
    int components = 0;      // 1 grey, 3 colour, 4 CMYK
    bool adobeCmyk = false;  // Adobe's marker: its CMYK values are stored inverted
};

// The frame of a baseline or progressive 8-bit JPEG, which any PDF reader decodes; false for
// anything else (no JPEG, or one a reader may not: arithmetic coded, 12-bit, lossless).
bool ReadJpegFrame(const QByteArray& bytes, JpegFrame& frame);
