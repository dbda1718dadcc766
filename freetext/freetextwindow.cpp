/*
 * Builds the free-text printer window: a page area holding the stretched page picture, a
 * see-through text box over it and four hidden draggable guides, with colour, font, print and page
 * controls beside it. Printing turns the page picture and the box's visible text into one
 * page-sized image through printedPicture, hands it to the book's page store and tells the window
 * list that pages changed. A page turn clamps the book's current page, scrolls the text box one
 * box-full with TextBoxPaging and reloads the background from the new page's file. The window
 * keeps the BookSession and AppWindows as references, so both must outlive it.
 */
#include "freetext/freetextwindow.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

#include "bookstore/booksession.h"
#include "bookstore/filedialogs.h"
#include "bookstore/textfiles.h"
#include "colour/colourchoice.h"
#include "freetext/pageturn.h"
#include "freetext/printedpage.h"
#include "freetext/textboxpaging.h"
#include "platform/alignmentguide.h"
#include "platform/artwork.h"
#include "platform/colourvalue.h"
#include "platform/imagefiles.h"
#include "platform/pagesize.h"
#include "platform/pagewrite.h"
#include "platform/services.h"
#include "platform/surface.h"
#include "widgets/appwindows.h"
#include "widgets/clickablelabel.h"
#include "widgets/controlplacement.h"
#include "widgets/dropdowncombo.h"
#include "widgets/seethroughtextbox.h"

namespace {

// The colour goes through ColourValueToQColor, and QColor::name() gives it in #rrggbb form, which
// the style sheet accepts.
QString swatchStyle(qint32 colour)
{
    return QStringLiteral("background: %1;").arg(ColourValueToQColor(colour).name());
}

} // namespace

FreeTextWindow::FreeTextWindow(BookSession& book, ColourChoice& colours, AppWindows& windows)
    : BorderlessWindow(tr("无间距多行印刷"), QSize(6705, 6735)), book_(book), windows_(windows)
{
    setObjectName(QStringLiteral("Form7"));
    setStyleSheet(ControlStyleSheet());

    // The page and all that lies on it share the page's corner as origin, so what is printed is
    // this area as it shows; it sits under the caption, where the editor shows its page.
    pageArea_ = new QWidget(this);
    pageArea_->setGeometry(TwipsRect(kPageLeftTwips, kPageTopTwips, 3975, 5205));
    // Scaled contents stretch the page picture to the full 3975×5205 label, whatever the picture's
    // own size.
    pageView_ = PlaceLabel(new QLabel(pageArea_), "Image3", TwipsRect(0, 0, 3975, 5205));
    pageView_->setScaledContents(true);

    textBox_ = new SeeThroughTextBox(pageArea_);
    textBox_->setObjectName(QStringLiteral("Text1"));
    textBox_->setGeometry(TwipsRect(580, 650, 2625, 3950));
    // The box's background is set again from background_ after every edit, not only when a page
    // loads.
    connect(textBox_, &QPlainTextEdit::textChanged, this, [this] { textBox_->SetTextBoxBackground(background_); });
    // TextBoxPaging makes the box its QObject parent, so it is freed with the box and needs no
    // delete here.
    textBoxPaging_ = new TextBoxPaging(*textBox_);

    // Two horizontal and two vertical guides, each starting hidden; toggleGuides and hideGuides
    // show or hide all of them together.
    const struct {
        const char* name;
        Qt::Orientation orientation;
        QRect place;
    } guidePlaces[] = {{"Frame1", Qt::Horizontal, TwipsRect(0, 4560, 4095, 80)},
                       {"Frame2", Qt::Horizontal, TwipsRect(0, 600, 4095, 80)},
                       {"Frame3", Qt::Vertical, TwipsRect(480, 0, 80, 5175)},
                       {"Frame4", Qt::Vertical, TwipsRect(3120, 0, 80, 5175)}};
    for (const auto& g : guidePlaces) {
        auto* guide = new AlignmentGuide(g.orientation, pageArea_);
        guide->setObjectName(QString::fromLatin1(g.name));
        guide->setGeometry(g.place);
        guide->hide();
        guides_.append(guide);
    }

    // A decorative picture: presses on it reach the window and drag it.
    auto* decoration = PlaceLabel(new QLabel(this), "Image1", TwipsRect(4320, 120, 2055, 3015));
    decoration->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* swatch = new ClickableLabel(QString(), this);
    colourSwatch_ = PlaceLabel(swatch, "Label1", TwipsRect(4320, 3240, 2055, 315));
    colourSwatch_->setStyleSheet(swatchStyle(0));
    connect(swatch, &ClickableLabel::clicked, this, [&windows] { windows.openTextColourPicker(false); });
    // The new colour goes to the swatch and to the box's Text palette role; printedPicture reads
    // that same role, so the printed text has the colour the box shows.
    connect(&colours, &ColourChoice::textColourChanged, this, [this](qint32 colour) {
        colourSwatch_->setStyleSheet(swatchStyle(colour));
        QPalette colours = textBox_->palette();
        colours.setColor(QPalette::Text, ColourValueToQColor(colour));
        textBox_->setPalette(colours);
    });

    fontBox_ = AddDropDownCombo(this, "Combo1", QStringLiteral("宋体"), TwipsRect(4320, 3600, 975, 300));
    fontSizeBox_ = AddDropDownCombo(this, "Combo2", QStringLiteral("12"), TwipsRect(5400, 3600, 975, 300));
    // textActivated fires only when the user picks or enters a value, not on setEditText, so load
    // sets the starting font on the box itself.
    connect(fontBox_, &QComboBox::textActivated, this, &FreeTextWindow::showFont);
    connect(fontSizeBox_, &QComboBox::textActivated, this, &FreeTextWindow::showFontSize);

    connect(AddButton(this, "Command7", tr("清除"), TwipsRect(4320, 4080, 975, 375)),
            &QPushButton::clicked, this, &FreeTextWindow::clearText);
    connect(AddButton(this, "Command8", tr("格子"), TwipsRect(5400, 4080, 975, 375)),
            &QPushButton::clicked, this, &FreeTextWindow::toggleGuides);
    connect(AddButton(this, "Command3", tr("导入文件"), TwipsRect(4320, 4470, 2055, 375)),
            &QPushButton::clicked, this, &FreeTextWindow::importTextFile);
    auto* printAndTurnButton = AddButton(this, "Command6", tr("印字并下翻一页"), TwipsRect(4320, 4860, 2055, 375));
    // The guides go on press, before the click prints; printedPicture hides them again, so a print
    // by any path leaves them out.
    connect(printAndTurnButton, &QPushButton::pressed, this, &FreeTextWindow::hideGuides);
    connect(printAndTurnButton, &QPushButton::clicked, this, &FreeTextWindow::printAndTurnPage);
    auto* printButton = AddButton(this, "Command1", tr("印字"), TwipsRect(4320, 5250, 2055, 375));
    connect(printButton, &QPushButton::pressed, this, &FreeTextWindow::hideGuides);
    connect(printButton, &QPushButton::clicked, this, &FreeTextWindow::printAndReturn);
    connect(AddButton(this, "Command2", tr("返回"), TwipsRect(4320, 5640, 2055, 375)),
            &QPushButton::clicked, this, &FreeTextWindow::backToEditor);
    connect(AddButton(this, "Command5", tr("上一页"), TwipsRect(120, 5640, 1335, 375)),
            &QPushButton::clicked, this, &FreeTextWindow::showPreviousPage);
    pageNumber_ = PlaceLabel(new QLabel(this), "Label3", TwipsRect(1560, 5640, 975, 375));
    // White would vanish on the light artwork: the page number takes the artwork's ink.
    pageNumber_->setStyleSheet(QStringLiteral("color: #5A4A36;"));
    pageNumber_->setAlignment(Qt::AlignCenter);
    QFont numberFont(QStringLiteral("宋体"));
    numberFont.setPointSizeF(14.25);
    pageNumber_->setFont(numberFont);
    connect(AddButton(this, "Command4", tr("下一页"), TwipsRect(2640, 5640, 1455, 375)),
            &QPushButton::clicked, this, &FreeTextWindow::showNextPage);

    // load runs last because it fills the combos and the page label created above.
    load();
}

void FreeTextWindow::load()
{
    pageNumber_->setText(QString::number(book_.currentPage()));
    // Every family the font database reports is offered, and sizes run from 2 to 30 points
    // inclusive, 29 entries.
    fontBox_->addItems(QFontDatabase::families());
    for (int size = 2; size <= 30; ++size)
        fontSizeBox_->addItem(QString::number(size));
    fontBox_->setEditText(QStringLiteral("宋体"));
    fontSizeBox_->setEditText(QStringLiteral("12"));
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(12);
    textBox_->setFont(font);
    loadPage();
}

void FreeTextWindow::showFont(const QString& family)
{
    QFont font = textBox_->font();
    font.setFamily(family);
    textBox_->setFont(font);
}

void FreeTextWindow::showFontSize(const QString& size)
{
    QFont font = textBox_->font();
    // Text that does not parse as a number gives 0, which QFont rejects as a point size, so the
    // box keeps its current size.
    font.setPointSizeF(size.toFloat());
    textBox_->setFont(font);
}

void FreeTextWindow::clearText()
{
    textBox_->clear();
}

// Errors are ignored: a cancel or an unreadable file leaves the box empty.
void FreeTextWindow::importTextFile()
{
    const QString path = Dialogs().OpenTextDialog(this);
    textBox_->setPlainText(path.isEmpty() ? QString() : FileContent(path));
}

void FreeTextWindow::toggleGuides()
{
    // hideGuides also clears this flag, so after a print the next toggle shows the guides rather
    // than hiding them again.
    guidesShown_ = !guidesShown_;
    for (AlignmentGuide* guide : guides_)
        guide->setVisible(guidesShown_);
}

void FreeTextWindow::printAndReturn()
{
    printPage();
    backToEditor();
}

void FreeTextWindow::printAndTurnPage()
{
    printPage();
    pageNumber_->setText(QString::number(book_.currentPage()));
    // The message comes after the page is written and before the turn, so it reports the page just
    // printed.
    Services::messages().showMessage(this, tr("印刷完毕！"));
    turnPage(1);
}

void FreeTextWindow::showNextPage()
{
    turnPage(1);
}

void FreeTextWindow::showPreviousPage()
{
    turnPage(-1);
}

QImage FreeTextWindow::pagePicture() const
{
    QImage picture;
    // A picture that does not load leaves a null QImage; PrintedPage then fills the page and text
    // area with palette colours.
    LoadPicture(book_.pagePath(book_.currentPage()), picture);
    return picture;
}

void FreeTextWindow::hideGuides()
{
    guidesShown_ = false;
    for (AlignmentGuide* guide : guides_)
        guide->hide();
}

QImage FreeTextWindow::printedPicture()
{
    hideGuides();
    ShownText shown;
    shown.document = textBox_->document();
    shown.firstBlock = textBox_->firstVisibleBlock();
    shown.offset = textBox_->contentOffset();
    // The viewport's corner is mapped into pageArea_, the same origin as the page picture, so the
    // text lands on the printed page where it showed.
    shown.area = QRect(textBox_->viewport()->mapTo(pageArea_, QPoint()), textBox_->viewport()->size());
    shown.colour = textBox_->palette().color(QPalette::Text);
    shown.cursorWidth = textBox_->cursorWidth();
    return PrintedPage(background_, QSize(kPageWidth, kPageHeight), shown);
}

void FreeTextWindow::printPage()
{
    // The capture buffer: the copy lands in its persistent image.
    Surface capture(QSize(kPageWidth, kPageHeight));
    capture.setPersistent(true);
    capture.drawImage(QPoint(0, 0), printedPicture());
    const int page = book_.currentPage();
    // Besides the image, the store receives the lines the box shows, measured against the page
    // area.
    const Status written = book_.pages().writePage(capture, page, textBox_->shownLines(*pageArea_));
    if (!written)
        Services::messages().showMessage(this, written.message());
    // The window list is told of an edit even when the write failed and the message was shown.
    windows_.pagesEdited();
}

void FreeTextWindow::turnPage(int step)
{
    // TurnedPage keeps the page within 0 to lastPage: on page 0, a step of -1 leaves the page at
    // 0, yet the text box below still turns up one box-full.
    book_.setCurrentPage(TurnedPage(book_.currentPage(), step, book_.lastPage()));
    pageNumber_->setText(QString::number(book_.currentPage()));
    textBox_->setFocus();
    textBoxPaging_->turn(step);
    showPage();
}

void FreeTextWindow::loadPage()
{
    // The background is read from the page's file each time, so a page printed earlier shows with
    // its printed text.
    background_ = pagePicture();
    pageView_->setPixmap(QPixmap::fromImage(background_));
    textBox_->SetTextBoxBackground(background_);
}

void FreeTextWindow::showPage()
{
    loadPage();
    windows_.showPrintedPage(book_.currentPage());
}

void FreeTextWindow::backToEditor()
{
    windows_.showPrintedPage(book_.currentPage());
    const QPoint place = pos();
    // The place is passed as the address of a local, so it is only valid during this call.
    windows_.showPageEditor(&place);
    // Deleted later: the button whose click is still being delivered goes with the window.
    hide();
    deleteLater();
}
