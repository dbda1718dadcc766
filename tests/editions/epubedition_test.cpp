/*
 * Exports small generated books with ExportEpubEdition and checks the archive read back. The
 * checks cover the mimetype entry's raw local header, which entries are stored or deflated, and
 * the package document's spine sides, direction and metadata. They also cover the navigation
 * document, each page's XHTML with its picture and positioned words, the book's persistent
 * identifier, and what failed writes and unreadable pages leave behind. The fixture makes a book
 * in a temporary folder and exports it to a fixed target. It expects success and an undamaged
 * report.
 */
#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "bookstore/bookpassword.h"
#include "editions/epubedition.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/editions/epubarchivereader.h"
#include "tests/editions/wordsbook.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempfolder.h"

namespace {

// Every value of the attribute in the document, in order.
QStringList attributeValues(const QByteArray& xml, const QString& element, const QString& attribute)
{
    QStringList values;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        // Elements that lack the attribute are skipped rather than counted as empty, so the list
        // holds only values that are present.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element &&
            reader.attributes().hasAttribute(attribute))
            values << reader.attributes().value(attribute).toString();
    }
    // The error is checked after the loop, so malformed XML fails the test and not just returns a
    // short list.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return values;
}

// The texts of the elements, in order.
QStringList elementTexts(const QByteArray& xml, const QString& element)
{
    QStringList texts;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        // IncludeChildElements joins the text of nested elements and moves the reader past the end
        // tag.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element)
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return texts;
}

class EpubEdition : public ::testing::Test {
protected:
    QList<ArchiveEntry> exported(const WordsBook& made, const EpubEditionOptions& options = {.title = QStringLiteral("书")})
    {
        std::unique_ptr<BookFile> book = MakeWordsBook(path, made);
        ExtractReport report;
        // Pages run from 0, the cover, to lastPage.
        const Status s = ExportEpubEdition(*book, qint16(made.lastPage), target, options, report);
        EXPECT_TRUE(s) << s.message().toStdString();
        EXPECT_FALSE(report.damaged());
        return ReadArchive(target);
    }

    TempFolder temp;
    QString path = temp.file(QStringLiteral("book.gc"));
    QString target = temp.file(QStringLiteral("书.epub"));
};

// The media type comes first, stored and without an extra field, so a reader knows the file by
// its first bytes; pictures are stored byte for byte as the book holds them, text deflated.
TEST_F(EpubEdition, TheMediaTypeComesFirstAndThePicturesAsStored)
{
    const WordsBook made{.lastPage = 3};
    const QList<ArchiveEntry> entries = exported(made);
    const QByteArray file = temp.read(QStringLiteral("书.epub"));
    EXPECT_TRUE(file.startsWith(QByteArray("PK\x03\x04", 4)));
    // The file-name length sits at offset 26 of the local header, little-endian, and 8 is the
    // length of "mimetype".
    EXPECT_EQ(file.mid(26, 2), QByteArray("\x08\x00", 2)) << "the name's length";
    EXPECT_EQ(file.mid(28, 2), QByteArray("\x00\x00", 2)) << "no extra field";
    // The content follows the name directly, with no extra field and uncompressed: 8 name bytes
    // plus 20 for "application/epub+zip" make 28.
    EXPECT_EQ(file.mid(30, 28), "mimetypeapplication/epub+zip");

    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries[0].name, QStringLiteral("mimetype"));
    EXPECT_TRUE(entries[0].stored);
    for (int page = 0; page <= made.lastPage; ++page) {
        // Page numbers are zero-padded to five digits: page 3 gives "page-00003.jpg".
        const QString name = QStringLiteral("OEBPS/images/page-%1.jpg").arg(page, 5, 10, QLatin1Char('0'));
        EXPECT_EQ(ArchiveFile(entries, name), WordsBookPage(made, page)) << page;
    }
    for (const ArchiveEntry& entry : entries) {
        // Exactly the mimetype entry and the pictures are stored; every other entry must be
        // deflated.
        EXPECT_EQ(entry.stored, entry.name == QLatin1String("mimetype") || entry.name.endsWith(QLatin1String(".jpg")))
            << entry.name.toStdString();
    }
}

struct SpreadCase {
    bool rightToLeft;
    QStringList sides;  // of the cover and pages 1, 2, 3
    QStringList direction;
};

class EpubSpreads : public EpubEdition, public ::testing::WithParamInterface<SpreadCase> {};

// As a printed book: the cover alone, then each spread's first page on the left, mirrored for
// a book read from the right.
TEST_P(EpubSpreads, PagesFaceEachOtherAsInAPrintedBook)
{
    const SpreadCase& c = GetParam();
    const QList<ArchiveEntry> entries = exported({.lastPage = 3}, {.title = QStringLiteral("书"), .rightToLeft = c.rightToLeft});
    const QByteArray package = ArchiveFile(entries, QStringLiteral("OEBPS/content.opf"));
    // Left to right, the cover is a right page on its own, then pages alternate left and right;
    // right to left, the sides are mirrored.
    EXPECT_EQ(attributeValues(package, QStringLiteral("itemref"), QStringLiteral("properties")), c.sides);
    // The direction attribute appears only for right to left, so the list is empty otherwise.
    EXPECT_EQ(attributeValues(package, QStringLiteral("spine"), QStringLiteral("page-progression-direction")), c.direction);
    EXPECT_TRUE(package.contains("<meta property=\"rendition:layout\">pre-paginated</meta>"));
}

INSTANTIATE_TEST_SUITE_P(
    Directions, EpubSpreads,
    ::testing::Values(SpreadCase{false,
                                 {"page-spread-right", "page-spread-left", "page-spread-right", "page-spread-left"},
                                 {}},
                      SpreadCase{true,
                                 {"page-spread-left", "page-spread-right", "page-spread-left", "page-spread-right"},
                                 {"rtl"}}));

// The reader's numbering everywhere: the cover is 封面, the pages are numbered from 1.
TEST_F(EpubEdition, TheNavigationNumbersThePagesAsTheReaderDoes)
{
    const QList<ArchiveEntry> entries = exported({.lastPage = 3});
    const QByteArray navigation = ArchiveFile(entries, QStringLiteral("OEBPS/nav.xhtml"));
    // Three link lists in order: the table of contents (cover, then "第 N 页"), the page list
    // (cover, then bare numbers) and the landmarks (cover and body).
    EXPECT_EQ(elementTexts(navigation, QStringLiteral("a")),
              (QStringList{"封面", "第 1 页", "第 2 页", "第 3 页", "封面", "1", "2", "3", "封面", "正文"}));
    EXPECT_EQ(attributeValues(navigation, QStringLiteral("nav"), QStringLiteral("epub:type")),
              (QStringList{"toc", "page-list", "landmarks"}));
    // Only the two landmark links carry an epub:type.
    EXPECT_EQ(attributeValues(navigation, QStringLiteral("a"), QStringLiteral("epub:type")),
              (QStringList{"cover", "bodymatter"}));
}

// Each page shows its picture at its size, its words over it at their boxes in print order; a
// page without words is named in its picture's alt, the cover by the title.
TEST_F(EpubEdition, EachPageCarriesItsWordsAtTheirBoxes)
{
    WordsBook made{.lastPage = 2, .size = {300, 400}};
    made.words = [](int page) { return page == 1 ? TwoLinesOfWords(page) : TextLayer(); };
    const QList<ArchiveEntry> entries =
        exported(made, {.title = QStringLiteral("小书 <1>"), .author = QStringLiteral("作者")});

    const QByteArray one = ArchiveFile(entries, QStringLiteral("OEBPS/page-00001.xhtml"));
    EXPECT_EQ(elementTexts(one, QStringLiteral("p")), (QStringList{"第 1 页的字 Hello", "竖排"}));
    // Each line is placed at its word box in pixels. The second box, 14 wide and 28 high, is the
    // vertical line.
    EXPECT_EQ(attributeValues(one, QStringLiteral("p"), QStringLiteral("style")),
              (QStringList{"left:40px;top:60px;width:150px;height:14px;font-size:13.33px",
                           "left:230px;top:40px;width:14px;height:28px;font-size:13.33px"}));
    EXPECT_EQ(attributeValues(one, QStringLiteral("p"), QStringLiteral("class")), (QStringList{"line", "line down"}));
    // The viewport matches the page size of 300 by 400.
    EXPECT_EQ(attributeValues(one, QStringLiteral("meta"), QStringLiteral("content")),
              QStringList{"width=300, height=400"});
    // A page with words has an empty alt; page 2 has none, so its alt names it.
    EXPECT_EQ(attributeValues(one, QStringLiteral("img"), QStringLiteral("alt")), QStringList{""});

    EXPECT_EQ(attributeValues(ArchiveFile(entries, QStringLiteral("OEBPS/page-00002.xhtml")), QStringLiteral("img"),
                              QStringLiteral("alt")),
              QStringList{"第 2 页"});
    EXPECT_EQ(attributeValues(ArchiveFile(entries, QStringLiteral("OEBPS/page-00000.xhtml")), QStringLiteral("img"),
                              QStringLiteral("alt")),
              QStringList{"小书 <1>"});
    const QByteArray package = ArchiveFile(entries, QStringLiteral("OEBPS/content.opf"));
    EXPECT_EQ(elementTexts(package, QStringLiteral("title")), QStringList{"小书 <1>"});
    EXPECT_EQ(elementTexts(package, QStringLiteral("creator")), QStringList{"作者"});
    EXPECT_EQ(elementTexts(package, QStringLiteral("language")), QStringList{"zh-CN"});
}

// Words are text, whatever they hold: markup stays text, and characters XML cannot carry are
// left out rather than break the page.
TEST_F(EpubEdition, WordsThatLookLikeMarkupStayText)
{
    WordsBook made{.lastPage = 1};
    made.words = [](int) {
        // "&amp;" must come back literally, so it is escaped once as text. \x01 is not allowed in
        // XML 1.0 and is expected to be dropped.
        return TextLayer{{QStringLiteral("</p><script>alert(1)</script>&amp;\x01"), QRect(1, 1, 50, 10)}};
    };
    const QByteArray page = ArchiveFile(exported(made), QStringLiteral("OEBPS/page-00001.xhtml"));
    EXPECT_EQ(elementTexts(page, QStringLiteral("p")), QStringList{"</p><script>alert(1)</script>&amp;"});
    EXPECT_EQ(elementTexts(page, QStringLiteral("script")), QStringList{});
}

struct AccessCase {
    const char* what;
    std::function<TextLayer(int)> words;
    QStringList modes;
    QStringList sufficient;
};

class EpubAccess : public EpubEdition, public ::testing::WithParamInterface<AccessCase> {};

// The accessibility metadata tells what the book has: textual access only with words.
TEST_P(EpubAccess, TheMetadataSaysWhatTheBookHas)
{
    const AccessCase& c = GetParam();
    WordsBook made{.lastPage = 3};
    made.words = c.words;
    const QByteArray package = ArchiveFile(exported(made), QStringLiteral("OEBPS/content.opf"));
    QStringList modes, sufficient;
    QXmlStreamReader reader(package);
    while (!reader.atEnd()) {
        // Only meta elements are read, and of those only the two access properties are collected.
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("meta"))
            continue;
        const QString property = reader.attributes().value(QStringLiteral("property")).toString();
        if (property == QLatin1String("schema:accessMode"))
            modes << reader.readElementText();
        else if (property == QLatin1String("schema:accessModeSufficient"))
            sufficient << reader.readElementText();
    }
    EXPECT_EQ(modes, c.modes) << c.what;
    EXPECT_EQ(sufficient, c.sufficient) << c.what;
    EXPECT_TRUE(package.contains("schema:accessibilitySummary")) << c.what;
    EXPECT_TRUE(package.contains("<meta property=\"schema:accessibilityHazard\">none</meta>")) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Words, EpubAccess,
    ::testing::Values(AccessCase{"no words", [](int) { return TextLayer(); }, {"visual"}, {"visual"}},
                      AccessCase{"words on some pages",
                                 [](int page) { return page == 2 ? TwoLinesOfWords(page) : TextLayer(); },
                                 {"visual", "textual"},
                                 {"visual"}},
                      AccessCase{"words on every page but the cover",
                                 [](int page) { return page > 0 ? TwoLinesOfWords(page) : TextLayer(); },
                                 {"visual", "textual"},
                                 {"visual", "textual"}}));

QString identifierIn(const QList<ArchiveEntry>& entries)
{
    const QStringList ids = elementTexts(ArchiveFile(entries, QStringLiteral("OEBPS/content.opf")), QStringLiteral("identifier"));
    // value(0) gives an empty string when no identifier exists, so the comparisons below still
    // run.
    return ids.value(0);
}

// The identifier is made once and kept in the book: every edition of one book has it, another
// book has its own.
TEST_F(EpubEdition, TheIdentifierIsTheBooksOwn)
{
    std::unique_ptr<BookFile> book = MakeWordsBook(path, {.lastPage = 1});
    ExtractReport report;
    ASSERT_TRUE(ExportEpubEdition(*book, 1, target, {.title = QStringLiteral("书")}, report));
    const QString first = identifierIn(ReadArchive(target));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^urn:uuid:[0-9a-f-]{36}$")).match(first).hasMatch()) << first.toStdString();
    book.reset();
    // Reopening the file shows the identifier is kept in the book file, not only in memory.
    ASSERT_TRUE(BookFile::open(path, BookPassword(), book));
    ASSERT_TRUE(ExportEpubEdition(*book, 1, target, {.title = QStringLiteral("书")}, report));
    EXPECT_EQ(identifierIn(ReadArchive(target)), first);

    const QString other = temp.file(QStringLiteral("other.gc"));
    std::unique_ptr<BookFile> otherBook = MakeWordsBook(other, {.lastPage = 1});
    ASSERT_TRUE(ExportEpubEdition(*otherBook, 1, target, {.title = QStringLiteral("书")}, report));
    EXPECT_NE(identifierIn(ReadArchive(target)), first);
}

// A write that fails (a full disk) leaves the earlier edition as it was and nothing beside it.
TEST_F(EpubEdition, AFailedWriteKeepsTheEarlierEdition)
{
    std::unique_ptr<BookFile> book = MakeWordsBook(path, {.lastPage = 20});
    temp.write(QStringLiteral("书.epub"), "an earlier edition");
    // Hidden entries are listed too, so a leftover temporary file would show up in the comparison.
    const QStringList before = QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ExtractReport report;
    Status written = Status::Ok();
    {
        // The size limit holds only inside this block and is lifted before the file is read back.
        FileSizeLimit full(20000);  // the pages do not fit
        written = ExportEpubEdition(*book, 20, target, {.title = QStringLiteral("书")}, report);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(temp.read(QStringLiteral("书.epub")), "an earlier edition");
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    // A language value holding a space and a quote also makes the export fail.
    EXPECT_FALSE(ExportEpubEdition(*book, 20, target, {.title = QStringLiteral("书"), .language = QStringLiteral("zh CN\"")}, report));
}

// Pages the book lacks, and stored values that are no picture, become blank pages named in
// the report; the archive still has every page.
TEST_F(EpubEdition, MissingAndDamagedPagesBecomeBlankPages)
{
    std::unique_ptr<BookFile> book = makeBook(path, 2);  // pages of bytes that are no pictures
    ExtractReport report;
    ASSERT_TRUE(ExportEpubEdition(*book, 4, target, {.title = QStringLiteral("书")}, report));
    // Pages 0 to 2 exist but hold no picture; pages 3 and 4 are beyond the book's pages.
    EXPECT_EQ(report.notPictures, (QList<int>{0, 1, 2}));
    EXPECT_EQ(report.blankPages, (QList<int>{3, 4}));
    const QList<ArchiveEntry> entries = ReadArchive(target);
    for (int page = 0; page <= 4; ++page) {
        const QByteArray picture = ArchiveFile(entries, QStringLiteral("OEBPS/images/page-%1.jpg").arg(page, 5, 10, QLatin1Char('0')));
        // FF D8 is the JPEG start-of-image marker, so every page, blank or not, has a JPEG
        // picture.
        EXPECT_TRUE(picture.startsWith("\xFF\xD8")) << page;
    }
}

} // namespace
