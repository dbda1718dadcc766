/*
 * Exercises the free-text window over a three-page book made in a temporary folder. Each test
 * presses the window's buttons by object name, then checks the book's current page, the page files
 * and text layers written to disk, and what the fake app windows were asked to do. The fixture
 * saves three gradient pages as JPEG and reads them back, so the pages the tests compare against
 * already hold the JPEG losses the window shows. Pixel helpers compare grabs of the text box with
 * the page behind it and with the printed page file, and they allow the small differences a second
 * JPEG save adds.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "bookstore/booksession.h"
#include "bookstore/filedialogs.h"
#include "bookstore/pagelayers.h"
#include "colour/colourchoice.h"
#include "freetext/freetextwindow.h"
#include "platform/imagefiles.h"
#include "platform/pagesize.h"
#include "tests/support/fakeappwindows.h"
#include "tests/support/fakeservices.h"
#include "tests/support/pointer.h"
#include "tests/support/shownink.h"
#include "tests/support/tempfolder.h"
#include "widgets/controlplacement.h"

namespace {

// A light page of its own colours: a smooth gradient, so that a shifted background shows.
QImage colouredPage(int seed)
{
    // Red rises from 128 towards 255 across the page and green rises down it, while blue is 180,
    // 215 or 250 for seeds 0, 1 and 2, so each of the three pages has its own tint.
    QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            page.setPixel(x, y, qRgb(128 + x * 127 / kPageWidth, 128 + y * 127 / kPageHeight, 180 + seed * 35));
    return page;
}

// The largest difference of one colour channel over the rectangle of both pictures.
int largestDifference(const QImage& a, const QImage& b, QRect area)
{
    int largest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// The mean difference of all colour channels over the rectangle.
double meanDifference(const QImage& a, const QImage& b, QRect area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * area.width() * area.height());
}

// For each row, where the text's ink ends: the rightmost pixel much darker than the page
// under it, -1 for a row without ink.
QList<int> inkEnds(const QImage& picture, const QImage& page)
{
    QList<int> ends;
    for (int y = 0; y < picture.height(); ++y) {
        int end = -1;
        for (int x = 0; x < picture.width(); ++x) {
            // Ink counts only where the grey is more than 80 below the page's grey at the same
            // pixel: where the page is grey 200, ink must be under 120. Both pictures need the
            // same size.
            if (qGray(picture.pixel(x, y)) < qGray(page.pixel(x, y)) - 80)
                end = x;
        }
        ends.append(end);
    }
    return ends;
}

// Rows whose ink ends more than two pixels apart; JPEG losses move a few.
int differingRows(const QList<int>& a, const QList<int>& b)
{
    int count = 0;
    for (int y = 0; y < a.size(); ++y)
        count += std::abs(a[y] - b[y]) > 2;
    return count;
}

// The text box's area within the page picture, given to TwipsRect in twips; tests cut it out of
// page images and shift it by the page view's place to reach window pixels.
const QRect kTextBox = TwipsRect(580, 650, 2625, 3950);

class FreeTextTest : public ::testing::Test {
protected:
    FreeTextTest()
    {
        // Starts each test from default file dialogs, so answers set in one test don't reach the
        // next.
        Dialogs() = FileDialogs();
        book.setBookPath(temp.file(QStringLiteral("book.gc")));
        // The work folder must exist before the page files are saved into it.
        QDir().mkpath(book.workDir());
        for (int n = 0; n <= 2; ++n) {
            pages.append(colouredPage(n));
            EXPECT_TRUE(SaveJpeg(pages[n], book.pagePath(n), kPageJpegQuality).ok());
            // What the window shows is the page file, JPEG losses included.
            LoadPicture(book.pagePath(n), pages[n]);
        }
        // Pages 0 to 2 match the three saved pictures, and the window opens on page 0.
        book.setLastPage(2);
        book.setCurrentPage(0);
        windows.pageEditor = &editor;
        // form_ is a QPointer so a test can see the window delete itself after printing.
        form_ = new FreeTextWindow(book, colours, windows);
        form().move(40, 30);
        form().show();
        // Grabs and mouse clicks need the window on screen first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form()));
    }
    // Deletes the window before the members it was given are destroyed; if the window has already
    // gone, the QPointer is null and nothing is deleted.
    ~FreeTextTest() override { delete form_.data(); }

    FreeTextWindow& form() { return *form_; }
    QPlainTextEdit& textBox() { return *form().findChild<QPlainTextEdit*>(QStringLiteral("Text1")); }
    QString pageNumberText() { return form().findChild<QLabel*>(QStringLiteral("Label3"))->text(); }
    void click(const char* button)
    {
        auto* b = form().findChild<QPushButton*>(QString::fromLatin1(button));
        // A failed ASSERT only leaves this helper, so the test goes on without the click.
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QImage pageFile(int n)
    {
        QImage picture;
        EXPECT_TRUE(LoadPicture(book.pagePath(n), picture).ok());
        // Converted to RGB32 so that pixel comparisons meet the same format as the other pictures.
        return picture.convertToFormat(QImage::Format_RGB32);
    }
    // The text box as the window shows it, in the window's pixels.
    QImage shownBox() { return textBox().grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TempFolder temp;
    BookSession book;
    ColourChoice colours;
    // Stands in for the page editor; the pages shown in it are windows.printedPages.
    QWidget editor;
    // Records the pages sent to the editor in printedPages and each request in asked.
    FakeAppWindows windows;
    QPointer<FreeTextWindow> form_;
    QList<QImage> pages;
};

TEST_F(FreeTextTest, PageTurnsStopAtTheFirstAndTheLastPage)
{
    EXPECT_EQ(form().objectName(), QStringLiteral("Form7"));
    // On page 0 this button does nothing; three clicks of Command4 go 0, 1, 2 and then stay on 2.
    click("Command5");
    EXPECT_EQ(book.currentPage(), 0);
    EXPECT_EQ(pageNumberText(), QStringLiteral("0"));
    click("Command4");
    click("Command4");
    click("Command4");
    EXPECT_EQ(book.currentPage(), 2);
    EXPECT_EQ(pageNumberText(), QStringLiteral("2"));
    // Each turn also sends the new page to the editor.
    EXPECT_EQ(windows.printedPages.last(), 2);
}

TEST_F(FreeTextTest, PrintingAnEmptyBoxKeepsThePageAndReturnsToTheEditor)
{
    const QPoint place = form().pos();
    click("Command1");
    // Printing saves the page as JPEG again, so it can only be close to the loaded page, not
    // equal.
    EXPECT_LT(meanDifference(pageFile(0), pages[0], pages[0].rect()), 1.5);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.pos(), place);
    EXPECT_EQ(windows.printedPages.last(), 0);
    EXPECT_EQ(windows.asked.count(QStringLiteral("pagesEdited")), 1) << "a step the editor can undo";
    // Lets deferred deletion run; the window deletes itself once printing is done.
    QTest::qWait(0);
    EXPECT_TRUE(form_.isNull());
}

TEST_F(FreeTextTest, ThreeBoxFullsOfTextLandOnThreePages)
{
    QStringList lines;
    for (int n = 1; n <= 60; ++n)
        lines.append(QStringLiteral("第%1行").arg(n) + QString(n % 7, QChar(0x5B57)));
    textBox().setPlainText(lines.join(QLatin1Char('\n')));
    QList<QImage> shown;
    QList<int> firstLines;
    for (int n = 0; n < 3; ++n) {
        // The scroll value before each press is the first line the box shows.
        firstLines.append(textBox().verticalScrollBar()->value());
        shown.append(shownBox());
        // Each press prints the page, turns to the next page and scrolls the text on.
        click("Command6");
    }
    // Each turn scrolls one whole box-full of lines.
    ASSERT_GT(firstLines[1], 5);
    EXPECT_EQ(firstLines[2], 2 * firstLines[1]);
    EXPECT_EQ(fakeMessages().shown, QStringList(3, QStringLiteral("印刷完毕！")));
    EXPECT_EQ(book.currentPage(), 2);
    for (int n = 0; n < 3; ++n) {
        const QImage printed = pageFile(n).copy(kTextBox);
        const QList<int> printedInk = inkEnds(printed, pages[n].copy(kTextBox));
        // The page holds what the box showed before printing, with at most 8 rows off.
        EXPECT_LE(differingRows(printedInk, inkEnds(shown[n], pages[n].copy(kTextBox))), 8) << n;
        // Lines of different lengths: the page holds its own box-full, not the one before.
        if (n > 0) {
            EXPECT_GT(differingRows(printedInk, inkEnds(shown[n - 1], pages[n - 1].copy(kTextBox))), 40) << n;
        }
    }
}

// The text prints where the box shows it over the page, to the pixel, at any screen scale (the
// suite's scale test runs it once more at QT_SCALE_FACTOR=2).
TEST_F(FreeTextTest, WhatTheBoxShowsIsWhereItPrints)
{
    textBox().setPlainText(QStringLiteral("国国\n  国"));
    textBox().clearFocus(); // no text cursor in the picture
    // The page view's origin in window pixels, used to shift both the screen and the file
    // rectangles into the same frame.
    const QPoint page = form().findChild<QWidget*>(QStringLiteral("Image3"))->mapTo(&form(), QPoint());
    const QRect boxArea = kTextBox.translated(page);
    const QRect shown = DarkInkShown(form(), boxArea);
    ASSERT_FALSE(shown.isEmpty());

    click("Command1");
    const QRect printed = DarkInkIn(pageFile(0), kTextBox).translated(page);
    ASSERT_FALSE(printed.isEmpty());
    // Every edge of the printed ink lies within one pixel of the shown ink.
    EXPECT_LE(qAbs(printed.left() - shown.left()), 1);
    EXPECT_LE(qAbs(printed.top() - shown.top()), 1);
    EXPECT_LE(qAbs(printed.right() - shown.right()), 1);
    EXPECT_LE(qAbs(printed.bottom() - shown.bottom()), 1);
}

// The page keeps the box's lines as they are wrapped on screen, each with the box its ink
// lies in, added to the words the page had.
TEST_F(FreeTextTest, ThePageKeepsTheLinesAsTheBoxWrapsThem)
{
    // A word already on the page must stay first in the layer after printing.
    ASSERT_TRUE(AddToPageLayer(book.layerPath(0), {{QStringLiteral("旧字"), QRect(1, 1, 20, 10)}}));
    const QString longLine = QStringLiteral("国国国国国国国国国国国国国国国国国国国国国国国国国国国国国国");
    // The leading spaces are absent from the recorded first line, which is expected as the plain
    // characters.
    textBox().setPlainText(QStringLiteral("  第一行\n") + longLine);
    textBox().clearFocus();
    click("Command1");

    TextLayer layer;
    ASSERT_TRUE(ReadPageLayer(book.layerPath(0), layer));
    // At least four entries: the old word, the first line and two or more pieces of the long line.
    ASSERT_GE(layer.size(), 4) << "the long line wraps";
    EXPECT_EQ(layer[0].text, QStringLiteral("旧字"));
    EXPECT_EQ(layer[1].text, QStringLiteral("第一行"));
    QString wrapped;
    const QImage page = pageFile(0);
    for (qsizetype n = 1; n < layer.size(); ++n) {
        // Joining the pieces must rebuild the long line exactly, so wrapping neither drops nor
        // repeats a character.
        if (n > 1)
            wrapped += layer[n].text;
        EXPECT_TRUE(kTextBox.contains(layer[n].box)) << n;
        // Each line's box is widened by one pixel per side before looking for its ink.
        const QRect ink = DarkInkIn(page, layer[n].box.adjusted(-1, -1, 1, 1));
        EXPECT_FALSE(ink.isEmpty()) << n;
    }
    EXPECT_EQ(wrapped, longLine);
    // All the ink of the box lies in the recorded lines.
    QRect boxes;
    for (qsizetype n = 1; n < layer.size(); ++n)
        boxes |= layer[n].box;
    EXPECT_TRUE(boxes.adjusted(-2, -2, 2, 2).contains(DarkInkIn(page, kTextBox)));
}

TEST_F(FreeTextTest, GuideLinesShowOnScreenButNeverOnThePage)
{
    // This button shows the guide lines; Frame3 draws red on screen.
    click("Command8");
    QWidget* frame3 = form().findChild<QWidget*>(QStringLiteral("Frame3"));
    ASSERT_TRUE(frame3->isVisible());
    const QImage screen = form().grab().toImage();
    EXPECT_EQ(screen.pixelColor(frame3->mapTo(&form(), frame3->rect().center())), QColor(255, 0, 0));

    click("Command1");
    // Under the guide line the printed page stays near the page it replaced.
    EXPECT_LT(meanDifference(pageFile(0), pages[0], frame3->geometry()), 3.0);
}

TEST_F(FreeTextTest, GuideLinesFollowTheirDragAndThePagePictureNeverMovesTheWindow)
{
    click("Command8");
    QWidget* frame3 = form().findChild<QWidget*>(QStringLiteral("Frame3"));
    QWidget* frame1 = form().findChild<QWidget*>(QStringLiteral("Frame1"));
    const QPoint vertical = frame3->pos(), horizontal = frame1->pos(), place = form().pos();

    Pointer onFrame3(&form());
    onFrame3.press(frame3->mapTo(&form(), frame3->rect().center()));
    onFrame3.moveBy(QPoint(25, 40));
    onFrame3.release();
    // The vertical guide follows only the sideways part of the drag and stays at top 0.
    EXPECT_EQ(frame3->pos(), QPoint(vertical.x() + 25, 0));

    Pointer onFrame1(&form());
    // Pressed 30 pixels right of the centre, still on the line; only the upward part of the drag
    // moves it.
    onFrame1.press(frame1->mapTo(&form(), frame1->rect().center()) + QPoint(30, 0));
    onFrame1.moveBy(QPoint(15, -60));
    onFrame1.release();
    EXPECT_EQ(frame1->pos(), QPoint(0, horizontal.y() - 60));

    Pointer onPage(&form());
    // A drag that starts on the page picture leaves the window where it was.
    onPage.press(QPoint(100, 340));
    onPage.moveBy(QPoint(20, 20));
    onPage.release();
    EXPECT_EQ(form().pos(), place);
}

TEST_F(FreeTextTest, FontListsAndTheColourSwatchSetTheBoxText)
{
    auto* combo2 = form().findChild<QComboBox*>(QStringLiteral("Combo2"));
    // Sizes 2 to 30 make 29 entries, and 12 is chosen at start.
    ASSERT_EQ(combo2->count(), 29);
    EXPECT_EQ(combo2->itemText(0), QStringLiteral("2"));
    EXPECT_EQ(combo2->itemText(28), QStringLiteral("30"));
    EXPECT_EQ(combo2->currentText(), QStringLiteral("12"));
    EXPECT_EQ(form().findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText(), QStringLiteral("宋体"));

    combo2->showPopup();
    QAbstractItemView* view = combo2->view();
    const QModelIndex twenty = view->model()->index(combo2->findText(QStringLiteral("20")), 0);
    view->scrollTo(twenty);
    // Clicking the item in the open list, as a user would, must set the box's font size.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(twenty).center());
    EXPECT_EQ(textBox().font().pointSizeF(), 20.0);

    colours.setTextColour(0x0000FF); // red, as the pickers store it
    emit colours.textColourChanged(colours.textColour());
    QWidget* label1 = form().findChild<QWidget*>(QStringLiteral("Label1"));
    // Both the swatch and the box's text take the new colour.
    EXPECT_EQ(label1->grab().toImage().pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(textBox().palette().color(QPalette::Text), QColor(255, 0, 0));
    colours.setTextColour(0);
}

TEST_F(FreeTextTest, CancellingTheImportEmptiesTheBox)
{
    textBox().setPlainText(QStringLiteral("旧的文字"));
    // With an empty answer for the import dialog the box is emptied rather than left as it was.
    fakeDialogs().answers = QStringList{QString()};
    click("Command3");
    EXPECT_TRUE(textBox().toPlainText().isEmpty());
}

TEST_F(FreeTextTest, ThePageShowsThroughTheBoxAfterTypingScrollingAndTurning)
{
    // The right part of the box stays free of the short lines' text.
    const QRect free(kTextBox.width() - 40, 0, 30, kTextBox.height() - 10);
    const auto pageBehind = [](const QImage& page) { return page.copy(kTextBox); };

    textBox().setFocus();
    for (int line = 0; line < 30; ++line) {
        QTest::keyClicks(&textBox(), QStringLiteral("line %1").arg(line));
        QTest::keyClick(&textBox(), Qt::Key_Return);
    }
    // Thirty lines overflow the box, so the background must still match the page after scrolling.
    EXPECT_LE(largestDifference(shownBox(), pageBehind(pages[0]), free), 2);

    QTest::keyClick(&textBox(), Qt::Key_PageUp);
    QTest::keyClick(&textBox(), Qt::Key_PageDown);
    EXPECT_LE(largestDifference(shownBox(), pageBehind(pages[0]), free), 2);

    // After a turn the box must show page 1 behind the text, not page 0.
    click("Command4");
    EXPECT_EQ(book.currentPage(), 1);
    EXPECT_LE(largestDifference(shownBox(), pageBehind(pages[1]), free), 2);
}

} // namespace
