/*
 * Tests Command34, which asks the fake dialog service for a name and copies the shown page's file
 * there with .jpg added. Each Naming case gives the dialog's answer, a file placed beforehand and
 * the file expected. A written copy must equal ye1.jpg and show kStored. An existing target or a
 * cancelled dialog must leave the folder as it was and show no message. The last test names a
 * folder that does not exist.
 */
#include <QDir>
#include <QFileInfo>

#include "editor/pageeditorwindow.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/fakeservices.h"

namespace {

const QString kStored = QStringLiteral("存储完毕！");

struct Naming {
    const char* answer;       // what the dialog gives, relative to the test folder; "" cancels
    const char* existing;     // a file there before, or ""
    const char* written;      // the file the page goes to, or "" for none
};

class SaveAs : public EditorTest, public ::testing::WithParamInterface<Naming> {};

TEST_P(SaveAs, CopiesThePageFileUnderTheChosenNamePlusJpg)
{
    const Naming naming = GetParam();
    openBook(3);
    // Command7 moves to page 1, so the copy is compared with ye1.jpg.
    click("Command7");
    if (*naming.existing)
        temp.write(QString::fromUtf8(naming.existing), "was here");
    // An empty answer becomes a null QString instead of a path inside the test folder.
    const QString answer = *naming.answer ? temp.file(QString::fromUtf8(naming.answer)) : QString();
    fakeDialogs().answers = {answer};
    const QStringList before = QDir(temp.path()).entryList(QDir::Files);

    click("Command34");

    ASSERT_EQ(fakeDialogs().calls.size(), 1);
    EXPECT_EQ(fakeDialogs().calls[0].title, "保存文件");
    // The chosen path is kept even when nothing gets written.
    EXPECT_EQ(form->model().chosenPath(), answer);
    if (*naming.written) {
        EXPECT_EQ(temp.read(QString::fromUtf8(naming.written)), fileBytes(workFile(QStringLiteral("ye1.jpg"))));
        EXPECT_EQ(fakeMessages().shown, QStringList{kStored});
    } else {
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), before);
        if (*naming.existing) {
            EXPECT_EQ(temp.read(QString::fromUtf8(naming.existing)), "was here");
        }
        EXPECT_TRUE(fakeMessages().shown.isEmpty());
    }
}

// "pic" writes pic.jpg and "pic.jpg" writes pic.jpg.jpg. "pic" writes nothing when pic.jpg is
// already there, and nothing either when only a file named pic is there. An empty answer writes
// nothing.
INSTANTIATE_TEST_SUITE_P(Names, SaveAs,
                         ::testing::Values(Naming{"pic", "", "pic.jpg"},
                                           Naming{"pic.jpg", "", "pic.jpg.jpg"},
                                           Naming{"pic", "pic.jpg", ""},
                                           Naming{"pic", "pic", ""},
                                           Naming{"", "", ""}));

TEST_F(EditorTest, SaveAsIntoAFolderThatIsGoneSaysWhy)
{
    openBook(1);
    fakeDialogs().answers = {temp.file(QStringLiteral("gone/pic"))};
    click("Command34");

    ASSERT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_NE(fakeMessages().shown[0], kStored);
    // The copy must not appear, and the one message shown must not be kStored.
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("gone/pic.jpg"))));
}

} // namespace
