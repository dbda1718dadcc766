/*
 * Builds the floating multi-line panel and wires its commands to a PanelScroll that holds the
 * loaded lines. Opening a file wraps its text at the shared wrap width and loads it into scroll_.
 * Every scroll command or thumb drag moves scroll_'s first shown line, and placeThumb and
 * RefillBoxes then bring the thumb and the boxes in line with it. Printing stamps the boxes' texts
 * onto the shared page view and writes the page. The size combo sets both the wrap width and the
 * print size in the shared PanelValues.
 */
#include "typeset/multilinepanel.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "bookstore/filedialogs.h"
#include "bookstore/booksession.h"
#include "bookstore/textfiles.h"
#include "platform/picturebox.h"
#include "platform/twips.h"
#include "widgets/clickablelabel.h"
#include "widgets/dropdowncombo.h"
#include "typeset/panelstamp.h"
#include "typeset/panelvalues.h"
#include "typeset/textwrap.h"
#include "colour/colourchoice.h"
#include "platform/windowowner.h"

namespace {

// The original's red (&H000000FF&), toned down so the white boxes read calmly on it.
const QColor kPanelRed(0xB0, 0x3A, 0x2E);
// The thumb's fixed left edge in twips; with its width of 185 it straddles the divider line drawn
// at 3000.
constexpr int kThumbLeft = 2930;

// The thumb: a small raised knob.
QImage thumbPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    // Filled with the panel colour first, so the corners outside the rounded rectangle match the
    // panel.
    picture.fill(kPanelRed);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x5A, 0x1C, 0x15));
    painter.setBrush(QColor(0xFB, 0xF8, 0xF1));
    // Inset by half a pixel so the one-pixel antialiased outline lands on whole pixels instead of
    // being clipped at the edges.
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
    // Labels placed away from the left edge are the right-hand page arrows, so their arrows are
    // pushed to the right edge; two arrows take 2×(6+1)=14 pixels and start 14 in from it.
    const bool atRight = place.left() > 0;
    const double left = atRight ? place.width() - arrows * (width + 1) : 1;
    // Centred vertically: top is half of the height left after the 5-pixel arrow.
    const double top = (place.height() - height) / 2.0;
    for (int i = 0; i < arrows; ++i) {
        const double x = left + i * (width + 1);
        // An up arrow has its tip on top and its base below; a down arrow is the reverse.
        const double tipY = up ? top : top + height;
        const double baseY = up ? top + height : top;
        const QPointF triangle[] = {{x, baseY}, {x + width / 2, tipY}, {x + width, baseY}};
        painter.drawPolygon(triangle, 3);
    }
    painter.end();

    auto* label = new Label(QString(), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setPixmap(picture);
    return label;
}

} // namespace

MultiLinePanel::MultiLinePanel(PanelValues& values, Surface& pageView, QWidget* parent)
    : FloatingPanel(QStringLiteral("Frame1"), QRect(720, 600, 3135, 4935), kPanelRed, parent),
      values_(values), pageView_(pageView)
{
    // One line box per visible row, stacked 360 twips apart while each is 375 high, so neighbours
    // overlap by 15 twips.
    for (int i = 0; i < PanelScroll::kBoxCount; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text4(%1)").arg(i));
        box->setGeometry(TwipsRect(120, 360 * i, 2775, 375));
        Text4_.append(box);
    }

    combo1_ = new DropDownCombo(QStringLiteral("Combo1"), this);
    combo1_->setGeometry(TwipsRect(120, 4080, 855, 300));
    combo1_->setEditText(QStringLiteral("宋体"));
    // activated fires only on the user's choice, so setting the edit text above does not trigger
    // it.
    connect(combo1_, &QComboBox::activated, this, &MultiLinePanel::Combo1_Click);
    combo2_ = new DropDownCombo(QStringLiteral("Combo2"), this);
    combo2_->setGeometry(TwipsRect(1080, 4080, 855, 300));
    connect(combo2_, &QComboBox::activated, this, &MultiLinePanel::Combo2_Click);

    label9_ = new ClickableLabel(QString(), this);
    label9_->setObjectName(QStringLiteral("Label9"));
    label9_->setGeometry(TwipsRect(2040, 4080, 855, 315));
    // The swatch opens the text colour picker and follows every colour chosen there.
    connect(label9_, &ClickableLabel::clicked, this, [] {
        WindowOwner::window(QStringLiteral("frmColorPicker"))->show();
    });
    connect(&ColourChoice::instance(), &ColourChoice::textColourChanged, label9_,
            [this](qint32 color) { showTextColor(color); });

    connect(addButton("Command32", "打开", TwipsRect(120, 4560, 495, 280)), &QPushButton::clicked,
            this, &MultiLinePanel::Command32_Click);
    connect(addButton("Command31", "印字", TwipsRect(720, 4560, 615, 280)), &QPushButton::clicked,
            this, &MultiLinePanel::Command31_Click);
    connect(addButton("Command18", "清除", TwipsRect(1440, 4560, 615, 280)), &QPushButton::clicked,
            this, &MultiLinePanel::Command18_Click);
    connect(addButton("Command8", "退出", TwipsRect(2160, 4560, 735, 280)), &QPushButton::clicked,
            this, &QWidget::hide);

    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    // A one-pixel-wide divider running from 120 down to 3840, where the lower arrows begin.
    line1->setGeometry(TwipsRect(3000, 120, kTwipsPerPixel, 3840 - 120));
    line1->setStyleSheet(QStringLiteral("background-color: #5A1C15;"));

    // The thumb is sized from a 185-twip square, and its picture is drawn at the box's actual
    // pixel size.
    picture11_ = new PictureBox(TwipsRect(0, 0, 185, 185).size(), Surface::Scale::Twips, this);
    picture11_->setObjectName(QStringLiteral("Picture11"));
    picture11_->surface().setPicture(thumbPicture(picture11_->size()));
    // Placed once here so the thumb already sits at scroll_'s starting position before any file is
    // loaded.
    placeThumb();
    connect(picture11_, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) { Picture11_MouseDown(at); });
    connect(picture11_, &PictureBox::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF at) { Picture11_MouseMove(at); });
    connect(picture11_, &PictureBox::mouseReleased, this, &MultiLinePanel::Picture11_MouseUp);

    // The line arrows sit at x 0 and the page arrows at x 2880, which is what makes addArrow draw
    // the page arrows at the right edge.
    auto* label15 = addArrow<ClickableLabel>(this, "Label15", true, 1, TwipsRect(0, 0, 255, 135));
    auto* label16 = addArrow<ClickableLabel>(this, "Label16", false, 1, TwipsRect(0, 3840, 255, 135));
    // The page-up label is a plain QLabel, so it is driven through the event filter below rather
    // than by a clicked signal.
    label1_ = addArrow<QLabel>(this, "Label1", true, 2, TwipsRect(2880, 0, 255, 135));
    auto* label2 = addArrow<ClickableLabel>(this, "Label2", false, 2, TwipsRect(2880, 3840, 255, 135));
    connect(label15, &ClickableLabel::clicked, this, &MultiLinePanel::Label15_Click);
    connect(label16, &ClickableLabel::clicked, this, &MultiLinePanel::Label16_Click);
    connect(label2, &ClickableLabel::clicked, this, &MultiLinePanel::Label2_Click);
    // The page-up label acts on the press itself.
    label1_->installEventFilter(this);
}

void MultiLinePanel::showTextColor(qint32 color)
{
    showSwatch(*label9_, color);
}

bool MultiLinePanel::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the press, so the label does no further handling of it.
    if (watched == label1_ && event->type() == QEvent::MouseButtonPress) {
        Label1_MouseDown();
        return true;
    }
    return FloatingPanel::eventFilter(watched, event);
}

void MultiLinePanel::Command32_Click()
{
    const QString path = Dialogs().OpenTextDialog(window());
    const qsizetype left = scroll_.load(WrapParagraphs(FileContent(path), values_.WrapWidth));
    showBoxes(scroll_.boxesFrom(0));
    // The wrapped text always ends with an empty line, so there is always a line to show.
    show();
    // A positive count means the text was cut at PanelScroll::kMaxLines, and the user is told how
    // many lines were left out.
    if (left > 0) {
        tell(QStringLiteral("文本太长：只载入了前 %1 行，其余 %2 行没有载入。")
                 .arg(PanelScroll::kMaxLines)
                 .arg(left));
    }
}

void MultiLinePanel::Command31_Click()
{
    QStringList lines;
    // The boxes' current texts are stamped, including any typing done in them, not the lines held
    // in scroll_.
    for (const QLineEdit* box : std::as_const(Text4_))
        lines.append(box->text());
    const StampFont font{combo1_->currentText(), values_.PrintFontSize, ColourChoice::instance().textColour()};
    // The origin comes from the panel's current place and the print size, so moving the panel
    // moves where the lines land.
    StampLines(pageView_, StampOrigin(StampKind::Lines, place(), values_.PrintFontSize), font, lines);
    const Status written = WriteStampedPage(pageView_);
    // A page that could not be written keeps the panel open with its lines.
    if (!written) {
        tell(written.message());
        return;
    }
    hide();
}

void MultiLinePanel::Command18_Click()
{
    for (QLineEdit* box : std::as_const(Text4_))
        box->clear();
}

void MultiLinePanel::Combo1_Click()
{
    scroll_.thumbToTop();
    placeThumb();
}

void MultiLinePanel::Combo2_Click(int index)
{
    // One size serves as both wrap width and print size; the next open wraps at it, while lines
    // already loaded keep their wrapping.
    const qint16 size = combo2_->itemText(index).toShort();
    values_.WrapWidth = size;
    values_.PrintFontSize = size;
    for (QLineEdit* box : std::as_const(Text4_)) {
        QFont font = box->font();
        font.setPointSize(size);
        box->setFont(font);
    }
}

void MultiLinePanel::Label15_Click()
{
    scrolled(scroll_.lineUp());
}

void MultiLinePanel::Label16_Click()
{
    scrolled(scroll_.lineDown());
}

void MultiLinePanel::Label1_MouseDown()
{
    scrolled(scroll_.pageUp());
}

void MultiLinePanel::Label2_Click()
{
    scrolled(scroll_.pageDown());
}

void MultiLinePanel::Picture11_MouseDown(QPointF position)
{
    // The press offset within the thumb is kept, so later moves are measured from where the thumb
    // was grabbed.
    thumbDragging_ = true;
    thumbPressY_ = position.y();
}

void MultiLinePanel::Picture11_MouseMove(QPointF position)
{
    // dragThumb gets the distance from the grab point, and thumb and boxes are redrawn only when
    // it reports a move.
    if (thumbDragging_ && scroll_.dragThumb(position.y() - thumbPressY_)) {
        placeThumb();
        RefillBoxes();
    }
}

void MultiLinePanel::Picture11_MouseUp()
{
    thumbDragging_ = false;
}

void MultiLinePanel::showBoxes(const QStringList& texts)
{
    // texts must hold at least kBoxCount entries, since each box is indexed directly.
    for (int i = 0; i < PanelScroll::kBoxCount; ++i)
        Text4_[i]->setText(texts[i]);
}

void MultiLinePanel::RefillBoxes()
{
    showBoxes(scroll_.boxesFrom(scroll_.FirstShownLine()));
}

void MultiLinePanel::scrolled(bool moved)
{
    // A command that reports no move leaves the thumb and the boxes as they are.
    if (!moved)
        return;
    placeThumb();
    RefillBoxes();
}

void MultiLinePanel::placeThumb()
{
    // ThumbTop is in twips and is turned into pixels by dividing by kTwipsPerPixel and rounding;
    // the left edge stays fixed at kThumbLeft.
    picture11_->move(TwipsToPixels(kThumbLeft), qRound(scroll_.ThumbTop() / kTwipsPerPixel));
}
