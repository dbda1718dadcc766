#pragma once

#include <QRect>
#include <QString>

class QPainter;

// The program's window artwork: warm paper with a quiet frame and the window's name.
void PaintWindowArtwork(QPainter& painter, const QRect& area, const QString& caption);

// Where the window's name is drawn on the artwork of area: the top band no control may cover.
QRect CaptionArea(const QRect& area, const QString& caption);

// The start window's emblem: an open book drawn in the frame's ink, the title under it.
void PaintBookEmblem(QPainter& painter, const QRect& area, const QString& title, const QString& subtitle);

// The style sheet for controls placed on the artwork.
QString ControlStyleSheet();
