/*
 * Turns twips rectangles into pixel rectangles, and gives new or existing controls an object name
 * and a geometry.
 */
#include "widgets/controlplacement.h"

#include <QLabel>
#include <QPushButton>

QRect TwipsToPixelRect(const QRectF& twips)
{
    const auto pixels = [](double value) { return qRound(value / kTwipsPerPixel); };
    // Far edges are rounded, then less one: twips 0,0,22,22 give right and bottom 1-1, a one-pixel
    // rectangle.
    return QRect(QPoint(pixels(twips.x()), pixels(twips.y())),
                 QPoint(pixels(twips.x() + twips.width()) - 1, pixels(twips.y() + twips.height()) - 1));
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, QRect place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    return button;
}

QLabel* PlaceLabel(QLabel* label, const char* name, QRect place)
{
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    return label;
}
