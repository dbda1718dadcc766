#pragma once

#include <QList>
#include <QPointF>

class FloatingPicture;
class PictureBox;
class QLineEdit;
class QPushButton;
class ResizeHandle;

// Picture stamping in the page editor: "调入图片" loads a picture into the floating picture
// Picture9 over the page view, its eight handles Picture1 … Picture8 resize it, dragging
// moves it, and "印图" stamps it into the current page or brings it back.
class PictureStamp {
public:
    // The floating picture and its handles become children of the page view, hidden.
    // mouseHeld is the editor's flag, shared with the drawing tools.
    PictureStamp(PictureBox& picture10, QPushButton& command4, QLineEdit& text2, bool& mouseHeld);

    FloatingPicture& Picture9() { return *picture9_; }
    ResizeHandle& handle(int number) { return *handles_[number - 1]; }

    void Command3_Click();
    void Command4_Click();
    // Puts the eight handles on the floating picture's corners and edge middles; the handle
    // numbered keep stays where it is.
    void PlaceHandles(int keep = 0);

private:
    void Picture9_MouseDown(QPointF position);
    void Picture9_MouseMove(QPointF position);
    void Picture9_DblClick();
    void Picture9_Resize();
    void Handle_MouseDown(Qt::MouseButton button, QPointF position);
    void Handle_MouseMove(int number, QPointF position);
    // Redraws the picture of Text2 stretched over the floating picture; false when it
    // cannot be read.
    bool drawPicture();
    void showAll(bool show);

    PictureBox& picture10_;
    QPushButton& command4_;
    QLineEdit& text2_;
    bool& MouseHeld;
    FloatingPicture* picture9_;
    QList<ResizeHandle*> handles_; // Picture1 … Picture8
    qint16 PictureDragging = 0;
    double PicturePressX = 0;
    double PicturePressY = 0;
    qint16 HandlePressX = 0;
    qint16 HandlePressY = 0;
    qint16 HandleNewLeft = 0;
    qint16 HandleNewTop = 0;
};
