#include "editor/picturestamp.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "bookstore/filedialogs.h"
#include "bookstore/booksession.h"
#include "editor/floatingpicture.h"
#include "editor/resizehandle.h"
#include "platform/imagefiles.h"
#include "platform/pagewrite.h"
#include "platform/picturebox.h"

namespace {

constexpr double kHandleSize = 90; // twips

// Whole twips as the original rounds them: halves to the even neighbour.
qint16 whole(double value)
{
    return qint16(std::nearbyint(value));
}

// How each handle resizes the picture: which edges it carries.
struct HandleRole {
    bool left, top, right, bottom;
};
constexpr HandleRole kRoles[] = {
    {true, true, false, false},  // Picture1 top-left
    {false, true, false, false}, // Picture2 top-middle
    {false, true, true, false},  // Picture3 top-right
    {true, false, false, true},  // Picture4 bottom-left
    {false, false, false, true}, // Picture5 bottom-middle
    {false, false, true, true},  // Picture6 bottom-right
    {true, false, false, false}, // Picture7 middle-left
    {false, false, true, false}, // Picture8 middle-right
};

} // namespace

PictureStamp::PictureStamp(PictureBox& picture10, QPushButton& command4, QLineEdit& text2, bool& mouseHeld)
    : picture10_(picture10), command4_(command4), text2_(text2), MouseHeld(mouseHeld)
{
    picture9_ = new FloatingPicture(&picture10);
    picture9_->setObjectName(QStringLiteral("Picture9"));
    picture9_->Move(0, 0, 1215, 855);
    QObject::connect(picture9_, &TwipControl::mousePressed,
                     [this](Qt::MouseButton, QPointF at) { Picture9_MouseDown(at); });
    QObject::connect(picture9_, &TwipControl::mouseMoved,
                     [this](Qt::MouseButtons, QPointF at) { Picture9_MouseMove(at); });
    QObject::connect(picture9_, &TwipControl::mouseReleased, [this] { PictureDragging = 0; });
    QObject::connect(picture9_, &TwipControl::doubleClicked, [this] { Picture9_DblClick(); });
    QObject::connect(picture9_, &TwipControl::resized, [this] { Picture9_Resize(); });

    const qint32 menuText = qint32(0x80000007);
    const qint32 windowFrame = qint32(0x80000006);
    const qint32 windowText = qint32(0x80000008);
    const qint32 colours[] = {menuText,   windowText, windowText, windowText,
                              windowText, menuText,   windowFrame, menuText};
    for (int number = 1; number <= 8; ++number) {
        auto* handle = new ResizeHandle(colours[number - 1], &picture10);
        handle->setObjectName(QStringLiteral("Picture%1").arg(number));
        handle->Move(0, 0, kHandleSize, kHandleSize);
        QObject::connect(handle, &TwipControl::mousePressed,
                         [this](Qt::MouseButton button, QPointF at) { Handle_MouseDown(button, at); });
        QObject::connect(handle, &TwipControl::mouseMoved,
                         [this, number](Qt::MouseButtons, QPointF at) { Handle_MouseMove(number, at); });
        QObject::connect(handle, &TwipControl::mouseReleased, [this] { MouseHeld = false; });
        handles_.append(handle);
    }
    showAll(false);
}

void PictureStamp::showAll(bool show)
{
    picture9_->setVisible(show);
    for (ResizeHandle* handle : std::as_const(handles_))
        handle->setVisible(show);
    // The handles lie over the picture.
    for (ResizeHandle* handle : std::as_const(handles_))
        handle->raise();
}

bool PictureStamp::drawPicture()
{
    Surface& box = picture9_->surface();
    box.setAutoRedraw(true);
    QImage picture;
    if (text2_.text().isEmpty() || !LoadPicture(text2_.text(), picture) || picture.isNull())
        return false;
    box.PaintPicture(picture, 0, 0, box.ScaleWidth(), box.ScaleHeight());
    return true;
}

void PictureStamp::Command3_Click()
{
    text2_.setText(Dialogs().OpenPictureDialog(picture10_.window()));
    if (drawPicture()) {
        command4_.setEnabled(true);
        showAll(true);
        PlaceHandles();
    }
    if (text2_.text().isEmpty())
        command4_.setEnabled(false);
}

void PictureStamp::Command4_Click()
{
    if (!drawPicture())
        return;
    if (picture9_->isHidden()) {
        showAll(true);
        PlaceHandles();
        return;
    }
    showAll(false);
    Surface& page = picture10_.surface();
    page.setAutoRedraw(true);
    page.PaintPicture(picture9_->surface().Image(), picture9_->Left(), picture9_->Top(),
                      picture9_->Width(), picture9_->Height());
    const QString path = Book().pagePath(Book().currentPage());
    if (!WritePageImage(page, path))
        return;
    QImage written;
    if (LoadPicture(path, written))
        page.setPicture(written);
}

void PictureStamp::PlaceHandles(int keep)
{
    const double l = picture9_->Left();
    const double t = picture9_->Top();
    const double w = picture9_->Width();
    const double h = picture9_->Height();
    auto place = [&](int number, double left, double top) {
        if (number != keep)
            handles_[number - 1]->Move(float(left), float(top));
    };
    auto at = [this](int number) { return handles_[number - 1]; };
    place(1, l, t);
    place(2, l + (w - at(2)->Width()) / 2, t);
    place(3, l + w - at(3)->Width(), t);
    place(4, l, t + h - at(4)->Height());
    place(5, at(2)->Left(), at(4)->Top());
    place(6, at(3)->Left(), at(4)->Top());
    place(7, l, t + (h - at(7)->Height()) / 2);
    place(8, at(6)->Left(), at(7)->Top());
}

void PictureStamp::Picture9_MouseDown(QPointF position)
{
    PictureDragging = 1;
    PicturePressX = position.x();
    PicturePressY = position.y();
}

void PictureStamp::Picture9_MouseMove(QPointF position)
{
    if (PictureDragging != 1)
        return;
    picture9_->Move(picture9_->Left() + (position.x() - PicturePressX),
                    picture9_->Top() + (position.y() - PicturePressY));
    for (ResizeHandle* handle : std::as_const(handles_))
        handle->hide();
}

void PictureStamp::Picture9_DblClick()
{
    PlaceHandles();
    for (ResizeHandle* handle : std::as_const(handles_))
        handle->show();
}

void PictureStamp::Picture9_Resize()
{
    picture9_->surface().Cls();
    drawPicture();
}

void PictureStamp::Handle_MouseDown(Qt::MouseButton button, QPointF position)
{
    if (button != Qt::LeftButton)
        return;
    MouseHeld = true;
    HandlePressX = whole(position.x());
    HandlePressY = whole(position.y());
}

void PictureStamp::Handle_MouseMove(int number, QPointF position)
{
    if (!MouseHeld)
        return;
    const HandleRole role = kRoles[number - 1];
    ResizeHandle* handle = handles_[number - 1];
    const double dx = position.x() - HandlePressX;
    const double dy = position.y() - HandlePressY;
    HandleNewLeft = whole(handle->Left() + dx);
    HandleNewTop = whole(handle->Top() + dy);
    const bool horizontal = role.left || role.right;
    const bool vertical = role.top || role.bottom;
    handle->Move(horizontal ? HandleNewLeft : handle->Left(), vertical ? HandleNewTop : handle->Top());

    double left = picture9_->Left();
    double top = picture9_->Top();
    double width = picture9_->Width();
    double height = picture9_->Height();
    // Past the opposite edge the size stops at 0 and that edge stays put.
    if (role.left) {
        left = std::min<double>(HandleNewLeft, left + width);
        width = std::max(0.0, width - dx);
    }
    if (role.right)
        width = std::max(0.0, width + dx);
    if (role.top) {
        top = std::min<double>(HandleNewTop, top + height);
        height = std::max(0.0, height - dy);
    }
    if (role.bottom)
        height = std::max(0.0, height + dy);
    picture9_->Move(left, top, width, height);
    PlaceHandles(number);
}
