#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/codepage.h"
#include "tests/app/commandlinerun.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/tempfolder.h"

namespace {

// A book from the template with a short story typeset from page 1 on.
class PageWords : public ::testing::Test {
protected:
    PageWords()
    {
        EXPECT_EQ(run({"new", book}).code, 0);
        QStringList lines;
        for (int n = 1; n <= 30; ++n)
            lines << QStringLiteral("第%1段，Hello Folvenn").arg(n);
        temp.write(QStringLiteral("story.txt"), EncodeText(lines.join(QStringLiteral("\r\n"))));
        const Outcome typeset = run({"typeset", book, temp.file("story.txt"), "--from-page", "0",
                                     "--bytes-per-line", "40", "--lines-per-page", "12"});
        EXPECT_EQ(typeset.code, 0) << typeset.err.toStdString();
    }
    // The words of every page, as `folvenn text --json` gives them.
    QJsonArray pagesOf(const QString& bookPath)
    {
        const Outcome text = run({"text", bookPath, "--json"});
        EXPECT_EQ(text.code, 0) << text.err.toStdString();
        return QJsonDocument::fromJson(text.out.toUtf8()).array();
    }

    TempFolder temp;
    QString book = temp.file(QStringLiteral("book.gc"));
};

// Typesetting keeps every line it prints: twelve to a page, in order, each across, in the
// typeset font, its box inside the page.
TEST_F(PageWords, TypesetKeepsEveryLineAndTextListsThem)
{
    const QJsonArray pages = pagesOf(book);
    ASSERT_EQ(pages.size(), 3);
    int paragraph = 0;
    for (const QJsonValue& page : pages) {
        EXPECT_NE(page[QStringLiteral("page")].toInt(), 0) << "nothing was printed on the cover";
        for (const QJsonValue& line : page[QStringLiteral("lines")].toArray()) {
            EXPECT_EQ(line[QStringLiteral("text")].toString(), QStringLiteral("第%1段，Hello Folvenn").arg(++paragraph));
            EXPECT_EQ(line[QStringLiteral("direction")].toString(), QStringLiteral("across"));
            EXPECT_EQ(line[QStringLiteral("font")].toString(), QStringLiteral("宋体"));
            const QJsonArray box = line[QStringLiteral("box")].toArray();
            EXPECT_GT(box[2].toInt(), 0);
            EXPECT_LE(box[0].toInt() + box[2].toInt(), 265);
        }
    }
    EXPECT_EQ(paragraph, 30);
    EXPECT_EQ(pages[0][QStringLiteral("lines")].toArray().size(), 12);

    const Outcome cover = run({"text", book, "--page", "0"});
    EXPECT_EQ(cover.code, 0);
    EXPECT_TRUE(cover.out.isEmpty());
    const Outcome plain = run({"text", book, "--page", "1"});
    EXPECT_TRUE(plain.out.startsWith(QStringLiteral("第1段，Hello Folvenn\n第2段，Hello Folvenn\n")));
    EXPECT_EQ(run({"text", book, "--page", "20"}).code, 1);
    EXPECT_EQ(run({"text", book, "--page"}).code, 2);
}

struct SearchCase {
    QStringList words;
    int code;
    QString out;
};

// Lines holding all of the words, by page and line, Latin letters in any case and full-width
// forms alike; not found is exit code 1, as grep.
TEST_F(PageWords, SearchNamesThePagesAndLinesHoldingTheWords)
{
    const SearchCase cases[] = {
        {{QStringLiteral("第13段")}, 0, QStringLiteral("第 2 页，第 1 行：第13段，Hello Folvenn\n")},
        {{QStringLiteral("ＦＯＬＶＥＮＮ"), QStringLiteral("第3")}, 0,
         QStringLiteral("第 1 页，第 3 行：第3段，Hello Folvenn\n第 3 页，第 6 行：第30段，Hello Folvenn\n")},
        {{QStringLiteral("hello"), QStringLiteral("nowhere")}, 1, QString()},
    };
    for (const SearchCase& c : cases) {
        const Outcome found = run(QStringList{"search", book} + c.words);
        EXPECT_EQ(found.code, c.code) << c.words.join(' ').toStdString();
        EXPECT_EQ(found.out, c.out) << c.words.join(' ').toStdString();
        EXPECT_TRUE(found.err.contains(QStringLiteral("17 of 20 pages have no words"))) << found.err.toStdString();
    }
    EXPECT_EQ(run({"search", book}).code, 2);
}

// extract writes each page's words beside its picture, pack stores them back: a changed word
// goes in, and pages without words get no file.
TEST_F(PageWords, ExtractAndPackCarryTheWords)
{
    ASSERT_EQ(run({"extract", book, temp.file("pages")}).code, 0);
    EXPECT_EQ(QDir(temp.file("pages")).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name),
              (QStringList{"ye1.json", "ye2.json", "ye3.json"}));
    QByteArray layer = temp.read(QStringLiteral("pages/ye2.json"));
    layer.replace("Hello", "Howdy");
    temp.write(QStringLiteral("pages/ye2.json"), layer);

    const QString copy = temp.file(QStringLiteral("copy.gc"));
    ASSERT_EQ(run({"new", copy}).code, 0);
    ASSERT_EQ(run({"pack", copy, temp.file("pages")}).code, 0);
    QJsonArray expected = pagesOf(book);
    const QJsonArray packed = pagesOf(copy);
    ASSERT_EQ(packed.size(), 3);
    EXPECT_EQ(packed[0], expected[0]);
    EXPECT_EQ(packed[2], expected[2]);
    EXPECT_TRUE(packed[1][QStringLiteral("lines")][0][QStringLiteral("text")].toString().contains(QStringLiteral("Howdy")));
}

// A page's words go with the page: packing pages without their word files leaves no words.
TEST_F(PageWords, PackingPagesWithoutWordsDropsTheirOldWords)
{
    ASSERT_EQ(run({"extract", book, temp.file("pages")}).code, 0);
    QFile::remove(temp.file(QStringLiteral("pages/ye2.json")));
    ASSERT_EQ(run({"pack", book, temp.file("pages")}).code, 0);
    const QJsonArray pages = pagesOf(book);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0][QStringLiteral("page")].toInt(), 1);
    EXPECT_EQ(pages[1][QStringLiteral("page")].toInt(), 3);
}

TEST_F(PageWords, APublishedCopyKeepsTheWords)
{
    const Outcome published = run({"publish", book, temp.file("out"), "--name", "故事"});
    ASSERT_EQ(published.code, 0) << published.err.toStdString();
    EXPECT_EQ(pagesOf(temp.file(QStringLiteral("out/故事.gc"))), pagesOf(book));
}

// A book without words is saved as it was made: no table of ours comes into it.
TEST_F(PageWords, ABookWithoutWordsGetsNoTableOfOurs)
{
    const QString plain = temp.file(QStringLiteral("plain.gc"));
    ASSERT_EQ(run({"new", plain}).code, 0);
    ASSERT_EQ(run({"extract", plain, temp.file("plain")}).code, 0);
    ASSERT_EQ(run({"pack", plain, temp.file("plain")}).code, 0);
    EXPECT_EQ(queryBookFile(plain, "SELECT count(*) FROM sqlite_master WHERE name = 'folvenn_text'"), "0");
    const Outcome search = run({"search", plain, "hello"});
    EXPECT_EQ(search.code, 1);
    EXPECT_TRUE(search.err.contains(QStringLiteral("20 of 20 pages have no words"))) << search.err.toStdString();
}

} // namespace
