/*
 * Checks the page editor's background commands against the page files in the work folder. Each
 * edit rewrites a page file such as ye3.jpg, while the matching W file keeps the copy that
 * Command24 restores from. The PageBackgrounds fixture reads those files back: it recognises a
 * test page by its centre colour, and a picture page by its size and five sampled points. Answers
 * queued on the fake dialog and message services are taken in click order, so each test queues the
 * answers its commands will ask for. Two parameterised suites cover insertion before the current
 * page and the question asked before every page is replaced.
 */
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>

#include "colour/colourchoice.h"
#include "bookstore/booksession.h"
#include "editor/pageeditorwindow.h"
#include "platform/surface.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/fakeservices.h"

namespace {

// Palette colour value whose lowest byte holds red; the tests expect Qt::red from pages filled
// with it.
constexpr qint32 kRed = 0x0000FF;
// Fill colour of the picture file; isPicturePage and the shown colour are checked against it.
const QColor kPictureColour(20, 160, 40);

class PageBackgrounds : public EditorTest {
protected:
    // Loads a page file from the work folder and flags a failed load as a test failure, but still
    // returns the null image so the caller can go on.
    QImage pageImage(const QString& file)
    {
        QImage image(workFile(file));
        EXPECT_FALSE(image.isNull()) << file.toStdString();
        return image;
    }
    // Returns an invalid QColor for an unreadable file, so a comparison with any page colour fails
    // instead of reading pixels from a null image.
    QColor middleOf(const QString& file)
    {
        const QImage image = pageImage(file);
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    }
    // Which test page a page file shows, -1 for none of them.
    int pageIn(const QString& file)
    {
        // Tries test pages 0 to 11 and rereads the file on each pass. The first page whose colour
        // matches the file's centre wins.
        for (int page = 0; page < 12; ++page) {
            if (sameColour(middleOf(file), pageColour(page)))
                return page;
        }
        return -1;
    }
    // A picture of another shape than a page, in a format other than JPEG.
    QString pictureFile()
    {
        // 40×30 PNG, so a page made from it only passes isPicturePage if the command stretched it
        // to the 265×347 page.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(kPictureColour);
        const QString path = temp.file(QStringLiteral("picture.png"));
        EXPECT_TRUE(picture.save(path));
        return path;
    }
    bool isPicturePage(const QString& file)
    {
        const QImage image = pageImage(file);
        // 265×347 is the page size, the same as Picture10's geometry in the load tests.
        if (image.size() != QSize(265, 347))
            return false;
        // Stretched over the whole page, corners included.
        for (const QPoint p : {QPoint(1, 1), QPoint(263, 1), QPoint(1, 345), QPoint(263, 345), QPoint(132, 173)}) {
            if (!sameColour(image.pixelColor(p), kPictureColour))
                return false;
        }
        return true;
    }
    QStringList pageFiles()
    {
        QStringList files;
        for (int page = 0; page <= book.lastPage(); ++page)
            files << fileBytes(workFile(QStringLiteral("ye%1.jpg").arg(page))).toBase64();
        return files;
    }
    void goTo(int page)
    {
        // Moves the session and redraws directly, without going through the Combo3 page list.
        book.setCurrentPage(page);
        form->showCurrentPage();
    }
};

// Fill the current page, check its centre and corner, check that the W copy is untouched, then
// restore page 3 from that copy.
TEST_F(PageBackgrounds, CurrentPageInThePaletteColourAndItsRestore)
{
    openBook(4);
    goTo(3);
    colours.setPaletteColour(kRed);
    click("Command16");
    EXPECT_TRUE(sameColour(middleOf("ye3.jpg"), Qt::red));
    EXPECT_TRUE(sameColour(pageImage("ye3.jpg").pixelColor(0, 0), Qt::red));
    EXPECT_TRUE(sameColour(shownColour(), Qt::red));
    EXPECT_EQ(pageIn("ye3W.jpg"), 3) << "the pristine copy stays";
    click("Command24");
    EXPECT_EQ(pageIn("ye3.jpg"), 3);
    EXPECT_EQ(shownPage(), 3);
}

TEST_F(PageBackgrounds, EveryPageInThePaletteColourWithItsPristineCopy)
{
    openBook(4);
    goTo(2);
    colours.setPaletteColour(kRed);
    // Answer to the confirmation that Command15 asks before it replaces every page.
    fakeMessages().answers << QStringLiteral("继续");
    click("Command15");
    for (int page = 0; page <= 4; ++page) {
        EXPECT_TRUE(sameColour(middleOf(QStringLiteral("ye%1.jpg").arg(page)), Qt::red)) << page;
        EXPECT_TRUE(sameColour(middleOf(QStringLiteral("ye%1W.jpg").arg(page)), Qt::red)) << page;
    }
    EXPECT_EQ(fakeMessages().shown, QStringList{QStringLiteral("已经把内页换成统一颜色的页！")});
    EXPECT_TRUE(sameColour(shownColour(), Qt::red));
    // Filling every page leaves the current page where it was.
    EXPECT_EQ(book.currentPage(), 2);
}

TEST_F(PageBackgrounds, SystemPaletteColourFillsWithItsRealColour)
{
    openBook(1);
    click("Command16"); // the palette colour is still the system's caption text from the load
    const QImage page = pageImage("ye0.jpg");
    // Load sets the palette colour to the system caption text value, and the fill comes out black.
    EXPECT_TRUE(sameColour(page.pixelColor(100, 100), QColor(0, 0, 0)));
}

TEST_F(PageBackgrounds, PicturePageOnPageZeroWritesTheCoverToo)
{
    openBook(3);
    // The file dialog returns the picture made by pictureFile for Command29.
    fakeDialogs().answers << pictureFile();
    click("Command29");
    EXPECT_TRUE(isPicturePage("ye0.jpg"));
    EXPECT_TRUE(isPicturePage("ye0W.jpg"));
    EXPECT_TRUE(isPicturePage("fengmian.jpg"));
    // The picture is also written to fromPicBox.bmp in the work folder.
    EXPECT_TRUE(QFile::exists(workFile("fromPicBox.bmp")));
    EXPECT_TRUE(sameColour(shownColour(), kPictureColour));
    EXPECT_EQ(pageIn("ye1.jpg"), 1);
    ASSERT_EQ(fakeDialogs().calls.size(), 1);
    // The open dialog's first filter names picture files.
    EXPECT_EQ(fakeDialogs().calls[0].filters.value(0).description, QStringLiteral("图片文件"));
}

TEST_F(PageBackgrounds, PicturePageOnPageTwoLeavesTheCoverAlone)
{
    openBook(3);
    goTo(2);
    fakeDialogs().answers << pictureFile();
    click("Command29");
    EXPECT_TRUE(isPicturePage("ye2.jpg"));
    EXPECT_TRUE(isPicturePage("ye2W.jpg"));
    // fengmian.jpg is only written when the current page is 0.
    EXPECT_FALSE(QFile::exists(workFile("fengmian.jpg")));
    EXPECT_EQ(pageIn("ye0.jpg"), 0);
}

TEST_F(PageBackgrounds, CancelledOrUnreadablePictureChangesNoFile)
{
    openBook(3);
    goTo(2);
    QFile text(temp.file(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const QStringList before = pageFiles();
    // Answers taken in order: Command29 first cancelled, then given the unreadable file; Command17
    // the same two again. Only the first pair is counted at the message check.
    fakeDialogs().answers << QString() << text.fileName() << QString() << text.fileName();
    click("Command29");
    click("Command29");
    EXPECT_EQ(fakeMessages().shown.size(), 1) << "the unreadable file is told";
    click("Command17");
    click("Command17");
    EXPECT_EQ(pageFiles(), before);
    EXPECT_FALSE(QFile::exists(workFile("fromPicBox.bmp")));
    // Even when the picture is cancelled or unreadable, Command17 still sets the current page to
    // 1, while Combo3 keeps the "2" chosen before.
    EXPECT_EQ(book.currentPage(), 1) << "all pages from a picture moves to page 1 anyway";
    EXPECT_EQ(shownPage(), 1);
    EXPECT_EQ(combo("Combo3").currentText(), "2") << "the page list keeps its text";
}

TEST_F(PageBackgrounds, EveryPageFromOnePicture)
{
    openBook(3);
    fakeDialogs().answers << pictureFile();
    fakeMessages().answers << QStringLiteral("继续");
    click("Command17");
    for (int page = 0; page <= 3; ++page) {
        EXPECT_TRUE(isPicturePage(QStringLiteral("ye%1.jpg").arg(page))) << page;
        EXPECT_TRUE(isPicturePage(QStringLiteral("ye%1W.jpg").arg(page))) << page;
    }
    // Command17 leaves fengmian.jpg unwritten, unlike Command29 on page 0.
    EXPECT_FALSE(QFile::exists(workFile("fengmian.jpg")));
    EXPECT_EQ(book.currentPage(), 1);
    EXPECT_TRUE(fakeMessages().shown.isEmpty());
}

// One insertion case: its label, the book's last page, the page to insert before, whether the
// dialog is cancelled, and the test page expected in each ye file afterwards.
struct Insertion {
    const char* what;
    int lastPage;
    int before;
    bool cancelled;
    std::vector<int> pages; // test page in each file afterwards; -2 for the picture
};

class PageInsertion : public PageBackgrounds, public ::testing::WithParamInterface<Insertion> {};

TEST_P(PageInsertion, ShiftsThePagesAndCountsTheNewOneUntilTheSaveStoresIt)
{
    const Insertion& c = GetParam();
    openBook(c.lastPage);
    goTo(c.before);
    // An empty answer is the cancelled dialog.
    fakeDialogs().answers << (c.cancelled ? QString() : pictureFile());
    click("Command19");
    // The page is added even when cancelled. Only the book file keeps the old count until a save.
    EXPECT_EQ(book.lastPage(), c.lastPage + 1);
    EXPECT_EQ(ys1Of(bookPath()), c.lastPage) << "the book file's count still matches its rows";
    // Combo3 lists pages 0 to lastPage+1, one more item than the new last page number.
    EXPECT_EQ(combo("Combo3").count(), c.lastPage + 2);
    EXPECT_EQ(combo("Combo7").currentText(), QString::number(c.lastPage + 1));
    EXPECT_EQ(book.currentPage(), c.before);
    for (size_t n = 0; n < c.pages.size(); ++n) {
        const QString file = QStringLiteral("ye%1.jpg").arg(n);
        if (c.pages[n] == -2)
            EXPECT_TRUE(isPicturePage(file)) << c.what << " page " << n;
        else
            EXPECT_EQ(pageIn(file), c.pages[n]) << c.what << " page " << n;
    }
    // fengmian.jpg appears only for a picture actually inserted at page 0.
    EXPECT_EQ(QFile::exists(workFile("fengmian.jpg")), !c.cancelled && c.before == 0);
}

// With last page 4, inserting before page 2 moves test pages 2 to 4 into ye3 to ye5. The picture
// lands in ye2, or, when cancelled, a copy of page 1. With last page 1 and insertion before page
// 0, ye0 gets the picture, or a copy of test page 0.
INSTANTIATE_TEST_SUITE_P(
    BeforeCurrentPage, PageInsertion,
    ::testing::Values(Insertion{"before page 2", 4, 2, false, {0, 1, -2, 2, 3, 4}},
                      Insertion{"before page 2, cancelled", 4, 2, true, {0, 1, 1, 2, 3, 4}},
                      Insertion{"before page 0", 1, 0, false, {-2, 0, 1}},
                      Insertion{"before page 0, cancelled", 1, 0, true, {0, 0, 1}}));

// Insertion shifts the ye files but not the W copies.
TEST_F(PageBackgrounds, RestoreAfterAnInsertionUsesTheOldPristineCopies)
{
    openBook(4);
    goTo(2);
    fakeDialogs().answers << pictureFile();
    click("Command19");
    click("Command24");
    // So restoring page 2 brings back test page 2 from ye2W, not the picture.
    EXPECT_EQ(pageIn("ye2.jpg"), 2) << "the pristine copies did not move";
    EXPECT_EQ(shownPage(), 2);
    goTo(5);
    click("Command24");
    // After the shift, ye5 already holds test page 4, and the restore leaves it that way.
    EXPECT_EQ(pageIn("ye5.jpg"), 4) << "the new last page has no pristine copy";
}

TEST_F(PageBackgrounds, InsertionIsRefusedWhenThePageCountIsFull)
{
    openBook(2);
    // Last page 32767 means 32768 pages, the most the model allows.
    book.setLastPage(32767);
    click("Command19");
    EXPECT_EQ(book.lastPage(), 32767);
    EXPECT_EQ(fakeMessages().shown.size(), 1);
    // Refused before the picture dialog opens, with one message and the book file's count left at
    // 2.
    EXPECT_TRUE(fakeDialogs().calls.isEmpty());
    EXPECT_EQ(ys1Of(bookPath()), 2);
}

TEST_F(PageBackgrounds, LeftBindingStripByPixel)
{
    openBook(2);
    goTo(1);
    // Green pen left on the canvas; the command must draw in black and leave the pen black.
    canvases.page().setPenColour(Qt::green); // a colour left by another command
    click("Command22");
    const QImage page = pageImage("ye1.jpg");
    // A pixel counts as drawn when its grey level is below 60, loose enough for JPEG noise.
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 60; };
    // Ticks every 50 rows from 50 to 300 span x 0 to 24. Three rows below a tick is clear, and x
    // 40 is past the tick's end.
    for (int y = 50; y < 347; y += 50) {
        for (int x = 0; x <= 24; x += 4)
            EXPECT_TRUE(dark(x, y)) << "tick at y " << y << ", x " << x;
        EXPECT_FALSE(dark(12, y + 3)) << "between ticks at " << y;
        EXPECT_FALSE(dark(40, y)) << "the tick ends at 24";
    }
    // The strip's two edges at x 0 and 24 run the full page height, sampled every 7 rows.
    for (int y = 0; y < 347; y += 7) {
        EXPECT_TRUE(dark(0, y)) << y;
        EXPECT_TRUE(dark(24, y)) << y;
    }
    // Inside the strip, away from ticks and edges, the page shows through: the strip is outlined,
    // not filled.
    EXPECT_FALSE(dark(12, 20));
    EXPECT_EQ(pageIn("ye1W.jpg"), 1);
    EXPECT_EQ(canvases.page().penColour(), QColor(Qt::black));
    EXPECT_EQ(shownNumber(), 1);
}

TEST_F(PageBackgrounds, RightBindingStripByPixel)
{
    openBook(1);
    click("Command26");
    const QImage page = pageImage("ye0.jpg");
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 60; };
    // The right strip's ticks sit at rows 51, 101 and so on, one row lower than the left strip's.
    for (int y = 51; y < 347; y += 50)
        EXPECT_TRUE(dark(240, y)) << y;
    EXPECT_TRUE(dark(222, 100));
    EXPECT_FALSE(dark(240, 75));
    EXPECT_FALSE(dark(200, 51));
}

// Commands that replace every page, cover included, ask first; only 继续 goes on, and the
// question counts the pages as the book has them.
struct EveryPageCommand {
    // Button clicked, the exact question expected, and whether a picture must be chosen first.
    const char* button;
    const char* question;
    bool choosesPicture;
};

class ReplacingEveryPage : public PageBackgrounds, public ::testing::WithParamInterface<EveryPageCommand> {
protected:
    // Queues the picture when needed and the message answer unless it is empty. An empty answer
    // queues nothing, as when the box is closed with Escape. Combo7 is set to 6, so Command23's
    // question names 7 pages.
    void run(const char* answer)
    {
        const EveryPageCommand& command = GetParam();
        if (command.choosesPicture)
            fakeDialogs().answers << pictureFile();
        if (*answer)
            fakeMessages().answers << QString::fromUtf8(answer);
        combo("Combo7").setEditText(QStringLiteral("6"));
        click(command.button);
    }
    // Bytes of ye0 to ye4 and their W copies, so any page or copy change is seen.
    QList<QByteArray> files()
    {
        QList<QByteArray> all;
        for (int page = 0; page <= 4; ++page) {
            all << fileBytes(workFile(QStringLiteral("ye%1.jpg").arg(page)))
                << fileBytes(workFile(QStringLiteral("ye%1W.jpg").arg(page)));
        }
        return all;
    }
};

TEST_P(ReplacingEveryPage, AsksAndOnlyContinueReplacesThePages)
{
    openBook(4);
    const QList<QByteArray> before = files();
    for (const char* refusal : {"取消", ""}) { // "": the box closed with Escape
        fakeMessages().asked.clear();
        run(refusal);
        EXPECT_EQ(fakeMessages().asked, QStringList{QString::fromUtf8(GetParam().question)}) << refusal;
        EXPECT_EQ(files(), before) << refusal;
        EXPECT_EQ(book.lastPage(), 4) << refusal;
        // A refusal must not mark the book as changed.
        EXPECT_FALSE(form->model().unsavedChanges()) << refusal;
    }

    run("继续");
    EXPECT_NE(files(), before);
    EXPECT_TRUE(form->model().unsavedChanges());
}

// A book with last page 4 has 5 pages. Command23 with Combo7 at "6" makes 7. The button name
// becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    PageEditor, ReplacingEveryPage,
    ::testing::Values(EveryPageCommand{"Command15", "会把全部 5 页换成调色板色的页，要继续吗？", false},
                      EveryPageCommand{"Command17", "会把全部 5 页换成这张图片，要继续吗？", true},
                      EveryPageCommand{"Command23", "会把全部 5 页换成 7 页调色板色的页，要继续吗？", false}),
    [](const ::testing::TestParamInfo<EveryPageCommand>& info) { return std::string(info.param.button); });

} // namespace
