/*
 * Checks that TextBoxPaging, turning a SeeThroughTextBox by call, keeps it in step with a twin box
 * turned by its own Page Down and Page Up keys. Both boxes get the same place, font, text and
 * starting cursor; after every step the scroll value, first shown block, content offset and cursor
 * position must match.
 */
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "freetext/textboxpaging.h"
#include "widgets/seethroughtextbox.h"
#include "widgets/controlplacement.h"

namespace {

struct Paged {
    const char* name;
    QString text;
    double points;
    int cursorAt; // where the cursor starts, in characters
    // Whether any step scrolls the box at all; short and empty texts never do.
    bool scrolls;
};

QString lines(int count, int longEvery)
{
    QStringList list;
    for (int i = 0; i < count; ++i) {
        QString line = QStringLiteral("第%1行").arg(i);
        if (longEvery && i % longEvery == 0)
            line += QStringLiteral("，一行长得要折上好几次的自由文字，折行之后还有字，还有更多的字。");
        if (i % 5 == 3)
            line.clear();
        list << line;
    }
    return list.join(QLatin1Char('\n'));
}

class TextBoxPagingTest : public ::testing::TestWithParam<Paged> {};

// Turning by the call does what the box's own Page Down and Page Up keys do: the same lines
// come to the top and the cursor lands at the same place, step after step.
TEST_P(TextBoxPagingTest, TurnsAsThePageKeysDo)
{
    QWidget window;
    window.resize(400, 400);
    SeeThroughTextBox byKey(&window);
    SeeThroughTextBox byCall(&window);
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPointSizeF(GetParam().points);
    for (SeeThroughTextBox* box : {&byKey, &byCall}) {
        box->setGeometry(TwipsRect(580, 650, 2625, 3950));
        box->setFont(font);
        box->setPlainText(GetParam().text);
        QTextCursor cursor = box->textCursor();
        // Keeps the cursor inside the text: for the empty text it starts at 0.
        cursor.setPosition(qMin(GetParam().cursorAt, GetParam().text.size()));
        box->setTextCursor(cursor);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TextBoxPaging paging(byCall);

    // Runs in both directions, so turns that reverse direction are checked as well as repeated
    // ones.
    const int steps[] = {1, 1, -1, 1, 1, 1, 1, -1, -1, -1, -1, -1, 1, 1, 1, 1, 1, 1, 1, 1, -1};
    int n = 0;
    int furthest = 0;
    for (int step : steps) {
        QTest::keyClick(&byKey, step > 0 ? Qt::Key_PageDown : Qt::Key_PageUp);
        paging.turn(step);
        EXPECT_EQ(byCall.verticalScrollBar()->value(), byKey.verticalScrollBar()->value()) << n;
        EXPECT_EQ(byCall.firstVisibleBlock().blockNumber(), byKey.firstVisibleBlock().blockNumber()) << n;
        EXPECT_EQ(byCall.contentOffset(), byKey.contentOffset()) << n;
        EXPECT_EQ(byCall.textCursor().position(), byKey.textCursor().position()) << n;
        furthest = qMax(furthest, byCall.verticalScrollBar()->value());
        ++n;
    }
    EXPECT_EQ(furthest > 0, GetParam().scrolls);
    // A cursor moved by hand starts a new run of turns in both.
    for (SeeThroughTextBox* box : {&byKey, &byCall}) {
        QTextCursor cursor = box->textCursor();
        cursor.movePosition(QTextCursor::EndOfLine);
        box->setTextCursor(cursor);
    }
    QTest::keyClick(&byKey, Qt::Key_PageUp);
    paging.turn(-1);
    EXPECT_EQ(byCall.verticalScrollBar()->value(), byKey.verticalScrollBar()->value());
    EXPECT_EQ(byCall.textCursor().position(), byKey.textCursor().position());
}

INSTANTIATE_TEST_SUITE_P(Texts, TextBoxPagingTest,
                         ::testing::Values(Paged{"ShortLines", lines(80, 0), 12, 0, true},
                                           Paged{"WrappedLines", lines(60, 3), 12, 40, true},
                                           Paged{"LargeType", lines(40, 2), 21.5, 200, true},
                                           Paged{"LessThanABoxFull", lines(4, 0), 12, 3, false},
                                           Paged{"Empty", QString(), 12, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
