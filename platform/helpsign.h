#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>

class QPainter;

// The help's look, shared by the help buttons and the help picture.
inline const QColor kHelpFrame(0x8C, 0x7B, 0x63);
inline const QColor kHelpInk(0x3A, 0x2F, 0x22);
inline const QColor kHelpSoftInk(0x6E, 0x5E, 0x49);
inline const QColor kHelpAccent(0x9A, 0x4B, 0x2E);

// The help's lettering at a pixel size: a plain sans face stays readable when small.
QFont HelpFont(int pixelSize, bool bold = false);

// A question mark in a ring, the help sign.
void PaintHelpSign(QPainter& painter, const QRectF& circle, const QColor& colour);
