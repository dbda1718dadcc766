#include <gtest/gtest.h>

#include "bookstore/filedialogs.h"
#include "bookstore/programfolder.h"
#include "tests/support/fakeservices.h"
#include "tests/support/tempfolder.h"

using namespace Qt::StringLiterals;

namespace {

// "description|pattern" per filter, to compare filter lists in one go.
QStringList Described(const QList<FileFilter>& filters)
{
    QStringList texts;
    for (const FileFilter& f : filters)
        texts << f.description + u'|' + f.pattern;
    return texts;
}

class FileDialogsTest : public ::testing::Test {
protected:
    FileDialogsTest() { Dialogs() = FileDialogs(); }

    // As every caller asks.
    QString saveBook() { return Dialogs().SaveBookDialog("", "LastPath", u"保存文件"_s); }

    TempFolder temp;
};

TEST_F(FileDialogsTest, NextSaveDialogStartsInFolderOfLastName)
{
    fakeDialogs().answers = QStringList{u"/home/u/书/新书"_s, u"/home/u/书/另一本"_s};

    EXPECT_EQ(saveBook(), u"/home/u/书/新书"_s);
    EXPECT_EQ(saveBook(), u"/home/u/书/另一本"_s);

    ASSERT_EQ(fakeDialogs().calls.size(), 2);
    EXPECT_EQ(fakeDialogs().calls[0].startFolder, ProgramFolder());
    EXPECT_EQ(fakeDialogs().calls[0].startFolder, temp.programFolder());
    EXPECT_EQ(fakeDialogs().calls[1].startFolder, u"/home/u/书/"_s);
}

struct SaveCase {
    QString answer;
    QString result;
    QString lastDir;  // empty: the next dialog starts in the program folder
};

TEST_F(FileDialogsTest, SaveDialogResultDecidesNextStart)
{
    const SaveCase cases[] = {
        {u"/home/u/书/新书"_s, u"/home/u/书/新书"_s, u"/home/u/书/"_s},
        {"", "", ""},  // cancelled
        {u"新书"_s, u"新书"_s, ""},
        {u"/新书"_s, u"/新书"_s, "/"},
        {u"  /tmp/a b \0\0"_s, "/tmp/a b", "/tmp/"},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        Dialogs().LastDir = "/previous/";
        fakeDialogs().calls.clear();
        fakeDialogs().answers = QStringList{c.answer, "/unused"};

        EXPECT_EQ(saveBook(), c.result);
        EXPECT_EQ(Dialogs().LastDir, c.lastDir);
        saveBook();

        ASSERT_EQ(fakeDialogs().calls.size(), 2);
        EXPECT_EQ(fakeDialogs().calls[0].startFolder, "/previous/");
        EXPECT_EQ(fakeDialogs().calls[1].startFolder, c.lastDir.isEmpty() ? ProgramFolder() : c.lastDir);
    }
}

TEST_F(FileDialogsTest, OtherStartFolderIsPassedAsItIs)
{
    Dialogs().LastDir = "/previous/";
    Dialogs().SaveBookDialog("", "/somewhere", u"保存文件"_s);
    Dialogs().SaveBookDialog("", "lastpath", u"保存文件"_s);

    ASSERT_EQ(fakeDialogs().calls.size(), 2);
    EXPECT_EQ(fakeDialogs().calls[0].startFolder, "/somewhere");
    EXPECT_EQ(fakeDialogs().calls[1].startFolder, "lastpath");
}

TEST_F(FileDialogsTest, EachSaveDialogHasItsOwnDefaultFilter)
{
    using Member = QString (FileDialogs::*)(const QString&, const QString&, const QString&);
    const std::pair<Member, QStringList> cases[] = {
        {&FileDialogs::SaveFolderDialog, {u"新书文件夹名|"_s}},
        {&FileDialogs::SaveBookDialog, {u"请输入新书名|*.gc"_s}},
        {&FileDialogs::SavePictureDialog, {u"请输入新图片名|*.jpg"_s}},
        {&FileDialogs::SaveEditFileDialog, {u"请输入新编辑文件名|*.bj"_s}},
    };
    for (const auto& [member, filters] : cases) {
        SCOPED_TRACE(filters.first().toStdString());
        fakeDialogs().calls.clear();
        (Dialogs().*member)("", "LastPath", u"保存文件"_s);

        ASSERT_EQ(fakeDialogs().calls.size(), 1);
        EXPECT_TRUE(fakeDialogs().calls[0].save);
        EXPECT_EQ(fakeDialogs().calls[0].title, u"保存文件"_s);
        EXPECT_EQ(Described(fakeDialogs().calls[0].filters), filters);
    }
}

TEST_F(FileDialogsTest, GivenFilterIsSplitAtBars)
{
    const std::pair<QString, QStringList> cases[] = {
        {"a|*.x|b|*.y", {"a|*.x", "b|*.y"}},
        {"a|*.x|", {"a|*.x"}},
        {"a|*.x||*.y", {"a|*.x"}},
        {"a", {"a|"}},
    };
    for (const auto& [filter, filters] : cases) {
        SCOPED_TRACE(filter.toStdString());
        fakeDialogs().calls.clear();
        Dialogs().SavePictureDialog(filter, "LastPath", "title");

        ASSERT_EQ(fakeDialogs().calls.size(), 1);
        EXPECT_EQ(Described(fakeDialogs().calls[0].filters), filters);
    }
}

TEST_F(FileDialogsTest, OpenDialogsSetChosenFileAndLeaveLastDirAlone)
{
    using Member = QString (FileDialogs::*)(QWidget*);
    const std::pair<Member, QStringList> cases[] = {
        {&FileDialogs::OpenBookDialog, {u"工程文件?(*.gc)|*.gc"_s}},
        {&FileDialogs::OpenReaderBookDialog, {u"文件?(*.gc)|*.gc"_s}},
        {&FileDialogs::OpenMovieDialog, {u"工程文件?(*.swf)|*.swf"_s}},
        {&FileDialogs::OpenPictureDialog,
         {u"文本文件?(*.jpg)|*.jpg"_s, u"图片文件?(*.png *.bmp *.gif *.jpeg *.svg)|*.png *.bmp *.gif *.jpeg *.svg"_s}},
        {&FileDialogs::OpenTextDialog, {u"文本文件?(*.txt)|*.txt"_s}},
        {&FileDialogs::OpenEditFileDialog, {u"编辑文件?(*.bj)|*.bj"_s}},
    };
    Dialogs().LastDir = "/previous/";
    for (const auto& [member, filter] : cases) {
        SCOPED_TRACE(filter.join(' ').toStdString());
        fakeDialogs().calls.clear();
        fakeDialogs().answers = QStringList{u"/home/u/书/第一本.gc"_s, ""};

        EXPECT_EQ((Dialogs().*member)(nullptr), u"/home/u/书/第一本.gc"_s);
        EXPECT_EQ(Dialogs().OpenDialogFile, u"/home/u/书/第一本.gc"_s);
        EXPECT_EQ(Dialogs().OpenDialogTitle, u"第一本.gc"_s);

        // A cancel leaves nothing a caller could mistake for a file.
        EXPECT_EQ((Dialogs().*member)(nullptr), QString());
        EXPECT_EQ(Dialogs().OpenDialogFile, QString());
        EXPECT_EQ(Dialogs().OpenDialogTitle, QString());

        ASSERT_EQ(fakeDialogs().calls.size(), 2);
        EXPECT_FALSE(fakeDialogs().calls[0].save);
        EXPECT_EQ(Described(fakeDialogs().calls[0].filters), filter);
        EXPECT_EQ(Dialogs().LastDir, "/previous/");
    }
}

} // namespace
