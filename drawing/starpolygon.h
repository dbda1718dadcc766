#pragma once

#include <QList>
#include <QPointF>

class QColor;
class Surface;

// The corners of a star polygon with n tips, tip angle in degrees, centred on centre, whose
// first tip is tip: tip, then alternately an inner corner and the next tip, 2n + 1 points
// closing on tip. Screen y grows downwards. No points when n is 0.
QList<QPointF> StarPolygonPoints(float centreX, float centreY, float tipX, float tipY, qint16 n,
                                 float angle);

// Draws that star's outline in colour, on screen only or persistently as the surface stands.
void DrawStar(Surface& view, QPointF centre, QPointF tip, qint16 points, float tipAngle, const QColor& colour);
