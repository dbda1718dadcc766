/*
 * Builds the red floating panel of PanelScroll::kBoxCount line boxes where text is edited and then
 * printed on the page. Import wraps a text file at values_.wrapWidth into scroll_, which holds the
 * lines and the scroll position. The boxes show the lines that start at scroll_.firstShownLine.
 * The arrow labels and the thumb each ask scroll_ to move, and only when it reports a move are the
 * thumb placed and the boxes refilled. Stamping draws the box texts onto the page view's surface,
 * writes the page through book_ and emits pageStamped. values_ is shared, so its print size may
 * change while the panel is hidden.
 */
#include "editor/multilinepanel.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "bookstore/booksession.h"
#include "bookstore/filedialogs.h"
#include "bookstore/textfiles.h"
#include "colour/colourchoice.h"
#include "editor/panelstamp.h"
#include "editor/panelvalues.h"
#include "editor/textplace.h"
#include "platform/surface.h"
#include "typeset/textwrap.h"
#include "widgets/appwindows.h"
#include "widgets/clickablelabel.h"
#include "widgets/controlplacement.h"
#include "widgets/dropdowncombo.h"
#include "widgets/picturebox.h"

namespace {

// Red, toned down so the white boxes read calmly on it.
const QColor kPanelRed(0xB0, 0x3A, 0x2E);
// Left edge of the thumb in twips; as the text scrolls, placeThumb changes only its top.
constexpr int kThumbLeft = 2930;

// The thumb: a small raised knob.
QImage thumbPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(kPanelRed);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x5A, 0x1C, 0x15));
    painter.setBrush(QColor(0xFB, 0xF8, 0xF1));
    // The half-pixel inset keeps the one-pixel antialiased border wholly inside the image, so no
    // edge of the knob is cut off.
    painter.drawRoundedRect(QRectF(picture.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    return picture;
}

// A scroll label: one arrow for a line, two for a page of eleven lines. The boxes cover
// the labels' inner halves, so the arrows keep to the outer edge.
template <typename Label>
Label* addArrow(QWidget* parent, const char* name, bool up, int arrows, QRect place)
{
    QPixmap picture(place.size());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFB, 0xF8, 0xF1));
    const double width = 6, height = 5;
    const bool atRight = place.left() > 0;
    // Labels at the panel's left edge draw their arrows from x = 1, and the others end flush
    // right: a label 17 pixels wide with two arrows starts them at 17 − 2 × 7 = 3, so they sit at
    // x 3 and 10.
    const double left = atRight ? place.width() - arrows * (width + 1) : 1;
    const double top = (place.height() - height) / 2.0;
    for (int i = 0; i < arrows; ++i) {
        const double x = left + i * (width + 1);
        // Up arrows put the tip at the top and down arrows at the bottom; each triangle is 6 wide
        // and 5 high and is centred vertically.
        const double tipY = up ? top : top + height;
        const double baseY = up ? top + height : top;
        const QPointF triangle[] = {{x, baseY}, {x + width / 2, tipY}, {x + width, baseY}};
        painter.drawPolygon(triangle, 3);
    }
    painter.end();

    // Label is a template parameter so the page-up arrow can be a plain QLabel handled by the
    // event filter, while the other arrows are ClickableLabel.
    auto* label = new Label(QString(), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setPixmap(picture);
    return label;
}

} // namespace

MultiLinePanel::MultiLinePanel(PanelValues& values, PictureBox& pageView, BookSession& book, ColourChoice& colours,
                               AppWindows& windows, QWidget* parent)
    : FloatingPanel(QStringLiteral("Frame1"), QRect(720, 600, 3135, 4935), kPanelRed, parent),
      values_(values), pageView_(pageView), book_(book), colours_(colours)
{
    // Box i starts 360 twips below box i−1 but is 375 high, so neighbours overlap by 15 twips;
    // boxes_ keeps them top to bottom, the order in which stamping collects them.
    for (int i = 0; i < PanelScroll::kBoxCount; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text4(%1)").arg(i));
        box->setGeometry(TwipsRect(120, 360 * i, 2775, 375));
        boxes_.append(box);
    }

    fontList_ = new DropDownCombo(QStringLiteral("Combo1"), this);
    fontList_->setGeometry(TwipsRect(120, 4080, 855, 300));
    fontList_->setEditText(QStringLiteral("宋体"));
    connect(fontList_, &QComboBox::activated, this, &MultiLinePanel::fontChosen);
    sizeList_ = new DropDownCombo(QStringLiteral("Combo2"), this);
    sizeList_->setGeometry(TwipsRect(1080, 4080, 855, 300));
    connect(sizeList_, &QComboBox::activated, this, &MultiLinePanel::sizeChosen);

    swatch_ = new ClickableLabel(QString(), this);
    swatch_->setObjectName(QStringLiteral("Label9"));
    swatch_->setGeometry(TwipsRect(2040, 4080, 855, 315));
    // The swatch only opens the picker; its colour comes back through textColourChanged below,
    // with swatch_ as the context so that connection ends with the swatch.
    connect(swatch_, &ClickableLabel::clicked, this, [&windows] { windows.openTextColourPicker(false); });
    connect(&colours_, &ColourChoice::textColourChanged, swatch_,
            [this](qint32 colour) { showTextColour(colour); });

    connect(addButton("Command32", tr("打开"), TwipsRect(120, 4560, 495, 280)), &QPushButton::clicked,
            this, &MultiLinePanel::importText);
    connect(addButton("Command31", tr("印字"), TwipsRect(720, 4560, 615, 280)), &QPushButton::clicked,
            this, &MultiLinePanel::stampLines);
    connect(addButton("Command18", tr("清除"), TwipsRect(1440, 4560, 615, 280)), &QPushButton::clicked,
            this, &MultiLinePanel::clearBoxes);
    connect(addButton("Command8", tr("退出"), TwipsRect(2160, 4560, 735, 280)), &QPushButton::clicked,
            this, &QWidget::hide);

    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    // One pixel wide, the line runs from 120 to 3840 twips down the right side; the thumb,
    // spanning 2930 to 3115, lies over it.
    line1->setGeometry(TwipsRect(3000, 120, kTwipsPerPixel, 3840 - 120));
    line1->setStyleSheet(QStringLiteral("background-color: #5A1C15;"));

    thumb_ = new PictureBox(TwipsRect(0, 0, 185, 185).size(), this);
    thumb_->setObjectName(QStringLiteral("Picture11"));
    thumb_->surface().setBackgroundPicture(thumbPicture(thumb_->size()));
    // Placed at once from scroll_, so the thumb starts where the scroll position says.
    placeThumb();
    // Mouse positions arrive in pixels within the thumb and are turned into twips, the unit that
    // scroll_ and thumbPressY_ use.
    connect(thumb_, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) { pressThumb(PixelsToTwipsPoint(at)); });
    connect(thumb_, &PictureBox::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF at) { dragThumb(PixelsToTwipsPoint(at)); });
    connect(thumb_, &PictureBox::mouseReleased, this, &MultiLinePanel::releaseThumb);

    // Line arrows sit at the left edge and page arrows at the right, and that position decides
    // which side addArrow draws them on.
    auto* lineUp = addArrow<ClickableLabel>(this, "Label15", true, 1, TwipsRect(0, 0, 255, 135));
    auto* lineDown = addArrow<ClickableLabel>(this, "Label16", false, 1, TwipsRect(0, 3840, 255, 135));
    pageUp_ = addArrow<QLabel>(this, "Label1", true, 2, TwipsRect(2880, 0, 255, 135));
    auto* pageDown = addArrow<ClickableLabel>(this, "Label2", false, 2, TwipsRect(2880, 3840, 255, 135));
    connect(lineUp, &ClickableLabel::clicked, this, [this] { scrolled(scroll_.lineUp()); });
    connect(lineDown, &ClickableLabel::clicked, this, [this] { scrolled(scroll_.lineDown()); });
    connect(pageDown, &ClickableLabel::clicked, this, [this] { scrolled(scroll_.pageDown()); });
    // The page-up label acts on the press itself.
    pageUp_->installEventFilter(this);
}

void MultiLinePanel::showTextColour(qint32 colour)
{
    showSwatch(*swatch_, colour);
}

bool MultiLinePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The press is consumed so the label does nothing more with it; every other event goes on to
    // FloatingPanel.
    if (watched == pageUp_ && event->type() == QEvent::MouseButtonPress) {
        scrolled(scroll_.pageUp());
        return true;
    }
    return FloatingPanel::eventFilter(watched, event);
}

void MultiLinePanel::importText()
{
    const QString path = Dialogs().OpenTextDialog(window());
    // load returns how many wrapped lines it left out, which the message below reports against
    // PanelScroll::kMaxLines.
    const qsizetype left = scroll_.load(WrapParagraphs(FileContent(path), values_.wrapWidth));
    // A newly imported text always shows from its first line.
    showBoxes(scroll_.boxesFrom(0));
    // The wrapped text always ends with an empty line, so there is always a line to show.
    show();
    if (left > 0) {
        tell(tr("文本太长：只载入了前 %1 行，其余 %2 行没有载入。")
                 .arg(PanelScroll::kMaxLines)
                 .arg(left));
    }
}

void MultiLinePanel::stampLines()
{
    // Every box is collected in box order, empty ones included.
    QStringList lines;
    for (const QLineEdit* box : std::as_const(boxes_))
        lines.append(box->text());
    // The font is the list's current text at the shared print size, in the current text colour.
    const StampFont font{fontList_->currentText(), values_.printFontSize, colours_.textColour()};
    // The first line prints where its box shows it.
    StampLines(pageView_.surface(), TextCornerOnPage(*boxes_.first(), pageView_), font, lines);
    const Status written = WriteStampedPage(pageView_.surface(), book_);
    // pageStamped is emitted whether or not the write succeeded, because the page view has already
    // been drawn on.
    emit pageStamped();
    // A page that could not be written keeps the panel open with its lines.
    if (!written) {
        tell(written.message());
        return;
    }
    hide();
}

void MultiLinePanel::clearBoxes()
{
    for (QLineEdit* box : std::as_const(boxes_))
        box->clear();
}

void MultiLinePanel::fontChosen()
{
    // A new font sends the thumb to the top and restyles the boxes; their texts are left as they
    // are.
    scroll_.thumbToTop();
    placeThumb();
    showPrintFont();
}

void MultiLinePanel::sizeChosen(int index)
{
    // One chosen size sets both the wrap width for the next import and the print size; text that
    // is already loaded is not wrapped again. An item that is not a number gives 0 from toShort.
    const qint16 size = sizeList_->itemText(index).toShort();
    values_.wrapWidth = size;
    values_.printFontSize = size;
    showPrintFont();
}

void MultiLinePanel::showEvent(QShowEvent* event)
{
    FloatingPanel::showEvent(event);
    // The single-line panel may have changed the print size meanwhile.
    showPrintFont();
}

void MultiLinePanel::showPrintFont()
{
    const QFont font = SurfaceFont(fontList_->currentText(), values_.printFontSize);
    for (QLineEdit* box : std::as_const(boxes_))
        box->setFont(font);
}

void MultiLinePanel::pressThumb(QPointF position)
{
    thumbDragging_ = true;
    // The grab point, in twips within the thumb, from which later moves are measured.
    thumbPressY_ = position.y();
}

void MultiLinePanel::dragThumb(QPointF position)
{
    // The thumb moves under the cursor, so the grab point keeps a fixed offset: grabbed at 90
    // twips and now at 150 within the thumb, scroll_ is asked to move 60 twips, and only a real
    // move refills the boxes.
    if (thumbDragging_ && scroll_.dragThumb(position.y() - thumbPressY_)) {
        placeThumb();
        refillBoxes();
    }
}

void MultiLinePanel::releaseThumb()
{
    // Ends the drag; mouse moves after this no longer scroll.
    thumbDragging_ = false;
}

void MultiLinePanel::showBoxes(const QStringList& texts)
{
    for (int i = 0; i < PanelScroll::kBoxCount; ++i) {
        // texts needs at least kBoxCount entries, because each box reads the entry at its own
        // index.
        boxes_[i]->setText(texts[i]);
        boxes_[i]->home(false); // a long line shows its beginning, where printing starts
    }
}

void MultiLinePanel::refillBoxes()
{
    showBoxes(scroll_.boxesFrom(scroll_.firstShownLine()));
}

void MultiLinePanel::scrolled(bool moved)
{
    // A scroll that did not move leaves the thumb and the boxes untouched.
    if (!moved)
        return;
    placeThumb();
    refillBoxes();
}

void MultiLinePanel::placeThumb()
{
    // thumbTop is in twips; dividing it by kTwipsPerPixel and rounding gives the thumb's pixel
    // row, while its column stays at kThumbLeft.
    thumb_->move(TwipsToPixels(kThumbLeft), qRound(scroll_.thumbTop() / kTwipsPerPixel));
}
