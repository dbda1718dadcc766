#pragma once

#include <QPixmap>
#include <QRectF>

class QPainter;

// The help window's picture: a short guide, in Chinese, to the commands of the start window,
// the page editor and the page-flip reader.
void PaintHelpPicture(QPainter& painter, const QRectF& area);
// The picture at size (in pixels), drawn sharp for the given device pixel ratio.
QPixmap HelpPicture(QSize size, qreal devicePixelRatio);
