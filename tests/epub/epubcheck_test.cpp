/*
 * Exports test books as EPUB and runs external checkers on them: EPUBCheck over several book
 * shapes, and DAISY Ace over one book with words. runTool starts a program and waits for it
 * without a time limit. It hands back the exit code, with standard output and error merged into
 * one text. Each test builds a book file with MakeWordsBook in a temporary folder, exports it,
 * then judges the tool's output.
 */
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include "editions/epubedition.h"
#include "tests/editions/wordsbook.h"
#include "tests/support/tempfolder.h"

// What e-book stores run on what they are sent: EPUBCheck (Debian's, on its Java) and DAISY Ace
// (npm, in the headless Chromium the web tests use).

namespace {

struct ToolRun {
    int code = -1;
    QString output;
};

ToolRun runTool(const QString& program, const QStringList& args, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Merged channels put the tool's error text into the same output that the failure messages
    // print.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    // -1 waits with no time limit, so a tool that never ends holds the test until it is stopped
    // from outside.
    EXPECT_TRUE(process.waitForFinished(-1)) << program.toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

struct CheckedBook {
    // Names the case in every failure message.
    const char* what;
    WordsBook book;
    bool rightToLeft;
};

class Epubcheck : public ::testing::TestWithParam<CheckedBook> {
protected:
    TempFolder temp;
};

TEST_P(Epubcheck, FindsNoErrorAndNoWarning)
{
    const CheckedBook& c = GetParam();
    const QString target = temp.file(QStringLiteral("book.epub"));
    std::unique_ptr<BookFile> book = MakeWordsBook(temp.file(QStringLiteral("book.gc")), c.book);
    ExtractReport report;
    // The last page is narrowed to qint16 for the export; title, author and reading direction go
    // into the edition's options.
    ASSERT_TRUE(ExportEpubEdition(*book, qint16(c.book.lastPage), target,
                                  {.title = QStringLiteral("检查"), .author = QStringLiteral("Folvenn"), .rightToLeft = c.rightToLeft},
                                  report));
    const ToolRun checked = runTool(QStringLiteral("java"), {"-jar", "/usr/share/java/epubcheck.jar", target});
    EXPECT_EQ(checked.code, 0) << c.what << "\n" << checked.output.toStdString();
    // Exit code 0 alone is not a pass: the output must also say that nothing was found.
    EXPECT_TRUE(checked.output.contains(QStringLiteral("No errors or warnings detected."))) << c.what << "\n"
                                                                                            << checked.output.toStdString();
}

WordsBook withWords(int lastPage)
{
    WordsBook book{.lastPage = lastPage};
    // Page 0 gets an empty text layer and every later page two lines of words.
    book.words = [](int page) { return page > 0 ? TwoLinesOfWords(page) : TextLayer(); };
    return book;
}

// Five cases: a single page, twenty pages left to right and right to left, twenty pages with
// words, and two thousand pages of a different size.
INSTANTIATE_TEST_SUITE_P(
    Books, Epubcheck,
    ::testing::Values(CheckedBook{"one page", {.lastPage = 0}, false},
                      CheckedBook{"20 pages", {.lastPage = 19}, false},
                      CheckedBook{"20 pages, right to left", {.lastPage = 19}, true},
                      CheckedBook{"words on every page", withWords(19), false},
                      CheckedBook{"2,000 pages", {.lastPage = 1999, .size = {53, 69}}, false}));

// Ace finds nothing critical or serious in a book whose pages have words.
TEST(DaisyAce, FindsNoCriticalOrSeriousViolation)
{
    TempFolder temp;
    const QString target = temp.file(QStringLiteral("book.epub"));
    std::unique_ptr<BookFile> book = MakeWordsBook(temp.file(QStringLiteral("book.gc")), withWords(6));
    ExtractReport report;
    ASSERT_TRUE(ExportEpubEdition(*book, 6, target, {.title = QStringLiteral("检查")}, report));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Ace drives a browser through Puppeteer; this points it at the system Chromium.
    environment.insert(QStringLiteral("PUPPETEER_EXECUTABLE_PATH"), QStringLiteral("/usr/bin/chromium"));
    const QString reportDir = temp.file(QStringLiteral("ace"));
    const ToolRun ace = runTool(QStringLiteral("node"),
                            {QStringLiteral(FOLVENN_SOURCE_DIR "/node_modules/@daisy/ace-cli/bin/ace.js"), "--silent",
                             "-f", "-o", reportDir, target},
                            environment);
    // Ace writes its findings to report.json in the output folder, which is read below.
    ASSERT_EQ(ace.code, 0) << ace.output.toStdString();
    QFile file(reportDir + QStringLiteral("/report.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject result = QJsonDocument::fromJson(file.readAll()).object();
    ASSERT_TRUE(result.contains(QStringLiteral("assertions")));
    QStringList serious;
    // The report lists assertions per checked document, each with its own assertions. Only the
    // impact inside earl:test decides, and the titles of critical or serious ones are collected
    // for the failure message.
    for (const QJsonValue& document : result[QStringLiteral("assertions")].toArray()) {
        for (const QJsonValue& found : document[QStringLiteral("assertions")].toArray()) {
            const QString impact = found[QStringLiteral("earl:test")][QStringLiteral("earl:impact")].toString();
            if (impact == QLatin1String("critical") || impact == QLatin1String("serious"))
                serious << found[QStringLiteral("earl:test")][QStringLiteral("dct:title")].toString();
        }
    }
    EXPECT_TRUE(serious.isEmpty()) << serious.join(QStringLiteral(", ")).toStdString();
}

} // namespace
