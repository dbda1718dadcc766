// The page store: every change of a page file goes through it and is announced.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

#include "bookstore/pagelayers.h"
#include "bookstore/pagestore.h"
#include "platform/surface.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempfolder.h"

namespace {

// Pictures of 24 × 32 pixels keep each page file small.
constexpr QSize kSize(24, 32);

// The words a page was printed with, told apart by their text.
TextLayer wordsSaying(const QString& text)
{
    // Every field but the text is the same, so layers differ only in what they say.
    PrintedLine line;
    line.text = text;
    line.box = QRect(1, 2, 10, 8);
    line.font = QStringLiteral("AR PL UMing CN");
    line.points = 10;
    line.colour = Qt::black;
    return {line};
}

// A work folder of pages 0 … 3, each its own plain colour with words naming it, and pristine
// copies of both; every announcement of the store is heard.
class PageStoreTest : public ::testing::Test {
protected:
    // The store's folder is given with a trailing '/'. Pages 0 … 3 are red, green, blue and yellow
    // with words "第<n>页", and both the picture and the words are copied to their pristine names.
    PageStoreTest()
    {
        QDir().mkpath(folder());
        store.setFolder(folder() + QLatin1Char('/'));
        for (int page = 0; page <= 3; ++page) {
            writeAround(page, kColours[page], QStringLiteral("第%1页").arg(page));
            for (auto [from, to] : {std::pair{PageStore::File::Picture, PageStore::File::Pristine},
                                    std::pair{PageStore::File::Words, PageStore::File::PristineWords}})
                QFile::copy(store.path(page, from), store.path(page, to));
        }
        // Every `pageChanged` page number is collected in `changed` and every `pagesChanged` is
        // counted, so tests can check exactly what was announced.
        QObject::connect(&store, &PageStore::pageChanged, [this](int page) { changed << page; });
        QObject::connect(&store, &PageStore::pagesChanged, [this] { ++allChanged; });
    }

    QString folder() const { return temp.file(QStringLiteral("dzs")); }

    // A page as a book's extraction leaves it, behind the store.
    void writeAround(int page, QColor colour, const QString& words)
    {
        QImage image(kSize, QImage::Format_RGB32);
        image.fill(colour);
        // The files are written directly, as a JPEG at quality 95 and a words layer, so the store
        // announces nothing for them.
        ASSERT_TRUE(image.save(store.path(page), "JPG", 95));
        ASSERT_TRUE(WritePageLayer(store.path(page, PageStore::File::Words), wordsSaying(words)).ok());
    }

    QColor colourOf(int page, PageStore::File file = PageStore::File::Picture) const
    {
        const QImage image(store.path(page, file));
        // The centre pixel stands for the page. A file that cannot be loaded gives an invalid
        // colour, which matches none of the test colours.
        return image.isNull() ? QColor() : image.pixelColor(kSize.width() / 2, kSize.height() / 2);
    }
    QString wordsOf(int page, PageStore::File file = PageStore::File::Words) const
    {
        TextLayer words;
        // Reading the words of a page with no words file must still succeed, giving an empty layer
        // and so an empty string.
        EXPECT_TRUE(ReadPageLayer(store.path(page, file), words).ok());
        QStringList texts;
        for (const PrintedLine& line : words)
            texts << line.text;
        // Lines are joined by '+', e.g. "第1页+新字" for old words followed by new ones.
        return texts.join(QLatin1Char('+'));
    }
    QByteArray bytesOf(int page, PageStore::File file = PageStore::File::Picture) const
    {
        QFile f(store.path(page, file));
        // A missing file reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A surface whose Image is a plain colour.
    Surface& paintedSurface(QColor colour)
    {
        QImage image(kSize, QImage::Format_RGB32);
        image.fill(colour);
        // The surface's background is set to the colour, and the store writes the page from this
        // surface.
        surface.setBackgroundPicture(image);
        return surface;
    }

    static bool near(QColor a, QColor b)
    {
        // JPEG is lossy, so colours count as equal when each channel differs by less than 12.
        return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
               std::abs(a.blue() - b.blue()) < 12;
    }

    static inline const QColor kColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    TempFolder temp;
    PageStore store;
    Surface surface{kSize};
    QList<int> changed;
    int allChanged = 0;
};

TEST_F(PageStoreTest, EachChangeIsAnnouncedForThePageItChanged)
{
    struct Change {
        const char* name;
        int page;
        std::function<Status()> make;
    };
    const Change changes[] = {
        {"write a page, words added", 2,
         [this] { return store.writePage(paintedSurface(Qt::cyan), 2, wordsSaying("新字")); }},
        {"replace a page whole", 1, [this] { return store.replacePage(paintedSurface(Qt::cyan), 1); }},
        {"write a file's bytes", 3,
         [this] { return store.writeFile(3, PageStore::File::Pristine, "bytes"); }},
        {"make a page pristine", 0, [this] { return store.makePristine(0); }},
        {"clear a page's words", 2, [this] { return store.clearWords(2); }},
        {"put a version back", 1,
         [this] {
             // `putBack` reports with a bool, which is turned into a status here. The callback
             // given removes the file at the path it receives.
             return store.putBack(1, PageStore::File::Picture,
                                    [](const QString& path) { return QFile::remove(path); })
                        ? Status::Ok()
                        : Status::Error(QStringLiteral("not put back"));
         }},
    };
    for (const Change& c : changes) {
        changed.clear();
        ASSERT_TRUE(c.make().ok()) << c.name;
        // Each change announces exactly one `pageChanged`, for its own page, and no
        // `pagesChanged`.
        EXPECT_EQ(changed, QList<int>{c.page}) << c.name;
        EXPECT_EQ(allChanged, 0) << c.name;
    }
    // After `makePristine`, page 0's pristine words read empty.
    EXPECT_EQ(wordsOf(0, PageStore::File::PristineWords), QString()) << "a new page has no words";

    changed.clear();
    // Page 2's words were already cleared above, so clearing them again writes nothing and
    // announces nothing.
    ASSERT_TRUE(store.clearWords(2).ok());
    EXPECT_TRUE(changed.isEmpty()) << "clearing words that are not there changes nothing";
}

TEST_F(PageStoreTest, WritingAPageKeepsItsWordsAndAddsTheNewOnesWhileReplacingDropsThem)
{
    ASSERT_TRUE(store.writePage(paintedSurface(Qt::cyan), 1, wordsSaying("新字")).ok());
    EXPECT_TRUE(near(colourOf(1), Qt::cyan));
    EXPECT_EQ(wordsOf(1), QStringLiteral("第1页+新字"));
    // After writing, the surface's image equals its background, so it shows the page as stored.
    EXPECT_EQ(surface.backgroundPicture(), surface.image()) << "the surface shows what the page holds";

    ASSERT_TRUE(store.replacePage(paintedSurface(Qt::magenta), 1).ok());
    EXPECT_TRUE(near(colourOf(1), Qt::magenta));
    EXPECT_EQ(wordsOf(1), QString());
    // Replacing a page removes its words file rather than leaving an empty one.
    EXPECT_FALSE(QFileInfo::exists(store.path(1, PageStore::File::Words)));
}

TEST_F(PageStoreTest, InsertingMovesLaterPagesUpWithTheirWords)
{
    // Page 4 is the new last page; room is made at page 1.
    ASSERT_TRUE(store.insertPage(1, 4).ok());
    const QColor expected[] = {Qt::red, Qt::red, Qt::green, Qt::blue, Qt::yellow};
    const char* words[] = {"第0页", "第0页", "第1页", "第2页", "第3页"};
    for (int page = 0; page <= 4; ++page) {
        EXPECT_TRUE(near(colourOf(page), expected[page])) << page;
        EXPECT_EQ(wordsOf(page), QString::fromUtf8(words[page])) << page;
    }
    EXPECT_TRUE(near(colourOf(1, PageStore::File::Pristine), Qt::green)) << "pristine copies stay";
    // Pages are announced from the top down, 4, 3, 2, 1, and `pagesChanged` is announced once.
    EXPECT_EQ(changed, (QList<int>{4, 3, 2, 1}));
    EXPECT_EQ(allChanged, 1);
}

TEST_F(PageStoreTest, RestoringBringsBackThePristinePictureAndWords)
{
    ASSERT_TRUE(store.writePage(paintedSurface(Qt::cyan), 2, wordsSaying("新字")).ok());
    changed.clear();
    ASSERT_TRUE(store.restorePage(2).ok());
    EXPECT_TRUE(near(colourOf(2), Qt::blue));
    EXPECT_EQ(wordsOf(2), QStringLiteral("第2页"));
    // Restoring copies the pristine file byte for byte rather than writing the picture again.
    EXPECT_EQ(bytesOf(2), bytesOf(2, PageStore::File::Pristine));
    EXPECT_EQ(changed, QList<int>{2});
}

TEST_F(PageStoreTest, AWriteThatFailsLeavesTheOldPageAndAnnouncesNothing)
{
    const QByteArray picture = bytesOf(2);
    const QByteArray words = bytesOf(2, PageStore::File::Words);
    const QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    struct Failing {
        const char* name;
        std::function<Status()> make;
    };
    const Failing writes[] = {
        {"write", [this] { return store.writePage(paintedSurface(Qt::cyan), 2, wordsSaying("新字")); }},
        {"replace", [this] { return store.replacePage(paintedSurface(Qt::cyan), 2); }},
        {"bytes", [this] { return store.writeFile(2, PageStore::File::Picture, QByteArray(4096, 'x')); }},
    };
    for (const Failing& w : writes) {
        Status written = Status::Ok();
        {
            // For this scope no file may grow past 64 bytes, so no page write can finish.
            const FileSizeLimit full(64); // a full disk: no page fits
            written = w.make();
        }
        EXPECT_FALSE(written.ok()) << w.name;
        EXPECT_EQ(bytesOf(2), picture) << w.name;
        EXPECT_EQ(bytesOf(2, PageStore::File::Words), words) << w.name;
        EXPECT_TRUE(changed.isEmpty()) << w.name;
    }
    // The folder's files, hidden ones included, are the same as before the failed writes.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), files) << "no half-written file stays";
}

} // namespace
