#include "editor/floatingpicture.h"

#include <QPainter>

FloatingPicture::FloatingPicture(QWidget* parent) : TwipControl(parent)
{
    makeSurface();
    connect(this, &TwipControl::resized, this, &FloatingPicture::makeSurface);
}

void FloatingPicture::makeSurface()
{
    // A box of no width still needs a pixel to draw on; it is not shown.
    surface_ = std::make_unique<Surface>(size().expandedTo(QSize(1, 1)));
    // Transparent parts of a picture show the page beneath, on screen and in the stamp.
    surface_->setSeeThrough(true);
    connect(surface_.get(), &Surface::changed, this, qOverload<>(&QWidget::update));
    update();
}

void FloatingPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, surface_->shownImage());
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
