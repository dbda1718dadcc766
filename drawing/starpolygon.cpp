/*
 * Computes a star's corners by walking its outline from the first tip, and draws that outline as
 * joined segments. Every edge has the same length. The walk alternates a step inward along h1 and
 * a step outward along h2, and each heading turns by 360/n after use.
 */
#include "drawing/starpolygon.h"

#include <cmath>

#include "platform/surface.h"

namespace {

constexpr float kPi = 3.14159265f;

float radians(float degrees)
{
    return degrees * kPi / 180;
}

float degrees(float radians)
{
    return radians * 180 / kPi;
}

} // namespace

QList<QPointF> StarPolygonPoints(float centreX, float centreY, float tipX, float tipY, qint16 n,
                                 float angle)
{
    // Guards the divisions by n below; a negative n skips the walk and yields the tip alone.
    if (n == 0)
        return {};
    const float r = std::sqrt((centreX - tipX) * (centreX - tipX) + (centreY - tipY) * (centreY - tipY));
    const float halfStep = std::fabs(std::tan(radians(180.0f / n)));
    const float halfTip = std::fabs(std::tan(radians(angle / 2)));
    // The tip, the centre and the next inner corner make a triangle with 180/n degrees at the
    // centre and half the tip angle at the tip, and solving it gives the edge. For 5 tips of 36°
    // and r = 100: 0.7265 × 100 / (1.0514 × 0.9511) ≈ 72.65.
    const float side = halfStep * r / ((halfTip + halfStep) * std::cos(radians(angle / 2)));

    // The tip's direction from the centre, counter-clockwise from +x with y pointing up.
    float theta = 0;
    if (tipX != centreX) {
        // y is flipped because screen y grows downwards; atan alone covers only the right half, so
        // left-hand tips are turned by 180°.
        theta = degrees(std::atan((centreY - tipY) / (tipX - centreX)));
        if (tipX < centreX)
            theta += tipY <= centreY ? 180 : -180;
    } else {
        theta = tipY < centreY ? 90 : -90;
    }
    float h1 = theta - angle / 2;
    float h2 = theta + angle / 2 + 360.0f / n;

    QList<QPointF> points{QPointF(tipX, tipY)};
    float x = tipX;
    float y = tipY;
    for (int k = 1; k <= 2 * n; ++k) {
        if (k % 2 == 1) {
            x -= side * std::cos(radians(h1));
            y += side * std::sin(radians(h1));
            h1 += 360.0f / n;
        } else {
            x += side * std::cos(radians(h2));
            y -= side * std::sin(radians(h2));
            h2 += 360.0f / n;
        }
        points.append(QPointF(x, y));
    }
    return points;
}

void DrawStar(Surface& view, QPointF centre, QPointF tip, qint16 points, float tipAngle, const QColor& colour)
{
    const QList<QPointF> corners = StarPolygonPoints(float(centre.x()), float(centre.y()), float(tip.x()),
                                                     float(tip.y()), points, tipAngle);
    for (qsizetype i = 1; i < corners.size(); ++i)
        view.drawLine(corners[i - 1], corners[i], colour);
}
