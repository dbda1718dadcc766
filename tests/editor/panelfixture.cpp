/*
 * Holds the helpers of PanelTest, whose constructor opens the one-page book 0. Some helpers find
 * the lines panel, the single-line panel and their edit widgets by object name. Others pick a
 * combo entry with the mouse and import text through the fake file dialog. The rest measure the
 * saved page: inkIn finds the ink, and expectedInk and lineHeight say where the stamping font
 * should put it. All three use the font built by stampFont, so both sides of each comparison share
 * one points-to-pixels rule.
 */
#include "tests/editor/panelfixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "bookstore/codepage.h"
#include "bookstore/booksession.h"
#include "editor/pageeditorwindow.h"
#include "platform/imagefiles.h"
#include "tests/support/fakeservices.h"
#include "editor/multilinepanel.h"
#include "editor/singlelinepanel.h"

namespace {

// Uses pixel size points × 96 ÷ 72, rounded: 10 points gives 13.33, so 13 pixels; 12 points gives
// exactly 16.
QFont stampFont(int points)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(qRound(points * 96.0 / 72));
    return font;
}

} // namespace

PanelTest::PanelTest()
{
    // Every PanelTest starts with the editor over book 0.
    openBook(0);
}

MultiLinePanel& PanelTest::linesPanel()
{
    return *form->findChild<MultiLinePanel*>(QStringLiteral("Frame1"));
}

SingleLinePanel& PanelTest::singleLinePanel()
{
    return *form->findChild<SingleLinePanel*>(QStringLiteral("Frame3"));
}

QLineEdit& PanelTest::box(int index)
{
    // The boxes are found as "Text4(i)", so box(3) looks up "Text4(3)".
    return *form->findChild<QLineEdit*>(QStringLiteral("Text4(%1)").arg(index));
}

QPlainTextEdit& PanelTest::singleLineText()
{
    return *form->findChild<QPlainTextEdit*>(QStringLiteral("Text7"));
}

void PanelTest::choose(const char* comboName, const QString& entry)
{
    QComboBox& list = combo(comboName);
    // The popup is opened and its row is clicked, so the combo takes the choice as it would from a
    // user; scrollTo first brings the row into the view so its visualRect can be clicked.
    list.showPopup();
    QAbstractItemView* view = list.view();
    const QModelIndex index = view->model()->index(list.findText(entry), 0);
    view->scrollTo(index);
    const QRect item = view->visualRect(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
}

void PanelTest::importText(const QString& text)
{
    // The file's path is queued as the fake dialog's next answer before Command32 is clicked, so
    // the dialog that button opens returns this file.
    temp.write(QStringLiteral("import.txt"), EncodeText(text));
    fakeDialogs().answers << temp.file(QStringLiteral("import.txt"));
    click("Command32");
}

QImage PanelTest::pageFile()
{
    QImage page;
    // A failed load is recorded as a test failure, and the empty image is still converted and
    // returned.
    EXPECT_TRUE(LoadPicture(book.pagePath(0), page).ok());
    // RGB32 makes pixelColor comparisons independent of the format the file was stored in.
    return page.convertToFormat(QImage::Format_RGB32);
}

QRect PanelTest::inkIn(const QImage& page, QRect area)
{
    const QColor paper = pageColour(0);
    QRect ink;
    // Clips the area to the image, so the default 10000-pixel square covers the whole page.
    area &= page.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Sums the per-channel differences: black on white gives 765 and counts as ink, while
            // small JPEG noise stays under the 120 threshold.
            const int distance = qAbs(c.red() - paper.red()) + qAbs(c.green() - paper.green())
                                 + qAbs(c.blue() - paper.blue());
            if (distance > 120)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

QRect PanelTest::expectedInk(const QString& text, QPoint topLeft, int points)
{
    const QFontMetrics metrics(stampFont(points));
    // tightBoundingRect is measured from the baseline, so it is shifted down by the ascent to
    // match text drawn with topLeft as the top of its line.
    return metrics.tightBoundingRect(text).translated(topLeft + QPoint(0, metrics.ascent()));
}

int PanelTest::lineHeight(int points)
{
    // QFontMetrics::height is ascent plus descent.
    return QFontMetrics(stampFont(points)).height();
}
