/*
 * Tests the line editor's file commands. Command14 imports a text file as indented lines and
 * disables Combo2 until Command13 clears the box. Command4 saves an edit file, and Command3 opens
 * one. Dialog answers are queued in the fake dialogs; an empty queue acts as a cancel.
 */
#include <QComboBox>
#include <QDir>

#include "bookstore/codepage.h"
#include "tests/support/fakeservices.h"
#include "tests/support/qtprinters.h"
#include "tests/typeset/lineeditorfixture.h"

namespace {

// Thirty characters, enough for three lines at the import width.
const QString kThirty = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉");

struct ImportCase {
    const char* name;
    // The file's bytes, or empty when the dialog is to be cancelled.
    QByteArray file;  // the file's bytes; empty for a cancelled dialog
    QString boxText;  // Text5 afterwards, with CR LF line ends
};

void PrintTo(const ImportCase& c, std::ostream* out)
{
    *out << c.name;
}

class Import : public LineEditorTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(Import, CutsTheFileIntoIndentedLinesAndLocksTheWidthUntilCleared)
{
    const ImportCase& c = GetParam();
    // With no file, no answer is queued and the dialog is cancelled.
    if (!c.file.isEmpty()) {
        temp.write(QStringLiteral("story.txt"), c.file);
        fakeDialogs().answers << temp.file(QStringLiteral("story.txt"));
    }
    click("Command14");

    EXPECT_EQ(textBoxText(), c.boxText);
    // After an import, Combo2 is disabled, so the width cannot change.
    EXPECT_FALSE(combo("Combo2").isEnabled());
    ASSERT_EQ(fakeDialogs().calls.size(), 1);
    EXPECT_EQ(fakeDialogs().calls[0].filters[0].pattern, QStringLiteral("*.txt"));

    // Clearing empties the box and unlocks the width.
    click("Command13");
    EXPECT_TRUE(textBoxText().isEmpty());
    EXPECT_TRUE(combo("Combo2").isEnabled());
}

// The 28-byte width gives a first line of four spaces and 12 characters, and later lines of 14.
// Since 4 + 12 × 2 and 14 × 2 both make 28, each of these characters counts as two bytes, so
// thirty characters split 12, 14 and 4. A cancelled dialog still leaves one indented empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, Import,
    ::testing::Values(
        ImportCase{"two lines of three characters", EncodeText(QStringLiteral("甲乙丙\r\n丁戊己")),
                   QStringLiteral("    甲乙丙\r\n    丁戊己\r\n")},
        ImportCase{"an ASCII comma splits a line", EncodeText(QStringLiteral("春眠,不觉晓")),
                   QStringLiteral("    春眠\r\n    不觉晓\r\n")},
        ImportCase{"thirty characters at 28 bytes", EncodeText(kThirty),
                   QStringLiteral("    ") + kThirty.left(12) + QStringLiteral("\r\n") + kThirty.mid(12, 14)
                       + QStringLiteral("\r\n") + kThirty.mid(26) + QStringLiteral("\r\n")},
        ImportCase{"leading zeros stay", EncodeText(QStringLiteral("第007号")),
                   QStringLiteral("    第007号\r\n")},
        ImportCase{"a cancelled dialog", QByteArray(), QStringLiteral("    \r\n")}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::to_string(info.index); });

// Each save writes the trimmed text and a CR LF; opening keeps that CR LF, so every round
// adds one.
TEST_F(LineEditorTest, SavingAndOpeningAnEditFileAddsOneLineEndEachTime)
{
    temp.write(QStringLiteral("story.txt"), EncodeText(QStringLiteral("甲乙丙\r\n丁戊己")));
    // The answers are taken in order: the import, the first save, the open and the second save.
    fakeDialogs().answers << temp.file(QStringLiteral("story.txt")) << temp.file(QStringLiteral("one.bj"))
                          << temp.file(QStringLiteral("one.bj")) << temp.file(QStringLiteral("two.bj"));
    click("Command14");
    click("Command4");
    click("Command3");
    click("Command4");

    // The imported box ends in CR LF, and the save keeps it before adding its own, so one.bj ends
    // in two line ends. Opening keeps both, and the next save adds a third.
    const QString first = QStringLiteral("甲乙丙\r\n    丁戊己\r\n\r\n");
    EXPECT_EQ(temp.read(QStringLiteral("one.bj")), EncodeText(first));
    EXPECT_EQ(temp.read(QStringLiteral("two.bj")), EncodeText(first + QStringLiteral("\r\n")));
    EXPECT_EQ(textBoxText(), first);
    // Each successful save shows the same confirmation once.
    EXPECT_EQ(fakeMessages().shown, (QStringList{QStringLiteral("存储完毕！"), QStringLiteral("存储完毕！")}));
    // Four dialogs were shown: import, save, open and save; the save and the open both filter for
    // *.bj.
    ASSERT_EQ(fakeDialogs().calls.size(), 4);
    EXPECT_EQ(fakeDialogs().calls[1].title, QStringLiteral("保存文件"));
    EXPECT_EQ(fakeDialogs().calls[1].filters[0].pattern, QStringLiteral("*.bj"));
    EXPECT_EQ(fakeDialogs().calls[2].filters[0].pattern, QStringLiteral("*.bj"));
}

TEST_F(LineEditorTest, CancelledOrFailedFileCommandsWriteNothing)
{
    setText(QStringLiteral("第一行"));
    // A cancelled save writes no file and shows no message.
    click("Command4"); // cancelled
    EXPECT_TRUE(QDir(temp.path()).entryList({QStringLiteral("*.bj")}, QDir::Files).isEmpty());
    EXPECT_TRUE(fakeMessages().shown.isEmpty());

    // A save into a missing folder shows a message other than the confirmation.
    fakeDialogs().answers << temp.file(QStringLiteral("no/such/folder/a.bj"));
    click("Command4");
    ASSERT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_NE(fakeMessages().shown[0], QStringLiteral("存储完毕！"));

    // A cancelled open still empties the box.
    click("Command3"); // cancelled
    EXPECT_TRUE(textBoxText().isEmpty());

    fakeDialogs().calls.clear();
    // With an empty box, the save asks for no file name.
    click("Command4"); // nothing to save: no dialog
    EXPECT_TRUE(fakeDialogs().calls.isEmpty());
}

} // namespace
