/*
 * Lets the user load a picture file into a floating picture over the page view, move it by
 * dragging, resize it with eight handles, and stamp it into the page image, which is then written
 * to the current page's file. The constructor creates the floating picture and its handles as
 * hidden children of the view and connects their twip-based mouse signals to the press and drag
 * methods. drawPicture redraws the file stretched over the floating picture, and both
 * loadPictureFrom and stampOrShow call it before they show or stamp anything. Handle drags use the
 * editor's shared mouseHeld flag, while moving the picture itself uses draggingPicture_.
 * placeHandles recomputes where the handles go from the picture's geometry after each show and
 * each handle drag.
 */
#include "editor/picturestamp.h"

#include <QCoreApplication>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "bookstore/booksession.h"
#include "bookstore/filedialogs.h"
#include "editor/floatingpicture.h"
#include "editor/resizehandle.h"
#include "platform/colourvalue.h"
#include "platform/imagefiles.h"
#include "platform/pagewrite.h"
#include "platform/services.h"
#include "widgets/controlplacement.h"
#include "widgets/picturebox.h"

namespace {

constexpr double kHandleSize = 90; // twips

// Whole twips with halves rounded to the even neighbour.
qint16 whole(double value)
{
    // The default rounding mode gives examples such as 12.5 becoming 12 and 13.5 becoming 14.
    return qint16(std::nearbyint(value));
}

// How each handle resizes the picture: which edges it carries.
struct HandleRole {
    bool left, top, right, bottom;
};
// Indexed by handle number minus one. Corner handles carry two edges and middle handles carry one,
// so Picture2 moves only the top edge and moves only vertically.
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

PictureStamp::PictureStamp(PictureBox& view, QPushButton& stampButton, const BookSession& book, bool& mouseHeld)
    : view_(view), stampButton_(stampButton), book_(book), mouseHeld_(mouseHeld)
{
    // The view is the Qt parent, so the view deletes the floating picture and its handles.
    picture_ = new FloatingPicture(&view);
    picture_->setObjectName(QStringLiteral("Picture9"));
    // This first Move changes the size from 0 and so emits resized, but that signal is connected
    // only further down, so no redraw happens yet.
    picture_->Move(0, 0, 1215, 855);
    QObject::connect(picture_, &TwipControl::mousePressed,
                     [this](Qt::MouseButton, QPointF at) { pressPicture(at); });
    QObject::connect(picture_, &TwipControl::mouseMoved,
                     [this](Qt::MouseButtons, QPointF at) { dragPicture(at); });
    // Releasing ends only the picture drag; handle drags clear the shared mouseHeld flag instead.
    QObject::connect(picture_, &TwipControl::mouseReleased, [this] { draggingPicture_ = false; });
    // A double-click brings back the handles that a picture drag hid.
    QObject::connect(picture_, &TwipControl::doubleClicked, [this] { showHandles(); });
    // Every size change, such as one from a handle drag, redraws the picture file stretched to the
    // new size.
    QObject::connect(picture_, &TwipControl::resized, [this] { pictureResized(); });

    const qint32 menuText = SystemColourValue(SystemColour::MenuText);
    const qint32 windowFrame = SystemColourValue(SystemColour::WindowFrame);
    const qint32 windowText = SystemColourValue(SystemColour::WindowText);
    // Indexed by handle number minus one, so Picture1 gets the menu text colour and Picture7 the
    // window frame colour.
    const qint32 colours[] = {menuText,   windowText, windowText, windowText,
                              windowText, menuText,   windowFrame, menuText};
    // Numbering from 1 matches the object names, and kRoles and handles_ are read at number − 1.
    for (int number = 1; number <= 8; ++number) {
        auto* handle = new ResizeHandle(colours[number - 1], &view);
        handle->setObjectName(QStringLiteral("Picture%1").arg(number));
        // Only the size is set here; placeHandles positions the handles once the picture is shown.
        handle->Move(0, 0, kHandleSize, kHandleSize);
        QObject::connect(handle, &TwipControl::mousePressed,
                         [this](Qt::MouseButton button, QPointF at) { pressHandle(button, at); });
        QObject::connect(handle, &TwipControl::mouseMoved,
                         [this, number](Qt::MouseButtons, QPointF at) { dragHandle(number, at); });
        QObject::connect(handle, &TwipControl::mouseReleased, [this] { mouseHeld_ = false; });
        handles_.append(handle);
    }
    // Nothing shows until a picture has been drawn.
    showAll(false);
}

void PictureStamp::showAll(bool show)
{
    picture_->setVisible(show);
    for (ResizeHandle* handle : std::as_const(handles_))
        handle->setVisible(show);
    // The handles lie over the picture.
    for (ResizeHandle* handle : std::as_const(handles_))
        handle->raise();
}

Status PictureStamp::drawPicture()
{
    Surface& box = picture_->surface();
    box.setPersistent(true);
    QImage picture;
    // An empty path fails with an empty message, which loadPictureFrom treats as nothing to
    // report.
    if (picturePath_.isEmpty())
        return Status::Error(QString());
    // Every failing return comes before clear, so a failed load leaves the previously drawn
    // picture in place.
    if (Status s = LoadPicture(picturePath_, picture, box.size()); !s)
        return s;
    if (picture.isNull())
        return Status::Error(QCoreApplication::translate("PageEditor", "不能读取图像：%1").arg(picturePath_));
    // Nothing of an earlier picture may show through this one's transparent parts.
    box.clear();
    // The picture is stretched over the whole box, whatever its aspect ratio.
    box.drawImage(QRect(QPoint(0, 0), box.size()), picture);
    return Status::Ok();
}

void PictureStamp::loadPicture()
{
    // If the dialog yields an empty path, loadPictureFrom clears the picture path and disables the
    // stamp button.
    loadPictureFrom(Dialogs().OpenPictureDialog(view_.window()));
}

void PictureStamp::loadPictureFrom(const QString& path)
{
    // The new path is kept even when it cannot be drawn, and later stamps try this path again.
    picturePath_ = path;
    if (const Status drawn = drawPicture()) {
        stampButton_.setEnabled(true);
        showAll(true);
        // The handles are placed only after showing, around the picture's current place and size.
        placeHandles();
    } else if (!picturePath_.isEmpty()) {
        Services::messages().showMessage(view_.window(), drawn.message());
    }
    // Only an empty path disables the button; an unreadable file leaves the button as it was.
    if (picturePath_.isEmpty())
        stampButton_.setEnabled(false);
}

void PictureStamp::stampOrShow()
{
    // The picture is redrawn from the file first; if that fails, nothing happens and the floating
    // picture stays where it is.
    if (!drawPicture())
        return;
    // A press while the picture is hidden only shows it again; the next press stamps it.
    if (picture_->isHidden()) {
        showAll(true);
        placeHandles();
        return;
    }
    showAll(false);
    Surface& page = view_.surface();
    page.setPersistent(true);
    // The twip geometry is converted to the view's pixels, so the stamp lands exactly under where
    // the floating picture sat.
    page.drawImage(TwipsToPixelRect(QRectF(picture_->Left(), picture_->Top(), picture_->Width(), picture_->Height())),
                   picture_->surface().image());
    book_.pages().writePage(page, book_.currentPage());
}

void PictureStamp::placeHandles(int keep)
{
    // Example with the picture at (0,0), size 1215×855, and 90-twip handles: Picture2's left is
    // (1215−90)/2 = 562.5, Picture3's left is 1125, Picture4's top is 765 and Picture7's top is
    // 382.5.
    const double l = picture_->Left();
    const double t = picture_->Top();
    const double w = picture_->Width();
    const double h = picture_->Height();
    // The kept handle is skipped so the handle being dragged stays under the mouse instead of
    // snapping back to its computed place.
    auto place = [&](int number, double left, double top) {
        if (number != keep)
            handles_[number - 1]->Move(float(left), float(top));
    };
    auto at = [this](int number) { return handles_[number - 1]; };
    place(1, l, t);
    place(2, l + (w - at(2)->Width()) / 2, t);
    place(3, l + w - at(3)->Width(), t);
    place(4, l, t + h - at(4)->Height());
    // Handles 5, 6 and 8 read the handles already placed, so the order of these calls matters;
    // when keep is one of those handles, its dragged position is used.
    place(5, at(2)->Left(), at(4)->Top());
    place(6, at(3)->Left(), at(4)->Top());
    place(7, l, t + (h - at(7)->Height()) / 2);
    place(8, at(6)->Left(), at(7)->Top());
}

void PictureStamp::pressPicture(QPointF position)
{
    draggingPicture_ = true;
    // The press point is in the picture's own coordinates, and dragPicture measures moves against
    // this same point.
    picturePressX_ = position.x();
    picturePressY_ = position.y();
}

void PictureStamp::dragPicture(QPointF position)
{
    if (!draggingPicture_)
        return;
    // Mouse positions are relative to the control, which itself moves. So if the press was at
    // (100,50) and a move arrives at (130,50), the picture shifts 30 twips right and the same spot
    // is again at (100,50).
    picture_->Move(picture_->Left() + (position.x() - picturePressX_),
                    picture_->Top() + (position.y() - picturePressY_));
    // The handles hide during a move instead of following the picture; a double-click places them
    // and shows them again.
    for (ResizeHandle* handle : std::as_const(handles_))
        handle->hide();
}

void PictureStamp::showHandles()
{
    placeHandles();
    for (ResizeHandle* handle : std::as_const(handles_))
        handle->show();
}

void PictureStamp::pictureResized()
{
    // If drawPicture then fails, the box stays blank at its new size.
    picture_->surface().clear();
    drawPicture();
}

void PictureStamp::pressHandle(Qt::MouseButton button, QPointF position)
{
    // Only the left button starts a handle drag; other buttons leave mouseHeld unchanged.
    if (button != Qt::LeftButton)
        return;
    mouseHeld_ = true;
    handlePressX_ = whole(position.x());
    handlePressY_ = whole(position.y());
}

void PictureStamp::dragHandle(int number, QPointF position)
{
    // The flag is shared, so a release handled by ShapeDrawing also ends a handle drag.
    if (!mouseHeld_)
        return;
    const HandleRole role = kRoles[number - 1];
    ResizeHandle* handle = handles_[number - 1];
    // The handle moves with the drag, so, as in dragPicture, dx and dy are the steps since the
    // press point.
    const double dx = position.x() - handlePressX_;
    const double dy = position.y() - handlePressY_;
    // For example, a handle at left 100 with dx 12.5 gets newLeft 112.
    const qint16 newLeft = whole(handle->Left() + dx);
    const qint16 newTop = whole(handle->Top() + dy);
    const bool horizontal = role.left || role.right;
    const bool vertical = role.top || role.bottom;
    // A handle moves only along the axes of its edges, so middle handles slide along one axis
    // only.
    handle->Move(horizontal ? newLeft : handle->Left(), vertical ? newTop : handle->Top());

    double left = picture_->Left();
    double top = picture_->Top();
    double width = picture_->Width();
    double height = picture_->Height();
    // Past the opposite edge the size stops at 0 and that edge stays put.
    if (role.left) {
        // Example: left 1000, width 500, and the handle dragged to 1600 with dx 600 give left =
        // min(1600, 1500) = 1500 and width = max(0, −100) = 0.
        left = std::min<double>(newLeft, left + width);
        width = std::max(0.0, width - dx);
    }
    if (role.right)
        width = std::max(0.0, width + dx);
    if (role.top) {
        top = std::min<double>(newTop, top + height);
        height = std::max(0.0, height - dy);
    }
    if (role.bottom)
        height = std::max(0.0, height + dy);
    // Move emits resized only when the size changed, and that signal redraws the picture.
    picture_->Move(left, top, width, height);
    placeHandles(number);
}
