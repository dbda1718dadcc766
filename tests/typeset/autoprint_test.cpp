#include "tests/typeset/typesetterfixture.h"

#include <tuple>

#include "bookstore/booksession.h"

namespace {

using State = Typesetter::StreamState;
using ProgressCall = std::tuple<int, int, int>;

struct AutoCase {
    const char* name;
    int currentPage;
    QString text;
    QList<int> printed;      // the pages printed, in order
    QList<int> linesOnPage;  // the lines on each of them
    int currentAfter;
    State stateAfter;
};

void PrintTo(const AutoCase& c, std::ostream* out)
{
    *out << c.name;
}

class AutoPrintTest : public TypesetterTest, public ::testing::WithParamInterface<AutoCase> {};

// Pages 0 … 10, 13 lines per page.
TEST_P(AutoPrintTest, PrintsPageAfterPageUntilTheTextOrThePagesRunOut)
{
    const AutoCase& c = GetParam();
    book.setCurrentPage(c.currentPage);
    QList<ProgressCall> calls;
    ASSERT_TRUE(typesetter
                    .autoPrint(c.text, TypesetSettings(),
                               [&](int page, int pass, int passes) {
                                   calls.append({page, pass, passes});
                                   return true;
                               })
                    .ok());
    EXPECT_EQ(shown, c.printed);
    EXPECT_EQ(book.currentPage(), c.currentAfter);
    EXPECT_EQ(typesetter.streamState(), c.stateAfter);
    for (qsizetype i = 0; i < c.printed.size(); ++i)
        EXPECT_EQ(bands(c.printed[i]).size(), c.linesOnPage[i]) << "page " << c.printed[i];
    for (int page = 0; page <= 10; ++page)
        if (!c.printed.contains(page)) {
            EXPECT_TRUE(bands(page).isEmpty()) << "page " << page;
        }
    // One call before each page printed, counting the passes fixed at the start.
    const int passes = 10 - c.currentPage + 1;
    QList<ProgressCall> expected;
    for (qsizetype i = 0; i < c.printed.size(); ++i)
        expected.append({c.printed[i], int(i) + 1, passes});
    EXPECT_EQ(calls, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoPrintTest,
    ::testing::Values(
        AutoCase{"the text runs out", 1, numberedLines(30), {2, 3, 4}, {13, 13, 4}, 4, State::Finished},
        AutoCase{"the pages run out", 9, numberedLines(100), {10}, {13}, 10, State::Finished},
        AutoCase{"on the last page", 10, numberedLines(30), {}, {}, 10, State::Finished},
        AutoCase{"an empty text", 1, QStringLiteral(" "), {}, {}, 1, State::NotOpen}),
    [](const ::testing::TestParamInfo<AutoCase>& info) { return std::to_string(info.index); });

TEST_F(TypesetterTest, AutoPrintAfterTheTextIsFinishedDoesNothing)
{
    for (int press = 0; press < 3; ++press)
        typesetter.printToNextPage(numberedLines(30), TypesetSettings());
    ASSERT_EQ(typesetter.streamState(), Typesetter::StreamState::Finished);
    EXPECT_TRUE(typesetter.autoPrint(numberedLines(30), TypesetSettings()).ok());
    EXPECT_EQ(shown, (QList<int>{2, 3, 4}));
    EXPECT_TRUE(bands(5).isEmpty());
}

TEST_F(TypesetterTest, AutoPrintGoesOnFromTheLinesPrintedByHand)
{
    typesetter.printToNextPage(numberedLines(30), TypesetSettings());
    typesetter.autoPrint(numberedLines(30), TypesetSettings());
    EXPECT_EQ(shown, (QList<int>{2, 3, 4}));
    EXPECT_EQ(bands(3).size(), 13);
    EXPECT_EQ(bands(4).size(), 4);
}

TEST_F(TypesetterTest, CancellingStopsBeforeTheNextPageAndKeepsThePlace)
{
    ASSERT_TRUE(typesetter.autoPrint(numberedLines(30), TypesetSettings(),
                                     [](int, int pass, int) { return pass < 2; })
                    .ok());
    EXPECT_EQ(shown, QList<int>{2});
    EXPECT_EQ(book.currentPage(), 2);
    EXPECT_EQ(bands(2).size(), 13);
    EXPECT_TRUE(bands(3).isEmpty());
    EXPECT_EQ(typesetter.streamState(), Typesetter::StreamState::Open);

    typesetter.printToNextPage(numberedLines(30), TypesetSettings());
    EXPECT_EQ(typesetter.pageLines().first(), QString(14, QLatin1Char('I')));
}

} // namespace
