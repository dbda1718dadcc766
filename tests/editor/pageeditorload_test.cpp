/*
 * Checks what opening a book in the page editor does. Every stored row is extracted as a page file
 * plus an identical W copy, page 0 is shown, the page lists are filled, and the colours and
 * control layout are set. A long book is checked with background writing paused: page 0 shows
 * first, and a far page is written only when an edit, undo or save needs it. Unreadable, damaged
 * and over-long books are checked for their messages and the pages they leave. ExtractReport
 * builds the expected messages, so the text is compared without being repeated here.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/booksession.h"
#include "bookstore/pagefiles.h"
#include "bookstore/templatebook.h"
#include "colour/colourchoice.h"
#include "editor/pagebackgrounds.h"
#include "editor/pageeditormodel.h"
#include "editor/pageeditorwindow.h"
#include "platform/surface.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/comboitems.h"
#include "tests/support/fakeservices.h"
#include "widgets/helpbutton.h"
#include "widgets/picturebox.h"

namespace {

// Inclusive list of numbers as text; numbers(1, 499, 2) gives "1", "3", … "499".
QStringList numbers(int from, int to, int step = 1)
{
    QStringList list;
    for (int n = from; n <= to; n += step)
        list << QString::number(n);
    return list;
}

// The parameter is the book's last page number.
class EditorLoad : public EditorTest, public ::testing::WithParamInterface<int> {};

TEST_P(EditorLoad, ExtractsEveryPageWithItsPristineCopyAndShowsPageZero)
{
    const int lastPage = GetParam();
    makeColouredBook(bookPath(), lastPage);
    const QList<QByteArray> rows = rowsOf(bookPath());
    // A stale current page of 2, which the load must reset to 0.
    book.setCurrentPage(2);
    openEditor(bookPath());

    for (int page = 0; page <= lastPage; ++page) {
        // Each page file and its W copy must equal the stored row byte for byte.
        EXPECT_EQ(fileBytes(workFile(QStringLiteral("ye%1.jpg").arg(page))), rows[page]) << page;
        EXPECT_EQ(fileBytes(workFile(QStringLiteral("ye%1W.jpg").arg(page))), rows[page]) << page;
    }
    // No page file is made past the last page.
    EXPECT_FALSE(QFileInfo::exists(workFile(QStringLiteral("ye%1.jpg").arg(lastPage + 1))));

    EXPECT_EQ(book.lastPage(), lastPage);
    EXPECT_EQ(book.currentPage(), 0);
    EXPECT_TRUE(form->model().pageListReady());
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(shownNumber(), 0);
    EXPECT_EQ(itemsOf(combo("Combo3")), numbers(0, lastPage));
    EXPECT_EQ(combo("Combo3").currentText(), "0");
    // Combo7 and Combo8 both show the last page number after the load.
    EXPECT_EQ(combo("Combo7").currentText(), QString::number(lastPage));
    EXPECT_EQ(combo("Combo8").currentText(), QString::number(lastPage));
    EXPECT_TRUE(fakeMessages().shown.isEmpty()) << fakeMessages().shown.join('\n').toStdString();
}

// 0 is a book with a single page.
INSTANTIATE_TEST_SUITE_P(LastPage, EditorLoad, ::testing::Values(3, 0));

// A book longer than those written at once shows page 0 while its other pages are still to be
// written on a thread. Paused here, the thread writes only the pages someone waits for.
class LongBookLoad : public EditorTest {
protected:
    // 30 pages past the load's first batch, so the far pages tested stay unwritten while writing
    // is paused.
    static constexpr int kLastPage = BookSession::kPagesWrittenAtOnce + 30;
    // Paused before the load starts, so only ensurePage-style waits write the remaining pages.
    LongBookLoad() { book.pages().pauseBackgroundWriting(true); }
    QString pageFile(const char* name, int page) const { return workFile(QString::fromLatin1(name).arg(page)); }
    // Every page in a colour of its own.
    static QColor colourOf(int page) { return QColor::fromHsv(page * 37 % 360, 220, 230); }
    void makeLongBook()
    {
        std::unique_ptr<BookFile> file;
        ASSERT_TRUE(BookFile::create(bookPath(), DefaultBookPassword(), file).ok());
        // Each page gets a JPEG in its own colour, so pages can be told apart after shifting or
        // saving.
        ASSERT_TRUE(file->savePages(kLastPage, [](int page, QByteArray& bytes) {
                            bytes = pageJpeg(colourOf(page));
                            return Status::Ok();
                        }).ok());
    }
};

TEST_F(LongBookLoad, ShowsPageZeroFirstAndEditsAFarPageAsTheBookHoldsIt)
{
    makeLongBook();
    const QList<QByteArray> rows = rowsOf(bookPath());
    openEditor(bookPath());
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(itemsOf(combo("Combo3")), numbers(0, kLastPage));
    const int far = kLastPage - 4;
    // Right after opening, the far page is neither marked written nor on disk.
    EXPECT_FALSE(book.pages().pageWritten(far));
    EXPECT_FALSE(QFileInfo::exists(pageFile("ye%1.jpg", far)));

    // A strip drawn over the page's own picture.
    PageEditorModel& model = form->model();
    model.goTo(far);
    ASSERT_TRUE(model.drawBindingStrip(BindingSide::Left).ok());
    model.recordEdit();
    // The strip command had to write the page first: its centre still shows the page's own colour.
    const QImage edited(book.pagePath(far));
    ASSERT_FALSE(edited.isNull());
    EXPECT_TRUE(sameColour(edited.pixelColor(edited.width() / 2, edited.height() / 2), colourOf(far)));
    EXPECT_NE(fileBytes(pageFile("ye%1.jpg", far)), rows[far]);
    EXPECT_EQ(fileBytes(pageFile("ye%1W.jpg", far)), rows[far]) << "its pristine copy is the book's";
    // Editing page far must not write the pages after it.
    EXPECT_FALSE(book.pages().pageWritten(far + 1)) << "only the page needed was waited for";

    int page = -1;
    // undo reports through its out parameter which page it changed.
    ASSERT_TRUE(model.undo(page).ok());
    EXPECT_EQ(page, far);
    EXPECT_EQ(fileBytes(pageFile("ye%1.jpg", far)), rows[far]) << "undo's first state holds the book's page";
    ASSERT_TRUE(model.redo(page).ok());
    const QByteArray strip = fileBytes(pageFile("ye%1.jpg", far));

    // Filling the page ahead of its pages written.
    model.goTo(far + 2);
    colours.setPaletteColour(0x00FF00);
    ASSERT_TRUE(model.fillCurrentPage().ok());
    model.recordEdit();
    // Filling page far+2 replaces its picture without writing page far+1.
    EXPECT_FALSE(book.pages().pageWritten(far + 1));

    // The save must store the two edited pages, read the rest from the book or the background
    // writer, and keep the row count.
    const Status saved = model.save();
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    const QList<QByteArray> stored = rowsOf(bookPath());
    ASSERT_EQ(stored.size(), rows.size());
    for (int n = 0; n <= kLastPage; ++n) {
        if (n == far)
            EXPECT_EQ(stored[n], strip);
        else if (n == far + 2)
            EXPECT_EQ(stored[n], fileBytes(pageFile("ye%1.jpg", n)));
        else
            EXPECT_EQ(stored[n], rows[n]) << n;
    }
    EXPECT_NE(stored[far + 2], rows[far + 2]);
    EXPECT_TRUE(fakeMessages().shown.isEmpty()) << fakeMessages().shown.join('\n').toStdString();
}

// Undo's first state, taken page by page while the pages were coming, is whole once the page
// count changes: undoing it brings back every page as the book holds it.
TEST_F(LongBookLoad, UndoingANewPageCountBringsBackEveryPageOfTheBook)
{
    makeLongBook();
    const QList<QByteArray> rows = rowsOf(bookPath());
    openEditor(bookPath());
    PageEditorModel& model = form->model();
    const int far = kLastPage - 2;
    model.goTo(far);
    ASSERT_TRUE(model.fillCurrentPage().ok());
    model.recordEdit();
    const QByteArray filled = fileBytes(pageFile("ye%1.jpg", far));
    // The count text is the new last page number; "3" keeps pages 0 to 3.
    ASSERT_TRUE(model.setPageCount(QStringLiteral("3")).accepted);
    model.recordEdit();
    EXPECT_EQ(book.lastPage(), 3);

    int page = -1;
    // The first undo brings back the full count. Every page returns to the book's row, except page
    // far, which keeps its fill.
    ASSERT_TRUE(model.undo(page).ok());
    EXPECT_EQ(book.lastPage(), kLastPage);
    for (int n = 0; n <= kLastPage; ++n) {
        EXPECT_EQ(fileBytes(pageFile("ye%1.jpg", n)), n == far ? filled : rows[n]) << n;
        EXPECT_EQ(fileBytes(pageFile("ye%1W.jpg", n)), rows[n]) << n;
    }
    // The second undo takes away the fill. Nothing is left to undo, and the book is unchanged.
    ASSERT_TRUE(model.undo(page).ok());
    EXPECT_EQ(page, far);
    EXPECT_EQ(fileBytes(pageFile("ye%1.jpg", far)), rows[far]);
    EXPECT_FALSE(model.canUndo());
    EXPECT_FALSE(model.unsavedChanges());
}

TEST_F(LongBookLoad, APageThatCannotBeWrittenIsToldAsAtOpening)
{
    makeLongBook();
    openEditor(bookPath());
    // A folder where the page file goes: the page cannot be written.
    ASSERT_TRUE(QDir().mkpath(pageFile("ye%1.jpg", kLastPage)));
    // Waiting for the last page fails because a folder has that page file's name.
    const Status written = book.pages().ensurePage(kLastPage);
    ASSERT_FALSE(written.ok());
    // Lets the report reach the message service before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(fakeMessages().shown, QStringList{written.message()});
}

TEST_F(EditorTest, LoadFillsTheListsAndSetsTheColours)
{
    // Colours set before the load, to show that the load replaces them.
    colours.setTextColour(0x123456);
    colours.setPaletteColour(0x654321);
    openBook(5);

    EXPECT_EQ(form->pos(), QPoint(10, 10));
    EXPECT_FALSE(form->isVisible()) << "the editor is made hidden";

    const QStringList fonts = itemsOf(combo("Combo1"));
    EXPECT_EQ(fonts, QFontDatabase::families());
    EXPECT_EQ(itemsOf(combo("Combo5")), fonts);
    EXPECT_EQ(QSet<QString>(fonts.begin(), fonts.end()).size(), fonts.size()) << "each font once";
    // 宋体 is preselected in both font lists.
    EXPECT_EQ(combo("Combo1").currentText(), "宋体");
    EXPECT_EQ(combo("Combo5").currentText(), "宋体");

    struct List {
        const char* name;
        QStringList items;
        QString text;
    };
    // Each list's items and its preset text. Combo7 holds odd numbers only, and with a last page
    // of 5 both Combo7 and Combo8 show "5".
    const List lists[] = {
        {"Combo2", numbers(2, 30), "26"},
        {"Combo4", numbers(2, 30), "10"},
        {"Combo7", numbers(1, 499, 2), "5"},
        {"Combo8", numbers(1, 240), "5"},
    };
    for (const List& list : lists) {
        EXPECT_EQ(itemsOf(combo(list.name)), list.items) << list.name;
        EXPECT_EQ(combo(list.name).currentText(), list.text) << list.name;
    }

    EXPECT_EQ(canvases.page().penColour(), LightThemeColour(SystemColour::MenuText));
    EXPECT_EQ(canvases.page().backgroundColour(), LightThemeColour(SystemColour::CaptionText));
    EXPECT_EQ(colours.paletteColour(), SystemColourValue(SystemColour::CaptionText));
    // The text colour is reset to 0 whatever it was before the load.
    EXPECT_EQ(colours.textColour(), 0);

    // The page surface is not persistent, and all six guide labels start hidden.
    EXPECT_FALSE(pageView().surface().isPersistent());
    for (const char* guide : {"Label3", "Label4", "Label5", "Label6", "Label7", "Label8"}) {
        auto* label = pageView().findChild<QLabel*>(QString::fromLatin1(guide));
        ASSERT_NE(label, nullptr) << guide;
        EXPECT_TRUE(label->isHidden()) << guide;
    }
}

// The page size note and the help button's caption show whole: nothing covers the note, and
// the help button says less rather than cutting its words.
TEST_F(EditorTest, ThePageSizeNoteAndTheHelpCaptionShowWhole)
{
    openBook(1);
    auto* note = form->findChild<QLabel*>(QStringLiteral("Label18"));
    ASSERT_NE(note, nullptr);
    // The note's text must fit its label in width and height.
    EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->width());
    EXPECT_LE(note->fontMetrics().height(), note->height());
    // No visible direct child of the editor may overlap the note.
    for (const QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != note && other->isVisible()) {
            EXPECT_FALSE(other->geometry().intersects(note->geometry())) << other->objectName().toStdString();
        }
    }

    auto* help = form->findChild<HelpButton*>(QStringLiteral("Image3"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->caption(), QStringLiteral("帮助"));
    EXPECT_EQ(help->toolTip(), QStringLiteral("帮助 · 使用说明"));
    // At 240×29 the same button has room for the full caption, which on the editor only appears as
    // the tooltip.
    HelpButton wide;
    wide.resize(240, 29);
    EXPECT_EQ(wide.caption(), QStringLiteral("帮助 · 使用说明"));
}

TEST_F(EditorTest, ControlsSitAtTheirPlaces)
{
    openBook(1);
    struct Place {
        const char* name;
        QString caption;
        QRect pixels;
    };
    // Twips divided by 15.
    const Place places[] = {
        {"Picture10", {}, QRect(16, 24, 265, 347)},
        {"Command5", "上一页", QRect(16, 378, 97, 25)},
        {"Command7", "下一页", QRect(208, 378, 73, 25)},
        {"Command23", "确定页数", QRect(360, 51, 73, 26)},
        {"Command24", "恢复当前页", QRect(360, 380, 72, 26)},
        {"Command28", "存储书本", QRect(208, 448, 72, 26)},
        {"Command34", "当前页另存为", QRect(288, 353, 145, 25)},
        {"Command6", "退出", QRect(360, 448, 72, 26)},
        {"Label18", "9.5厘米 × 12.3厘米", QRect(121, 6, 160, 17)},
    };
    // One row taller than the specified window: the editions' buttons have a row of their own.
    EXPECT_EQ(form->size(), QSize(451, 517));
    EXPECT_EQ(form->windowTitle(), "印字");
    for (const Place& place : places) {
        auto* widget = form->findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(widget, nullptr) << place.name;
        EXPECT_EQ(widget->geometry(), place.pixels) << place.name;
        // Captions are compared for buttons and labels only; Picture10's empty caption is not
        // checked.
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), place.caption);
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), place.caption);
        }
    }
    // For the two combos only the top-left corner is fixed.
    EXPECT_EQ(combo("Combo3").geometry().topLeft(), QPoint(120, 378));
    EXPECT_EQ(combo("Combo7").geometry().topLeft(), QPoint(288, 55));
    // A held value, outside what the window shows.
    for (const char* offside : {"Combo8"}) {
        auto* widget = form->findChild<QWidget*>(QString::fromLatin1(offside));
        ASSERT_NE(widget, nullptr) << offside;
        // Combo8 holds a value but lies wholly outside the window's rectangle.
        EXPECT_FALSE(form->rect().intersects(widget->geometry())) << offside;
    }
}

TEST_F(EditorTest, ANewBookFromTheTemplateOpensOnItsFirstPage)
{
    QString path;
    ASSERT_TRUE(CreateBookFromTemplate(temp.file(QStringLiteral("new")), path).ok());
    const QList<QByteArray> rows = rowsOf(path);
    ASSERT_FALSE(rows.isEmpty());
    openEditor(path);

    EXPECT_TRUE(fakeMessages().shown.isEmpty()) << fakeMessages().shown.join('\n').toStdString();
    // The page count comes from the book's own count, and Combo3 lists pages 0 to that count.
    EXPECT_EQ(book.lastPage(), ys1Of(path));
    EXPECT_EQ(combo("Combo3").count(), book.lastPage() + 1);
    EXPECT_EQ(fileBytes(workFile(QStringLiteral("ye0.jpg"))), rows[0]);
    const QImage page0 = QImage::fromData(rows[0]);
    // The surface's background must equal page 0, converted to the surface's pixel format so the
    // two images compare.
    EXPECT_EQ(pageView().surface().backgroundPicture(), page0.convertToFormat(pageView().surface().backgroundPicture().format()));
}

TEST_F(EditorTest, ABookThatCannotBeReadIsReportedAndLeavesABlankEditor)
{
    // 2,700 bytes of text with no book structure.
    temp.write(QStringLiteral("book.gc"), QByteArray("this is no book file at all").repeated(100));
    openEditor(bookPath());

    ASSERT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_FALSE(fakeMessages().shown[0].isEmpty());
    EXPECT_FALSE(QFileInfo::exists(workFile(QStringLiteral("ye0.jpg"))));
    // Nothing is extracted, no page is shown, and Combo8 stays empty.
    EXPECT_EQ(shownPage(), -1);
    EXPECT_EQ(combo("Combo8").currentText(), "");
}

TEST_F(EditorTest, ADamagedBookIsReportedAndItsMissingPagesComeOutBlank)
{
    // Per the expected report, 2 pages are stored but the count says 3, so pages 2 and 3 come out
    // blank.
    makeColouredBook(bookPath(), 3, 1);
    openEditor(bookPath());

    ExtractReport expected;
    expected.storedPages = 2;
    expected.blankPages = {2, 3};
    EXPECT_EQ(fakeMessages().shown, QStringList{expected.damageMessage()});
    EXPECT_EQ(book.lastPage(), 3);
    EXPECT_EQ(fileBytes(workFile(QStringLiteral("ye3.jpg"))), BlankPageJpeg());
    EXPECT_EQ(fileBytes(workFile(QStringLiteral("ye3W.jpg"))), BlankPageJpeg());
    EXPECT_EQ(shownPage(), 0);
}

// A page count smaller than the stored pages: the editor opens the pages the count names and
// says, before any save, how many stored pages a save would drop.
TEST_F(EditorTest, StoredPagesPastThePageCountAreCountedBeforeAnySave)
{
    // The count says last page 1, but the file holds 5 rows. That leaves 3 rows past page 1, and
    // the message names them.
    makeColouredBook(bookPath(), 1, 4);
    openEditor(bookPath());

    ExtractReport expected;
    expected.pagesPastLast = 3;
    EXPECT_EQ(fakeMessages().shown, QStringList{expected.pagesPastLastMessage()});
    EXPECT_TRUE(expected.pagesPastLastMessage().contains(QStringLiteral("3 页")));
    EXPECT_EQ(book.lastPage(), 1);
    EXPECT_FALSE(QFileInfo::exists(workFile(QStringLiteral("ye2.jpg"))));
    EXPECT_EQ(rowsOf(bookPath()).size(), 5) << "opening changes nothing in the book";
}

} // namespace
