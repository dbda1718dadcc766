/*
 * Builds a borderless window that prints multi-line text over a picture of the book's current page
 * and writes the result back as that page's file. The current page image is shown in Image3 and
 * behind the see-through text box Text1, whose font and colour follow the lists and the text
 * colour choice. The print buttons hide the guides, render the window into a page-sized image, and
 * write it to the current page's path. The page buttons change the book's current page, reload the
 * background, and ask AppWindows to show the printed page. Returning shows the page editor at this
 * window's position and deletes the window.
 */
#include "freetext/form7.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "bookstore/filedialogs.h"
#include "bookstore/booksession.h"
#include "bookstore/textfiles.h"
#include "colour/colourchoice.h"
#include "freetext/pageturn.h"
#include "platform/appwindows.h"
#include "platform/artwork.h"
#include "platform/colorvalue.h"
#include "platform/imagefiles.h"
#include "platform/pagesize.h"
#include "platform/pagewrite.h"
#include "platform/seethroughtextbox.h"
#include "platform/services.h"
#include "platform/surface.h"
#include "platform/twips.h"
#include "widgets/clickablelabel.h"
#include "widgets/dropdowncombo.h"
#include "widgets/controlplacement.h"
#include "platform/alignmentguide.h"

namespace {

QString swatchStyle(qint32 colour)
{
    // name() gives #RRGGBB, so any alpha is dropped.
    return QStringLiteral("background: %1;").arg(ColorValueToQColor(colour).name());
}

} // namespace

Form7::Form7(BookSession& book, ColourChoice& colours, AppWindows& windows)
    : BorderlessWindow(QStringLiteral("无间距多行印刷"), QSize(6705, 6735)), book_(book), windows_(windows)
{
    setObjectName(QStringLiteral("Form7"));
    setStyleSheet(ControlStyleSheet());

    image3_ = PlaceLabel(new QLabel(this), "Image3", TwipsRect(0, 0, 3975, 5205));
    image3_->setScaledContents(true);

    text1_ = new SeeThroughTextBox(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(TwipsRect(580, 650, 2625, 3950));
    // Each text change reapplies the stored page picture as the box's background.
    connect(text1_, &QPlainTextEdit::textChanged, this, [this] { text1_->SetTextBoxBackground(background_); });

    // Two horizontal and two vertical lines, which 格子 shows and hides together.
    const struct {
        const char* name;
        Qt::Orientation orientation;
        QRect place;
    } guidePlaces[] = {{"Frame1", Qt::Horizontal, TwipsRect(0, 4560, 4095, 80)},
                       {"Frame2", Qt::Horizontal, TwipsRect(0, 600, 4095, 80)},
                       {"Frame3", Qt::Vertical, TwipsRect(480, 0, 80, 5175)},
                       {"Frame4", Qt::Vertical, TwipsRect(3120, 0, 80, 5175)}};
    for (const auto& g : guidePlaces) {
        auto* guide = new AlignmentGuide(g.orientation, this);
        guide->setObjectName(QString::fromLatin1(g.name));
        guide->setGeometry(g.place);
        guide->hide();
        guides_.append(guide);
    }

    // A decorative picture: presses on it reach the window and drag it.
    auto* image1 = PlaceLabel(new QLabel(this), "Image1", TwipsRect(4320, 120, 2055, 3015));
    image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* label1 = new ClickableLabel(QString(), this);
    label1_ = PlaceLabel(label1, "Label1", TwipsRect(4320, 3240, 2055, 315));
    // Starts with colour 0; the textColourChanged signal updates it afterwards.
    label1_->setStyleSheet(swatchStyle(0));
    connect(label1, &ClickableLabel::clicked, this, [&windows] { windows.openTextColourPicker(false); });
    // The chosen text colour also becomes the text box's text colour.
    connect(&colours, &ColourChoice::textColourChanged, this, [this](qint32 colour) {
        label1_->setStyleSheet(swatchStyle(colour));
        QPalette colours = text1_->palette();
        colours.setColor(QPalette::Text, ColorValueToQColor(colour));
        text1_->setPalette(colours);
    });

    combo1_ = AddDropDownCombo(this, "Combo1", QStringLiteral("宋体"), TwipsRect(4320, 3600, 975, 300));
    combo2_ = AddDropDownCombo(this, "Combo2", QStringLiteral("12"), TwipsRect(5400, 3600, 975, 300));
    connect(combo1_, &QComboBox::activated, this, &Form7::Combo1_Click);
    connect(combo2_, &QComboBox::activated, this, &Form7::Combo2_Click);

    connect(AddButton(this, "Command7", "清除", TwipsRect(4320, 4080, 975, 375)),
            &QPushButton::clicked, this, &Form7::Command7_Click);
    connect(AddButton(this, "Command8", "格子", TwipsRect(5400, 4080, 975, 375)),
            &QPushButton::clicked, this, &Form7::Command8_Click);
    connect(AddButton(this, "Command3", "导入文件", TwipsRect(4320, 4470, 2055, 375)),
            &QPushButton::clicked, this, &Form7::Command3_Click);
    auto* command6 = AddButton(this, "Command6", "印字并下翻一页", TwipsRect(4320, 4860, 2055, 375));
    // pressed fires before clicked, so the guides disappear as soon as the button goes down.
    connect(command6, &QPushButton::pressed, this, &Form7::hideGuides);
    connect(command6, &QPushButton::clicked, this, &Form7::Command6_Click);
    auto* command1 = AddButton(this, "Command1", "印字", TwipsRect(4320, 5250, 2055, 375));
    connect(command1, &QPushButton::pressed, this, &Form7::hideGuides);
    connect(command1, &QPushButton::clicked, this, &Form7::Command1_Click);
    connect(AddButton(this, "Command2", "返回", TwipsRect(4320, 5640, 2055, 375)),
            &QPushButton::clicked, this, &Form7::Command2_Click);
    connect(AddButton(this, "Command5", "上一页", TwipsRect(120, 5640, 1335, 375)),
            &QPushButton::clicked, this, &Form7::Command5_Click);
    label3_ = PlaceLabel(new QLabel(this), "Label3", TwipsRect(1560, 5640, 975, 375));
    // White would vanish on the light artwork: the page number takes the artwork's ink.
    label3_->setStyleSheet(QStringLiteral("color: #5A4A36;"));
    label3_->setAlignment(Qt::AlignCenter);
    QFont label3Font(QStringLiteral("宋体"));
    label3Font.setPointSizeF(14.25);
    label3_->setFont(label3Font);
    connect(AddButton(this, "Command4", "下一页", TwipsRect(2640, 5640, 1455, 375)),
            &QPushButton::clicked, this, &Form7::Command4_Click);

    // Runs last, because it fills the lists and sets Label3, which must already exist.
    Form_Load();
}

void Form7::Form_Load()
{
    label3_->setText(QString::number(book_.currentPage()));
    combo1_->addItems(QFontDatabase::families());
    // Offers sizes from 2 to 30 points.
    for (int size = 2; size <= 30; ++size)
        combo2_->addItem(QString::number(size));
    combo1_->setEditText(QStringLiteral("宋体"));
    combo2_->setEditText(QStringLiteral("12"));
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(12);
    text1_->setFont(font);
    loadPage();
}

void Form7::Combo1_Click(int)
{
    QFont font = text1_->font();
    font.setFamily(combo1_->currentText());
    text1_->setFont(font);
}

void Form7::Combo2_Click(int)
{
    QFont font = text1_->font();
    // Non-numeric text gives 0, because toFloat returns 0 on failure.
    font.setPointSizeF(combo2_->currentText().toFloat());
    text1_->setFont(font);
}

void Form7::Command7_Click()
{
    text1_->clear();
}

// Errors are ignored: a cancel or an unreadable file leaves the box empty.
void Form7::Command3_Click()
{
    const QString path = Dialogs().OpenTextDialog(this);
    text1_->setPlainText(path.isEmpty() ? QString() : FileContent(path));
}

void Form7::Command8_Click()
{
    // The new state comes from the first guide, and every guide is then set to that state.
    const bool show = !guides_.first()->isVisible();
    for (AlignmentGuide* guide : guides_)
        guide->setVisible(show);
}

void Form7::Command1_Click()
{
    // Prints, then closes back to the editor.
    printPage();
    backToEditor();
}

void Form7::Command6_Click()
{
    printPage();
    label3_->setText(QString::number(book_.currentPage()));
    Services::messages().showMessage(this, QStringLiteral("印刷完毕！"));
    // Prints the current page first, then moves to the next one.
    turnPage(1, Qt::Key_PageDown);
}

void Form7::Command4_Click()
{
    turnPage(1, Qt::Key_PageDown);
}

void Form7::Command5_Click()
{
    turnPage(-1, Qt::Key_PageUp);
}

void Form7::Command2_Click()
{
    backToEditor();
}

QImage Form7::pagePicture() const
{
    QImage picture;
    // The load status is dropped, so the result is whatever LoadPicture left in an image that
    // starts out null.
    LoadPicture(book_.pagePath(book_.currentPage()), picture);
    return picture;
}

void Form7::hideGuides()
{
    for (AlignmentGuide* guide : guides_)
        guide->hide();
}

QImage Form7::printedPicture()
{
    hideGuides();
    // The window is rendered from its top-left corner, clipped to the page size.
    QImage picture(kPageWidth, kPageHeight, QImage::Format_RGB32);
    render(&picture, QPoint(), QRegion(picture.rect()));
    return picture;
}

void Form7::printPage()
{
    // The capture buffer: the copy lands in its persistent image.
    Surface picture1(QSize(kPageWidth, kPageHeight), Surface::Scale::Pixels);
    picture1.setAutoRedraw(true);
    picture1.PaintPicture(printedPicture(), 0, 0);
    // On failure the message is shown and the window stays open.
    if (Status written = WritePageImage(picture1, book_.pagePath(book_.currentPage())); !written)
        Services::messages().showMessage(this, written.message());
}

void Form7::turnPage(int step, Qt::Key key)
{
    // TurnedPage is given the step and the last page, and its result becomes the book's current
    // page.
    book_.setCurrentPage(TurnedPage(book_.currentPage(), step, book_.lastPage()));
    label3_->setText(QString::number(book_.currentPage()));
    text1_->setFocus();
    // After focusing the box, it receives the same key as if pressed, so it handles PageDown or
    // PageUp as it would from the keyboard.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(text1_, &press);
    showPage();
}

void Form7::loadPage()
{
    background_ = pagePicture();
    // Image3 scales its contents, so the page is stretched over the label.
    image3_->setPixmap(QPixmap::fromImage(background_));
    text1_->SetTextBoxBackground(background_);
}

void Form7::showPage()
{
    loadPage();
    // Also asks AppWindows to show the newly current printed page.
    windows_.showPrintedPage(book_.currentPage());
}

void Form7::backToEditor()
{
    windows_.showPrintedPage(book_.currentPage());
    // This is a pointer to a local point, so showPageEditor must use it during the call.
    const QPoint place = pos();
    windows_.showPageEditor(&place);
    // Deleted later: the button whose click is still being delivered goes with the window.
    hide();
    deleteLater();
}
