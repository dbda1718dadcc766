#pragma once

#include <optional>
#include <utility>

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRect>

#include "platform/textlayer.h"

class QPen;

// The font a surface prints name at points in: sized at 96 dots per inch whatever the screen
// says, so a text box showing the same text in it shows it as it will print.
QFont PrintFont(const QString& name, double points);

// A picture box's drawing model on an image. Drawing while AutoRedraw is on goes into the
// persistent Image, whose background is the Picture; drawing while it is off goes to an
// on-screen layer only, which Refresh, Cls and the next persistent drawing wipe.
// Coordinates are in the current scale: twips (15 to a pixel) or pixels.
class Surface : public QObject {
    Q_OBJECT

public:
    enum class Scale { Twips = 1, Pixels = 3 }; // numbered as the picture box's ScaleMode
    enum class Fill { Solid = 0, Transparent = 1 };
    enum class LineKind { Line, Box, FilledBox };

    explicit Surface(QSize pixelSize, Scale scale = Scale::Twips, QObject* parent = nullptr);

    QSize size() const { return image_.size(); }
    double ScaleWidth() const { return fromPixels(image_.width()); }
    double ScaleHeight() const { return fromPixels(image_.height()); }
    QPointF pixelToScale(const QPointF& pixel) const { return {fromPixels(pixel.x()), fromPixels(pixel.y())}; }
    QPoint scaleToPixel(const QPointF& point) const { return pixelPosition(point).toPoint(); }

    // Setting the Picture makes the Image the BackColor with the picture at its natural
    // size in the top-left corner; an empty image removes the picture. The printed lines not
    // taken yet are forgotten: they belonged to the page drawn before.
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
    const QImage& Image() const { return image_; }
    // What a viewer sees: the Image with the on-screen layer over it.
    const QImage& Screen() const { return screen_.isNull() ? image_ : screen_; }

    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }
    Scale ScaleMode() const { return scale_; }
    void setScaleMode(Scale scale) { scale_ = scale; }

    double CurrentX() const { return fromPixels(cursor_.x()); }
    double CurrentY() const { return fromPixels(cursor_.y()); }
    void setCurrentX(double x) { cursor_.setX(toPixels(x)); }
    void setCurrentY(double y) { cursor_.setY(toPixels(y)); }

    QString FontName() const { return font_.family(); }
    void setFontName(const QString& name) { font_.setFamily(name); }
    double FontSize() const { return fontSize_; }
    void setFontSize(double points);

    qint32 ForeColor() const { return foreColor_; }
    void setForeColor(qint32 color) { foreColor_ = color; }
    // Like a picture box, a new back colour erases the drawing, persistent or not.
    qint32 BackColor() const { return backColor_; }
    void setBackColor(qint32 color);
    // A see-through surface has no back colour: what is not drawn stays transparent, so a
    // picture's transparent parts show what lies beneath wherever the Image is drawn.
    void setSeeThrough(bool on);
    Fill FillStyle() const { return fillStyle_; }
    void setFillStyle(Fill style) { fillStyle_ = style; }
    qint32 FillColor() const { return fillColor_; }
    void setFillColor(qint32 color) { fillColor_ = color; }
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int pixels) { drawWidth_ = pixels; }

    // Draws text with its top-left corner at the cursor, then moves the cursor to x = 0
    // and one line of the current font down.
    void Print(const QString& text);
    double TextWidth(const QString& text) const;
    // Each Print into the persistent Image that leaves ink is remembered as a printed line,
    // its box on the Image without the spaces around the text; with Down, a Print right below
    // the last one, at its x, continues that line downwards (a column of one character a line).
    void setPrintDirection(PrintedLine::Direction direction) { printDirection_ = direction; }
    // The lines printed since the last take or the last new Picture, in print order.
    TextLayer takePrintedLines() { return std::exchange(printed_, {}); }
    // One line of the current font, the step Print moves down by.
    double TextHeight(const QString& text) const;

    // Both corners and both end points are drawn. A Box is filled by FillStyle and
    // FillColor, a FilledBox with the colour. Without a colour the ForeColor is used.
    // The cursor moves to the end point.
    void Line(double x1, double y1, double x2, double y2, std::optional<qint32> color = {},
              LineKind kind = LineKind::Line);
    // The inside follows FillStyle and FillColor; the cursor moves to the centre.
    void Circle(double x, double y, double radius, std::optional<qint32> color = {});
    void PSet(double x, double y, std::optional<qint32> color = {});
    // The colour value of a pixel, -1 outside the surface. With AutoRedraw on it reads
    // the Image, otherwise the screen.
    qint32 Point(double x, double y) const;
    // Draws a picture at its natural size, or stretched into width by height.
    void PaintPicture(const QImage& picture, double x, double y);
    void PaintPicture(const QImage& picture, double x, double y, double width, double height);

    // With AutoRedraw on: the Image back to BackColor and Picture. With it off: wipes the
    // on-screen layer only. Either way the cursor goes to (0, 0).
    void Cls();
    // Repaints from the Image, which wipes the on-screen layer.
    void Refresh();

signals:
    // Pixels whose Screen() colours changed.
    void changed(const QRect& pixels);

private:
    double toPixels(double value) const { return scale_ == Scale::Twips ? value / 15 : value; }
    double fromPixels(double pixels) const { return scale_ == Scale::Twips ? pixels * 15 : pixels; }
    QPointF pixelPosition(const QPointF& point) const { return {toPixels(point.x()), toPixels(point.y())}; }
    QPen pen(const QColor& ink) const;
    void restoreBackground();
    void dropOverlay();
    template <typename Paint>
    void draw(const QRect& area, Paint paint);
    void rememberPrinted(const QString& text, QPoint topLeft);

    QImage picture_;
    QImage image_;
    QImage screen_; // null while nothing is drawn on screen only
    QRect overlayArea_;
    bool autoRedraw_ = false;
    bool seeThrough_ = false;
    Scale scale_;
    QPointF cursor_; // in pixels, so that changing the scale keeps it in place
    QFont font_;
    double fontSize_ = 0;
    qint32 foreColor_ = qint32(0x80000012); // button text
    qint32 backColor_ = qint32(0x8000000F); // button face
    Fill fillStyle_ = Fill::Transparent;
    qint32 fillColor_ = 0;
    int drawWidth_ = 1;
    PrintedLine::Direction printDirection_ = PrintedLine::Direction::Across;
    TextLayer printed_;
    // Where a Print must start to continue the last line printed downwards.
    std::optional<QPoint> downContinuesAt_;
};
