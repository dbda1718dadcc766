#pragma once

#include <optional>
#include <utility>

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRect>

#include "platform/colourvalue.h"
#include "platform/textlayer.h"

class QPen;

// The font a surface draws text in, name at points: sized at 96 dots per inch whatever the
// screen says, so a text box showing the same text in it shows it as it will be drawn.
QFont SurfaceFont(const QString& name, double points);

// A picture box's drawing model on an image. Drawing while the surface is persistent goes into
// the image, whose background is the background picture; drawing while it is not goes to an
// on-screen overlay only, which clearOverlay, clear and the next persistent drawing wipe.
// Coordinates are pixels; fractions round to the nearest pixel where drawing happens.
class Surface : public QObject {
    Q_OBJECT

public:
    enum class Fill { Solid = 0, Transparent = 1 };

    explicit Surface(QSize size, QObject* parent = nullptr);

    QSize size() const { return image_.size(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    // A new background picture makes the image the background colour with the picture at its
    // natural size in the top-left corner; an empty image removes the picture. The printed
    // lines not taken yet are forgotten: they belonged to the page drawn before.
    const QImage& backgroundPicture() const { return picture_; }
    void setBackgroundPicture(const QImage& picture);
    const QImage& image() const { return image_; }
    // What a viewer sees: the image with the on-screen overlay over it.
    const QImage& shownImage() const { return screen_.isNull() ? image_ : screen_; }

    bool isPersistent() const { return persistent_; }
    void setPersistent(bool on) { persistent_ = on; }

    // The text cursor: where the next drawText puts the top-left corner of its text.
    QPointF textPosition() const { return cursor_; }
    void setTextPosition(const QPointF& position) { cursor_ = position; }
    // Moves the text cursor across only.
    void setTextX(double x) { cursor_.setX(x); }

    QString fontFamily() const { return font_.family(); }
    void setFontFamily(const QString& family) { font_.setFamily(family); }
    double fontPointSize() const { return fontSize_; }
    void setFontPointSize(double points);

    // Lines, outlines, points and text are drawn in the pen colour unless given one.
    QColor penColour() const { return penColour_; }
    void setPenColour(const QColor& colour) { penColour_ = colour; }
    // Like a picture box's, a new background colour erases the drawing, persistent or not.
    QColor backgroundColour() const { return backgroundColour_; }
    void setBackgroundColour(const QColor& colour);
    // A see-through surface has no background colour: what is not drawn stays transparent, so
    // a picture's transparent parts show what lies beneath wherever the image is drawn.
    void setSeeThrough(bool on);
    Fill fillStyle() const { return fillStyle_; }
    void setFillStyle(Fill style) { fillStyle_ = style; }
    QColor fillColour() const { return fillColour_; }
    void setFillColour(const QColor& colour) { fillColour_ = colour; }
    int penWidth() const { return penWidth_; }
    void setPenWidth(int pixels) { penWidth_ = pixels; }

    // Draws text with its top-left corner at the text cursor, then moves the cursor to x = 0
    // and one line of the current font down.
    void drawText(const QString& text);
    int textWidth(const QString& text) const;
    // Each drawText into the persistent image that leaves ink is remembered as a printed line,
    // its box on the image without the spaces around the text; with Down, a drawText right
    // below the last one, at its x, continues that line downwards (a column of one character
    // a line).
    void setPrintDirection(PrintedLine::Direction direction) { printDirection_ = direction; }
    // The lines printed since the last take or the last new background picture, in order.
    TextLayer takePrintedLines() { return std::exchange(printed_, {}); }
    // One line of the current font, the step drawText moves down by.
    int lineHeight() const;

    // Both end points are drawn. The text cursor moves to the end point, here and in the
    // other shapes.
    void drawLine(const QPointF& from, const QPointF& to, std::optional<QColor> colour = {});
    // The outline through both corners, filled as fillStyle and fillColour say.
    void drawRect(const QPointF& corner, const QPointF& opposite, std::optional<QColor> colour = {});
    // The box through both corners in the colour.
    void fillRect(const QPointF& corner, const QPointF& opposite, const QColor& colour);
    // The inside follows fillStyle and fillColour; the cursor moves to the centre.
    void drawCircle(const QPointF& centre, double radius, std::optional<QColor> colour = {});
    void setPixel(const QPointF& position, std::optional<QColor> colour = {});
    // The colour of a pixel, invalid outside the surface. A persistent surface reads the
    // image, another what is shown.
    QColor pixel(const QPointF& position) const;
    // Draws a picture at its natural size, or stretched into a rectangle.
    void drawImage(const QPoint& topLeft, const QImage& picture);
    void drawImage(const QRect& target, const QImage& picture);

    // A persistent surface goes back to its background colour and picture; another wipes the
    // on-screen overlay only. Either way the text cursor goes to (0, 0).
    void clear();
    // Repaints from the image, which wipes the on-screen overlay.
    void clearOverlay();

signals:
    // Pixels whose shownImage() colours changed.
    void changed(const QRect& pixels);

private:
    enum class LineKind { Line, Box, FilledBox };

    QPen pen(const QColor& ink) const;
    void restoreBackground();
    void dropOverlay();
    template <typename Paint>
    void draw(const QRect& area, Paint paint);
    void drawLines(const QPointF& from, const QPointF& to, const QColor& ink, LineKind kind);
    void rememberPrinted(const QString& text, QPoint topLeft);

    QImage picture_;
    QImage image_;
    QImage screen_; // null while nothing is drawn on screen only
    QRect overlayArea_;
    bool persistent_ = false;
    bool seeThrough_ = false;
    QPointF cursor_;
    QFont font_;
    double fontSize_ = 0;
    QColor penColour_ = LightThemeColour(SystemColour::ButtonText);
    QColor backgroundColour_ = LightThemeColour(SystemColour::ButtonFace);
    Fill fillStyle_ = Fill::Transparent;
    QColor fillColour_ = Qt::black;
    int penWidth_ = 1;
    PrintedLine::Direction printDirection_ = PrintedLine::Direction::Across;
    TextLayer printed_;
    // Where a drawText must start to continue the last line printed downwards.
    std::optional<QPoint> downContinuesAt_;
};
