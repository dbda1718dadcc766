/*
 * Checks the shipped template book's contents, the one-time copy of it into the program folder,
 * and CreateBookFromTemplate, which makes a new book from that copy. fileBytes returns an empty
 * array for a file it cannot open.
 */
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/programfolder.h"
#include "bookstore/templatebook.h"
#include "platform/pagesize.h"
#include "tests/support/tempfolder.h"

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(TemplateBook, ShippedTemplateIsACompleteBookWithTheReaderProgramAndAMovie)
{
    const QString shipped = ShippedTemplatePath();
    ASSERT_FALSE(shipped.isEmpty());
    std::unique_ptr<BookFile> book;
    ASSERT_TRUE(BookFile::open(shipped, DefaultBookPassword(), book).ok());

    qint16 lastPage = -1;
    QString lock;
    QByteArray program, movie;
    ASSERT_TRUE(book->readLastPage(lastPage).ok());
    ASSERT_TRUE(book->readEditLock(lock).ok());
    ASSERT_TRUE(book->readProgram(program).ok());
    ASSERT_TRUE(book->readMovie(movie).ok());

    // lastPage is the index of the last page, so the page count is lastPage + 1.
    EXPECT_EQ((lastPage + 1) % 2, 0) << "an even number of pages";
    EXPECT_EQ(lock, QStringLiteral("9999"));
    // The stored program must match the reader program at FOLVENN_READER_PROGRAM byte for byte.
    EXPECT_EQ(program, fileBytes(QStringLiteral(FOLVENN_READER_PROGRAM)));
    // An executable starts with the ELF magic bytes.
    EXPECT_TRUE(program.startsWith("\x7f" "ELF")) << "an executable";

    // Eight bytes cover the signature, the version byte and the four-byte length field read below.
    ASSERT_GE(movie.size(), 8);
    // "FWS" begins an uncompressed SWF movie.
    EXPECT_EQ(movie.left(3), QByteArray("FWS"));
    EXPECT_EQ(qFromLittleEndian<quint32>(movie.constData() + 4), quint32(movie.size()))
        << "the header's length field matches the movie";
    EXPECT_EQ(movie.right(2), QByteArray(2, '\0')) << "ends with the End tag";

    int pages = 0;
    ASSERT_TRUE(book->walkPages([&](int, const QByteArray& bytes) {
                         QImage page;
                         EXPECT_TRUE(page.loadFromData(bytes, "JPEG"));
                         EXPECT_EQ(page.size(), QSize(kPageWidth, kPageHeight));
                         // The top-left pixel must be near white (grey 250 or more) on every page.
                         EXPECT_GE(qGray(page.pixel(0, 0)), 250);
                         ++pages;
                         return Status::Ok();
                     }).ok());
    EXPECT_EQ(pages, lastPage + 1);
}

TEST(TemplateBook, SeedingCopiesTheTemplateOnceAndKeepsTheUsersEdits)
{
    TempFolder temp;
    // The first seeding finds no template in the program folder and copies the shipped one.
    ASSERT_TRUE(SeedTemplateBook().ok());
    EXPECT_EQ(fileBytes(TemplateBookPath()), fileBytes(ShippedTemplatePath()));

    temp.write(QStringLiteral("home/mhdzs"), "edited by the user");
    ASSERT_TRUE(SeedTemplateBook().ok());
    // When a template is already in place, seeding again leaves it as the user left it.
    EXPECT_EQ(fileBytes(TemplateBookPath()), QByteArray("edited by the user"));
}

// A book that could be made but never saved page by page is not made.
TEST(TemplateBook, ANewBookWhoseJournalNameWouldBeTooLongIsRefused)
{
    TempFolder temp;
    const QString typed = temp.file(QString(82, QChar(0x4e66)) + QStringLiteral("aa"));  // 248 bytes with ".gc"
    QString bookPath;
    const Status s = CreateBookFromTemplate(typed, bookPath);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(QStringLiteral("太长"))) << s.message().toStdString();
    EXPECT_TRUE(bookPath.isEmpty());
    // A name typed without an extension would be made with .gc added, so that is the file that
    // must not exist.
    EXPECT_FALSE(QFileInfo::exists(typed + QStringLiteral(".gc")));
}

TEST(TemplateBook, NewBookTakesTheTypedNameWithOneGcExtension)
{
    const struct {
        const char* typed;
        const char* created;
    } cases[] = {{"story", "story.gc"}, {"story.gc", "story.gc"}, {"a.gc.b", "a.gc.b.gc"}, {"x.GC", "x.GC.gc"}};
    for (const auto& c : cases) {
        // A fresh TempFolder for each case, so every name starts out free.
        TempFolder temp;
        QString bookPath;
        const Status s = CreateBookFromTemplate(temp.file(QString::fromUtf8(c.typed)), bookPath);
        ASSERT_TRUE(s.ok()) << c.typed << ": " << s.message().toStdString();
        EXPECT_EQ(bookPath, temp.file(QString::fromUtf8(c.created)));
        EXPECT_EQ(fileBytes(bookPath), fileBytes(TemplateBookPath()));
    }
}

TEST(TemplateBook, NewBookRefusesANameThatIsTaken)
{
    TempFolder temp;
    temp.write(QStringLiteral("taken.gc"), "someone's book");
    // Writing a file inside "folder" creates it as a directory, and a directory also counts as a
    // taken name.
    temp.write(QStringLiteral("folder/inside"), "");
    for (const char* typed : {"taken", "taken.gc", "folder"}) {
        QString bookPath;
        const Status s = CreateBookFromTemplate(temp.file(QString::fromUtf8(typed)), bookPath);
        EXPECT_EQ(s.message(), QStringLiteral("有同名文件！")) << typed;
        EXPECT_TRUE(bookPath.isEmpty());
    }
    EXPECT_EQ(temp.read(QStringLiteral("taken.gc")), QByteArray("someone's book"));
}

} // namespace
