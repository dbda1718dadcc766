#pragma once

#include <QRect>
#include <QString>

class QPainter;

// The program's window artwork: warm paper with a quiet frame and the window's name.
void PaintWindowArtwork(QPainter& painter, const QRect& area, const QString& caption);

// The style sheet for controls placed on the artwork.
QString ControlStyleSheet();
