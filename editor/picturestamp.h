#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include "platform/status.h"

class BookSession;
class FloatingPicture;
class PictureBox;
class QPushButton;
class ResizeHandle;

// Picture stamping in the page editor: "调入图片" loads a picture into the floating picture
// Picture9 over the page view, its eight handles Picture1 … Picture8 resize it, dragging
// moves it, and "印图" stamps it into the current page or brings it back.
class PictureStamp {
public:
    // The floating picture and its handles become children of the page view, hidden. Stamps go
    // into the book's current page. mouseHeld is the editor's flag, shared with the drawing tools.
    PictureStamp(PictureBox& view, QPushButton& stampButton, const BookSession& book, bool& mouseHeld);

    // "调入图片": the picture chosen in the open dialog over the floating picture.
    void loadPicture();
    // The same for a picture file given otherwise, such as one dropped on the page view.
    void loadPictureFrom(const QString& path);
    // "印图": shows a hidden floating picture, else stamps it into the page.
    void stampOrShow();
    // The picture file the floating picture shows; the publish command points it elsewhere.
    void setPicturePath(const QString& path) { picturePath_ = path; }

private:
    // Puts the eight handles on the floating picture's corners and edge middles; the handle
    // numbered keep stays where it is.
    void placeHandles(int keep = 0);
    void pressPicture(QPointF position);
    void dragPicture(QPointF position);
    void showHandles();
    void pictureResized();
    void pressHandle(Qt::MouseButton button, QPointF position);
    void dragHandle(int number, QPointF position);
    // Redraws the picture file stretched over the floating picture alone; fails, leaving the
    // floating picture as it was, when the file cannot be read.
    Status drawPicture();
    void showAll(bool show);

    PictureBox& view_;
    QPushButton& stampButton_;
    const BookSession& book_;
    bool& mouseHeld_;
    QString picturePath_;
    FloatingPicture* picture_;
    QList<ResizeHandle*> handles_; // Picture1 … Picture8
    bool draggingPicture_ = false;
    double picturePressX_ = 0;
    double picturePressY_ = 0;
    qint16 handlePressX_ = 0;
    qint16 handlePressY_ = 0;
};
