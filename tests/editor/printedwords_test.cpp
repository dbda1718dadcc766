#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/pagelayers.h"
#include "editor/multilinepanel.h"
#include "editor/singlelinepanel.h"
#include "tests/editor/panelfixture.h"
#include "tests/support/fakeservices.h"

namespace {

// The smallest rectangle holding the dark pixels of a page printed black on white.
QRect darkInk(const QImage& page, QRect area)
{
    QRect ink;
    area &= page.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(page.pixel(x, y)) < 100)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

class PrintedWords : public PanelTest {
protected:
    PrintedWords()
    {
        colours.setPaletteColour(0xFFFFFF);
        colours.setTextColour(0);
        click("Command16"); // a blank white page to print on
    }

public:
    TextLayer layer(int page = 0)
    {
        TextLayer layer;
        EXPECT_TRUE(ReadPageLayer(book.layerPath(page), layer));
        return layer;
    }
    TextLayer pristineLayer(int page = 0)
    {
        TextLayer layer;
        EXPECT_TRUE(ReadPageLayer(book.pristineLayerPath(page), layer));
        return layer;
    }
    void printLines(const QStringList& texts)
    {
        click("Command9");
        for (int i = 0; i < texts.size(); ++i)
            box(i).setText(texts[i]);
        linesPanel().Move(900, 1500);
        click("Command31");
    }
    void printSingle(const char* button, const QString& text)
    {
        click("Command2");
        singleLineText().setPlainText(text);
        singleLinePanel().Move(1200, 3000);
        click(button);
        click("Command21");
    }
    static QStringList textsOf(const TextLayer& layer)
    {
        QStringList texts;
        for (const PrintedLine& line : layer)
            texts << line.text;
        return texts;
    }
};

struct PrintCase {
    const char* what;
    std::function<void(PrintedWords&)> print;
    QStringList texts;
    PrintedLine::Direction direction;
};

class EachPrint : public PrintedWords, public ::testing::WithParamInterface<PrintCase> {};

// Each print command records the lines it printed, in order, each with the box its ink lies
// in: all the ink on the page is inside the boxes, and every box has ink.
TEST_P(EachPrint, RecordsEveryLineItPrintedWhereItsInkIs)
{
    const PrintCase& c = GetParam();
    c.print(*this);
    const TextLayer printed = layer();
    ASSERT_EQ(textsOf(printed), c.texts) << c.what;

    const QImage page = pageFile();
    QRect boxes;
    for (const PrintedLine& line : printed) {
        EXPECT_EQ(line.direction, c.direction) << c.what;
        EXPECT_EQ(line.colour, QColor(Qt::black)) << c.what;
        EXPECT_GT(line.points, 0) << c.what;
        EXPECT_FALSE(darkInk(page, line.box).isEmpty()) << c.what << ": no ink in the box of " << line.text.toStdString();
        boxes |= line.box;
    }
    const QRect ink = darkInk(page, page.rect());
    EXPECT_TRUE(boxes.adjusted(-2, -2, 2, 2).contains(ink)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Editor, EachPrint,
    ::testing::Values(
        PrintCase{"横印", [](PrintedWords& t) { t.printSingle("Command20", QStringLiteral("Folvenn 印书")); },
                  {QStringLiteral("Folvenn 印书")}, PrintedLine::Direction::Across},
        PrintCase{"竖印 with a line break",
                  [](PrintedWords& t) { t.printSingle("Command25", QStringLiteral("春眠\n不觉")); },
                  {QStringLiteral("春眠"), QStringLiteral("不觉")}, PrintedLine::Direction::Down},
        PrintCase{"格子印刷, leading spaces and an empty box",
                  [](PrintedWords& t) {
                      t.printLines({QStringLiteral("第一行"), QString(), QStringLiteral("   Second line  ")});
                  },
                  {QStringLiteral("第一行"), QStringLiteral("Second line")}, PrintedLine::Direction::Across}));

// A vertical stamp is one line whose box is a column, one character high per line printed.
TEST_F(PrintedWords, AVerticalStampIsOneColumn)
{
    printSingle("Command25", QStringLiteral("国家银行"));
    const TextLayer printed = layer();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_GT(printed[0].box.height(), 3 * printed[0].box.width());
}

// A line that runs off the page is kept with its box cut at the page's edge.
TEST_F(PrintedWords, ALinePastThePageEdgeIsClippedToThePage)
{
    click("Command2");
    singleLineText().setPlainText(QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"));
    singleLinePanel().Move(3000, 3000);
    click("Command20");
    const TextLayer printed = layer();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].box.right(), pageFile().width() - 1);
}

// Printing adds to the page's words; a command that makes the page a new picture drops them,
// and undo and redo bring back the words with the picture.
TEST_F(PrintedWords, WholePageCommandsClearTheWordsAndUndoBringsThemBack)
{
    printLines({QStringLiteral("一"), QStringLiteral("二")});
    printSingle("Command20", QStringLiteral("三"));
    const TextLayer printed = layer();
    ASSERT_EQ(textsOf(printed), (QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}));

    click("Command16");
    EXPECT_TRUE(layer().isEmpty()) << "当前页设成调色板色";
    click("undoButton");
    EXPECT_EQ(layer(), printed);
    click("redoButton");
    EXPECT_TRUE(layer().isEmpty());
    click("undoButton");
    EXPECT_EQ(layer(), printed);

    // The pristine copy is the page as the book held it: without words.
    click("Command24");
    EXPECT_TRUE(layer().isEmpty()) << "恢复当前页";
    click("undoButton");
    EXPECT_EQ(layer(), printed);
}

// A saved book keeps its pages' words in its file; opened again, the pristine copy has them
// too, so 恢复当前页 gives back the words the book held.
TEST_F(PrintedWords, SavingStoresTheWordsAndReopeningBringsThemBack)
{
    printLines({QStringLiteral("保存的字")});
    const TextLayer printed = layer();
    click("Command28");

    std::unique_ptr<BookFile> file;
    ASSERT_TRUE(BookFile::open(bookPath(), BookPassword(), file));
    QByteArray json;
    ASSERT_TRUE(file->readTextLayer(0, json));
    TextLayer stored;
    ASSERT_TRUE(TextLayerFromJson(json, stored));
    EXPECT_EQ(stored, printed);
    file.reset();

    book.close();
    openEditor(bookPath());
    EXPECT_EQ(layer(), printed);
    EXPECT_EQ(pristineLayer(), printed);
    printSingle("Command20", QStringLiteral("再印"));
    click("Command24");
    EXPECT_EQ(layer(), printed);
}

// Inserting a page moves every page's words up with the page; the new page has none.
TEST_F(PrintedWords, InsertingAPageMovesTheWordsWithTheirPages)
{
    printLines({QStringLiteral("原来的封面")});
    const TextLayer printed = layer(0);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(20, 160, 40));
    const QString path = temp.file(QStringLiteral("picture.png"));
    ASSERT_TRUE(picture.save(path));
    fakeDialogs().answers << path;
    click("Command19");
    ASSERT_EQ(book.lastPage(), 1);
    EXPECT_TRUE(layer(0).isEmpty());
    EXPECT_EQ(layer(1), printed);
}

} // namespace
