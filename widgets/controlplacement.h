#pragma once

#include <QPointF>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Controls placed on a window by name, so tests and the window itself find them, and the one
// place where the twips that layouts and page positions are given in become pixels: 15 twips
// are one pixel at 96 dots per inch.

constexpr int kTwipsPerPixel = 15;

// A layout length in whole pixels, the fraction dropped.
constexpr int TwipsToPixels(int twips)
{
    return twips / kTwipsPerPixel;
}

// A layout rectangle, each of its numbers in whole pixels.
inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// A position with its fraction kept, as a surface takes it: surfaces round where they draw.
inline QPointF TwipsToPixelPoint(const QPointF& twips)
{
    return twips / kTwipsPerPixel;
}

inline double TwipsToPixelLength(double twips)
{
    return twips / kTwipsPerPixel;
}

// A pixel position, as the mouse gives it, in twips.
inline QPointF PixelsToTwipsPoint(const QPointF& pixels)
{
    return pixels * kTwipsPerPixel;
}

// The pixels a rectangle of twips covers, its edges rounded one by one, so that neighbouring
// rectangles meet as their twips do.
QRect TwipsToPixelRect(const QRectF& twips);

// A push button with its caption, object name and place.
QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, QRect place);
// Names and places a label; returns it.
QLabel* PlaceLabel(QLabel* label, const char* name, QRect place);
