/*
 * Drives the editor's publishing commands: each test opens a book through the fixture, types a
 * publish name into Text6 and presses a button, while the fake dialog and message services supply
 * queued answers and record what was asked and shown. The copy with its reader, the web edition,
 * the PDF and the EPUB are each checked against the rows of the stored book, so an edition that is
 * written after a save carries exactly the saved pages. Other cases check that an empty name, a
 * cancelled dialog, a foreign folder or a failed write leaves existing files as they were. The PDF
 * checks run the external tools pdfimages and qpdf, so these must be installed.
 */
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

#include "bookstore/bookmemory.h"
#include "bookstore/bookpassword.h"
#include "bookstore/publishing.h"
#include "editor/pageeditorwindow.h"
#include "tests/editions/epubarchivereader.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/fakeservices.h"
#include "tests/support/filesizelimit.h"

namespace {

using Publishing = EditorTest;

// A name of only spaces counts as empty. The refusal comes before any save and before any dialog,
// so the book file's bytes stay the same and no dialog call is recorded.
TEST_F(Publishing, AnEmptyNameIsRefusedBeforeAnythingIsSaved)
{
    openBook(3);
    const QByteArray before = fileBytes(bookPath());
    form->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("   "));
    click("Command30");
    EXPECT_EQ(fakeMessages().shown, QStringList{QStringLiteral("请输入出版书名！")});
    EXPECT_TRUE(fakeDialogs().calls.isEmpty());
    EXPECT_EQ(fileBytes(bookPath()), before);
}

// Opens the book with the default password and returns its stored edit-lock code. A failed open or
// read is recorded as a test failure, and the code is then returned empty.
QString lockOf(const QString& bookPath)
{
    std::unique_ptr<BookFile> book;
    EXPECT_TRUE(BookFile::open(bookPath, DefaultBookPassword(), book).ok());
    QString code;
    // Testing book first avoids dereferencing a null pointer when the open above failed.
    EXPECT_TRUE(book && book->readEditLock(code).ok());
    return code;
}

// The lock chosen goes into the published copy; the author's own book keeps its code and still
// opens for editing.
TEST_F(Publishing, TheChosenLockGoesIntoThePublishedCopyAndTheBookKeepsItsOwn)
{
    openBook(3);
    const QString ownCode = lockOf(bookPath());
    auto* lock = form->findChild<QPushButton*>(QStringLiteral("Command14"));
    EXPECT_EQ(lock->text(), QStringLiteral("允许编辑"));
    form->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("  书一  "));
    // Each entry pairs the caption the lock button shows after a press with the code the copy
    // published after that press must hold. Two presses bring the button back to its starting
    // caption.
    const struct {
        QString caption; // what the button offers after the press
        QString code;
    } presses[] = {{QStringLiteral("不允许编辑"), kEditingAllowed}, {QStringLiteral("允许编辑"), kEditingForbidden}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.code.toStdString());
        lock->click();
        EXPECT_EQ(lock->text(), press.caption);
        // Each code gets its own folder, so the second publish never meets the first copy.
        const QString folder = temp.file(QStringLiteral("出版") + press.code);
        fakeDialogs().answers = {folder};
        fakeMessages().shown.clear();
        click("Command30");

        EXPECT_EQ(fakeMessages().shown, QStringList{QStringLiteral("保存完毕！")});
        // The copy's name is the trimmed text "书一" plus ".gc", so the spaces typed around the name
        // are dropped.
        const QString copy = folder + QStringLiteral("/书一.gc");
        EXPECT_EQ(lockOf(copy), press.code);
        // The copy holds the same page rows as the author's book; only the lock differs.
        EXPECT_EQ(rowsOf(copy), rowsOf(bookPath()));
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/读书器.exe")).isExecutable());
        EXPECT_EQ(lockOf(bookPath()), ownCode);
        std::unique_ptr<BookFile> own;
        ASSERT_TRUE(BookFile::open(bookPath(), DefaultBookPassword(), own).ok());
        // The author's own code must still pass the lock check, so publishing a locked copy never
        // locks the author out of their own book.
        EXPECT_TRUE(CheckEditLock(*own).ok()) << "打开 does not refuse the author's book";
    }
}

TEST_F(Publishing, ACancelledFolderDialogPublishesNothing)
{
    // No folder answer is queued, so the one folder dialog ends without a folder, and nothing is
    // published or announced.
    openBook(1);
    form->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("书一"));
    click("Command30");
    EXPECT_TRUE(fakeMessages().shown.isEmpty());
    EXPECT_EQ(fakeDialogs().calls.size(), 1);
}

TEST_F(Publishing, TheWebEditionIsWrittenAfterASaveIntoAFolderNamedForTheBook)
{
    openBook(2);
    // Row 0 of the book is compared with the work file ye0.jpg below. A match shows that this
    // change was saved before the edition was written.
    click("Command16"); // an unsaved change: the edition shows the book as saved
    form->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("我的书"));
    // The edition goes into a subfolder named after the book inside the chosen folder, and its
    // index.html is named in the message.
    const QString target = temp.file(QStringLiteral("网页/我的书"));
    QDir().mkpath(temp.file(QStringLiteral("网页")));
    fakeDialogs().answers = {temp.file(QStringLiteral("网页"))};

    click("webEditionButton");

    ASSERT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_TRUE(fakeMessages().shown[0].contains(target + QStringLiteral("/index.html")));
    const QList<QByteArray> rows = rowsOf(bookPath());
    EXPECT_EQ(rows[0], fileBytes(workFile(QStringLiteral("ye0.jpg")))) << "saved first";
    for (int n = 0; n < rows.size(); ++n)
        EXPECT_EQ(fileBytes(target + QStringLiteral("/pages/%1.jpg").arg(n)), rows[n]) << n;
    EXPECT_TRUE(QString::fromUtf8(fileBytes(target + QStringLiteral("/index.html"))).contains(QStringLiteral("我的书")));

    // Again: the earlier edition is replaced only when the user says so.
    fakeDialogs().answers = {temp.file(QStringLiteral("网页"))};
    fakeMessages().answers = {QStringLiteral("取消")};
    QFile::remove(target + QStringLiteral("/pages/1.jpg"));
    click("webEditionButton");
    EXPECT_EQ(fakeMessages().asked.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/pages/1.jpg")));
    fakeDialogs().answers = {temp.file(QStringLiteral("网页"))};
    fakeMessages().answers = {QStringLiteral("替换")};
    click("webEditionButton");
    EXPECT_EQ(fileBytes(target + QStringLiteral("/pages/1.jpg")), rows[1]);
}

// A folder that bears the book's name but holds other files is refused outright. The user is told
// it exists, is never offered a replacement, and keeps the one file in it untouched.
TEST_F(Publishing, TheWebEditionNeverWritesIntoAFolderThatIsNoEdition)
{
    openBook(1);
    form->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("照片"));
    temp.write(QStringLiteral("照片/假期.jpg"), "the user's own");
    fakeDialogs().answers = {temp.path()};
    click("webEditionButton");
    ASSERT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_TRUE(fakeMessages().shown[0].contains(QStringLiteral("已经存在")));
    EXPECT_TRUE(fakeMessages().asked.isEmpty());
    EXPECT_EQ(QDir(temp.file(QStringLiteral("照片"))).entryList(QDir::Files), QStringList{QStringLiteral("假期.jpg")});
}

TEST_F(Publishing, ThePdfIsWrittenAfterASaveWithThePagesAsStored)
{
    openBook(2);
    click("Command16"); // an unsaved change: the PDF shows the book as saved
    form->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("我的书"));
    // The answer has no extension; the export adds ".pdf", as the path checked in the message
    // shows.
    fakeDialogs().answers = {temp.file(QStringLiteral("我的书"))};

    click("pdfButton");

    const QString pdf = temp.file(QStringLiteral("我的书.pdf"));
    ASSERT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_TRUE(fakeMessages().shown[0].contains(pdf)) << fakeMessages().shown[0].toStdString();
    ASSERT_EQ(fakeDialogs().calls.size(), 1);
    EXPECT_EQ(fakeDialogs().calls[0].filters[0].pattern, QStringLiteral("*.pdf"));
    const QList<QByteArray> rows = rowsOf(bookPath());
    EXPECT_EQ(rows[0], fileBytes(workFile(QStringLiteral("ye0.jpg")))) << "saved first";
    QDir().mkpath(temp.file(QStringLiteral("images")));
    QProcess images;
    // pdfimages -j writes embedded JPEGs out unchanged as p-000.jpg, p-001.jpg and so on. A byte
    // match with each row shows that the pages were stored in the PDF without re-encoding.
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-j"), pdf, temp.file(QStringLiteral("images/p"))});
    ASSERT_TRUE(images.waitForFinished(-1));
    for (int n = 0; n < rows.size(); ++n)
        EXPECT_EQ(fileBytes(temp.file(QStringLiteral("images/p-%1.jpg").arg(n, 3, 10, QLatin1Char('0')))), rows[n]) << n;
}

// The direction the reader reads a book in is the one its editions are read in.
TEST_F(Publishing, ABookReadFromTheRightIsPublishedToBeReadFromTheRight)
{
    openBook(1);
    form->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("书"));
    // Reads the page list the web edition writes, which holds the "rtl" flag.
    const auto pageList = [this](const QString& folder) {
        return QString::fromUtf8(fileBytes(temp.file(folder + QStringLiteral("/书/book.js"))));
    };
    const auto pdfObjects = [this](const QString& name) {
        QProcess qpdf;
        // qpdf --qdf with object streams disabled writes every object as plain text, so the PDF's
        // /Direction entry can be found by a string search.
        qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                                            temp.file(name), QStringLiteral("-")});
        EXPECT_TRUE(qpdf.waitForFinished(-1));
        return QString::fromLatin1(qpdf.readAllStandardOutput());
    };
    const auto publishBoth = [this](const QString& folder, const QString& pdf) {
        QDir().mkpath(temp.file(folder));
        fakeDialogs().answers = {temp.file(folder)};
        click("webEditionButton");
        fakeDialogs().answers = {temp.file(pdf)};
        click("pdfButton");
    };

    publishBoth(QStringLiteral("左"), QStringLiteral("左"));
    EXPECT_TRUE(pageList(QStringLiteral("左")).contains(QStringLiteral("\"rtl\":false")));
    EXPECT_FALSE(pdfObjects(QStringLiteral("左.pdf")).contains(QStringLiteral("/Direction /R2L")));

    // The reading direction is set in the book's memory between the two rounds, and both editions
    // must follow it.
    BookMemory(bookPath()).setRightToLeft(true);
    publishBoth(QStringLiteral("右"), QStringLiteral("右"));
    EXPECT_TRUE(pageList(QStringLiteral("右")).contains(QStringLiteral("\"rtl\":true")))
        << pageList(QStringLiteral("右")).toStdString();
    EXPECT_TRUE(pdfObjects(QStringLiteral("右.pdf")).contains(QStringLiteral("/Direction /R2L")));
    // Four messages, one for each of the two editions in each of the two rounds: none of the
    // publishes failed.
    EXPECT_EQ(fakeMessages().shown.size(), 4) << fakeMessages().shown.join('\n').toStdString();
}

// 出版EPUB saves first, adds ".epub" to the name chosen and carries the saved pages as stored;
// a write that fails says why and keeps the earlier file.
TEST_F(Publishing, TheEpubIsWrittenAfterASaveAndAFailedOneKeepsTheEarlierFile)
{
    openBook(2);
    click("Command16");
    form->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("我的书"));
    fakeDialogs().answers = {temp.file(QStringLiteral("我的书"))};
    click("epubButton");

    const QString epub = temp.file(QStringLiteral("我的书.epub"));
    ASSERT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_TRUE(fakeMessages().shown[0].contains(epub)) << fakeMessages().shown[0].toStdString();
    ASSERT_EQ(fakeDialogs().calls.size(), 1);
    EXPECT_EQ(fakeDialogs().calls[0].filters[0].pattern, QStringLiteral("*.epub"));
    const QList<QByteArray> rows = rowsOf(bookPath());
    EXPECT_EQ(rows[0], fileBytes(workFile(QStringLiteral("ye0.jpg")))) << "saved first";
    const QList<ArchiveEntry> entries = ReadArchive(epub);
    for (int n = 0; n < rows.size(); ++n)
        EXPECT_EQ(ArchiveFile(entries, QStringLiteral("OEBPS/images/page-%1.jpg").arg(n, 5, 10, QLatin1Char('0'))), rows[n]) << n;

    const QByteArray written = fileBytes(epub);
    // The second export targets the same file that was just written, so a failure can be seen to
    // leave it unchanged.
    fakeDialogs().answers = {epub};
    {
        // The limit lasts only for this scope, and with it in place the export's write fails, as
        // the message check below expects.
        FileSizeLimit full(100);
        click("epubButton");
    }
    ASSERT_EQ(fakeMessages().shown.size(), 2);
    EXPECT_TRUE(fakeMessages().shown[1].contains(QStringLiteral("不能写入"))) << fakeMessages().shown[1].toStdString();
    EXPECT_EQ(fileBytes(epub), written);
    // Listing hidden files and any name that only begins with the book's name shows that no
    // partial or temporary file is left beside the kept one.
    EXPECT_EQ(QDir(temp.path()).entryList({QStringLiteral("*书.epub*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("我的书.epub")});
}

TEST_F(Publishing, AFailedPdfExportSaysWhyAndLeavesAnEarlierFileAsItWas)
{
    openBook(2);
    form->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("我的书"));
    // The file path comes from the dialog answer, not from the name in Text6.
    const QString pdf = temp.file(QStringLiteral("书.pdf"));
    // A file already at the target holds known bytes, so it can be seen whether a failed export
    // overwrote it.
    temp.write(QStringLiteral("书.pdf"), "an earlier one");
    fakeDialogs().answers = {pdf};
    {
        FileSizeLimit full(100);
        click("pdfButton");
    }
    ASSERT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_TRUE(fakeMessages().shown[0].contains(QStringLiteral("不能写入文件"))) << fakeMessages().shown[0].toStdString();
    EXPECT_EQ(fileBytes(pdf), "an earlier one");
    EXPECT_EQ(QDir(temp.path()).entryList({QStringLiteral("*书.pdf*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("书.pdf")});
}

} // namespace
