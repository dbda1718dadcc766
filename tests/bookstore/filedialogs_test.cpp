/*
 * Tests the file dialog helpers against a fake dialog service: each test queues answers in
 * fakeDialogs().answers, calls a method on the shared Dialogs() object, then checks the calls the
 * fake recorded (start folder, save flag, title, filters). It also checks the state Dialogs()
 * keeps between calls: LastDir for save dialogs, and OpenDialogFile and OpenDialogTitle for open
 * dialogs. The fixture replaces Dialogs() with a fresh FileDialogs before each test, so one test's
 * LastDir cannot steer another's start folder. DocumentsFolder() is checked with HOME pointed into
 * a temp folder through HomeIn, which puts the environment back when it is destroyed.
 */
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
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
    // Assigning a default-constructed FileDialogs clears LastDir and the open-dialog fields that
    // an earlier test left behind.
    FileDialogsTest() { Dialogs() = FileDialogs(); }

    // As every caller asks.
    QString saveBook() { return Dialogs().SaveBookDialog("", "LastPath", u"保存文件"_s); }

    TempFolder temp;
};

TEST_F(FileDialogsTest, NextSaveDialogStartsInFolderOfLastName)
{
    // The queued answers are used in order, one for each dialog call.
    fakeDialogs().answers = QStringList{u"/home/u/书/新书"_s, u"/home/u/书/另一本"_s};

    EXPECT_EQ(saveBook(), u"/home/u/书/新书"_s);
    EXPECT_EQ(saveBook(), u"/home/u/书/另一本"_s);

    ASSERT_EQ(fakeDialogs().calls.size(), 2);
    EXPECT_EQ(fakeDialogs().calls[0].startFolder, DocumentsFolder());
    EXPECT_NE(fakeDialogs().calls[0].startFolder, ProgramFolder());
    // The second dialog starts in the first answer's folder, kept with its trailing slash:
    // "/home/u/书/新书" gives "/home/u/书/".
    EXPECT_EQ(fakeDialogs().calls[1].startFolder, u"/home/u/书/"_s);
}

struct SaveCase {
    QString answer;
    QString result;
    QString lastDir;  // empty: the next dialog starts in the documents folder
};

// Each case sets LastDir first, so calls[0] shows the first dialog starts from "/previous/", and
// calls[1] shows where that answer sends the next dialog. A bare name like "新书" has no folder, so
// LastDir becomes empty and the next start falls back to DocumentsFolder(). In the last case, the
// surrounding spaces and trailing NULs are trimmed, so the result is "/tmp/a b" and the folder is
// "/tmp/".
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
        // "/unused" answers the second saveBook call, which is made only to record its start
        // folder.
        fakeDialogs().answers = QStringList{c.answer, "/unused"};

        EXPECT_EQ(saveBook(), c.result);
        EXPECT_EQ(Dialogs().LastDir, c.lastDir);
        saveBook();

        ASSERT_EQ(fakeDialogs().calls.size(), 2);
        EXPECT_EQ(fakeDialogs().calls[0].startFolder, "/previous/");
        EXPECT_EQ(fakeDialogs().calls[1].startFolder, c.lastDir.isEmpty() ? DocumentsFolder() : c.lastDir);
    }
}

// Only "LastPath" is replaced by LastDir, and the match is case-sensitive, as "lastpath" shows.
// Any other string reaches the dialog unchanged.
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
    // Member pointers let one loop drive each save dialog with the same arguments. The filter
    // argument is empty, so each dialog's default filter is the one recorded.
    const std::pair<Member, QStringList> cases[] = {
        {&FileDialogs::SaveFolderDialog, {u"文件夹|*"_s}},
        {&FileDialogs::SaveBookDialog, {u"书本文件|*.gc"_s}},
        {&FileDialogs::SavePictureDialog, {u"JPEG 图片|*.jpg"_s}},
        {&FileDialogs::SaveEditFileDialog, {u"编辑文件|*.bj"_s}},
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
    // The given string is read as description/pattern pairs. A trailing bar adds nothing, and a
    // pair with an empty description is dropped: "a|*.x||*.y" keeps only "a|*.x". A lone
    // description gets an empty pattern.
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
        {&FileDialogs::OpenBookDialog, {u"书本文件|*.gc"_s}},
        {&FileDialogs::OpenReaderBookDialog, {u"书本文件|*.gc"_s}},
        {&FileDialogs::OpenMovieDialog, {u"Flash 动画|*.swf"_s}},
        {&FileDialogs::OpenTextDialog, {u"文本文件|*.txt"_s}},
        {&FileDialogs::OpenEditFileDialog, {u"编辑文件|*.bj"_s}},
    };
    Dialogs().LastDir = "/previous/";
    for (const auto& [member, filter] : cases) {
        SCOPED_TRACE(filter.join(' ').toStdString());
        fakeDialogs().calls.clear();
        // The second, empty answer acts as a cancel.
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
        // Open dialogs never write LastDir; their start folder is tracked apart from it, as a
        // later test shows.
        EXPECT_EQ(Dialogs().LastDir, "/previous/");
    }
}

// The picture dialog offers every picture the program reads, under one name.
TEST_F(FileDialogsTest, ThePictureDialogOffersEveryPictureFormatTheProgramReads)
{
    Dialogs().OpenPictureDialog(nullptr);

    ASSERT_EQ(fakeDialogs().calls.size(), 1);
    ASSERT_EQ(fakeDialogs().calls[0].filters.size(), 1);
    const FileFilter& pictures = fakeDialogs().calls[0].filters[0];
    EXPECT_EQ(pictures.description, u"图片文件"_s);
    const QStringList patterns = pictures.pattern.split(u' ');
    // The five common formats come first, in this order. After them, each format QImageReader
    // reports must appear exactly once, and comparing the list size with the set size rules out
    // any repeated pattern.
    EXPECT_EQ(patterns.mid(0, 5), QStringList({"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.gif"}));
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        EXPECT_EQ(patterns.count(u"*."_s + QString::fromLatin1(format)), 1) << format.constData();
    EXPECT_EQ(patterns.size(), QSet<QString>(patterns.begin(), patterns.end()).size());
}

// Every open dialog starts where the last one found its file; the first in the documents
// folder, never in the program's hidden folder.
TEST_F(FileDialogsTest, OpenDialogsStartInTheDocumentsFolderAndThenWhereTheLastFileWas)
{
    // Empty answers are cancels. Both book dialogs start in DocumentsFolder(), so a cancel does
    // not move the start. After "第一本.gc" is found, the text dialog starts in its folder, and so
    // does the picture dialog after the text dialog's cancel. After "封面.png", the movie dialog
    // starts in "/home/u/图/". The start folder is therefore shared by every kind of open dialog.
    fakeDialogs().answers = QStringList{"", u"/home/u/书/第一本.gc"_s, "", u"/home/u/图/封面.png"_s};

    Dialogs().OpenBookDialog(nullptr);
    Dialogs().OpenBookDialog(nullptr);
    Dialogs().OpenTextDialog(nullptr);
    Dialogs().OpenPictureDialog(nullptr);
    Dialogs().OpenMovieDialog(nullptr);

    QStringList starts;
    for (const FakeFileDialogs::Call& call : fakeDialogs().calls)
        starts << call.startFolder;
    EXPECT_EQ(starts, QStringList({DocumentsFolder(), DocumentsFolder(), u"/home/u/书/"_s, u"/home/u/书/"_s,
                                   u"/home/u/图/"_s}));
    EXPECT_NE(DocumentsFolder(), ProgramFolder());
}

// HOME and the desktop's folder settings point into a test's own folder while it lives.
class HomeIn {
public:
    // Records whether XDG_CONFIG_HOME was set at all, since an unset variable and an empty one
    // differ. Unsetting it makes the desktop's folder settings come from $HOME/.config under the
    // test's home.
    explicit HomeIn(const QString& home)
        : home_(qgetenv("HOME")), configHome_(qgetenv("XDG_CONFIG_HOME")), hadConfigHome_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(home));
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~HomeIn()
    {
        qputenv("HOME", home_);
        // An XDG_CONFIG_HOME that was not set before is left unset, as the constructor left it.
        if (hadConfigHome_)
            qputenv("XDG_CONFIG_HOME", configHome_);
    }

private:
    QByteArray home_;
    QByteArray configHome_;
    bool hadConfigHome_;
};

TEST_F(FileDialogsTest, TheDocumentsFolderIsTheDesktopsOrHome)
{
    const QString home = temp.file(u"用户"_s);
    ASSERT_TRUE(QDir().mkpath(home));
    HomeIn homeIn(home);

    // Each step changes the home and calls DocumentsFolder() again. The order is: home alone, then
    // a Documents folder, then a user-dirs entry naming a missing 文档 folder, which falls back to
    // home rather than Documents. Creating 文档 then makes it the answer.
    EXPECT_EQ(DocumentsFolder(), home) << "no documents folder: home";
    ASSERT_TRUE(QDir().mkpath(home + u"/Documents"_s));
    EXPECT_EQ(DocumentsFolder(), home + u"/Documents"_s);
    // The desktop names the folder in the user's language.
    temp.write(u"用户/.config/user-dirs.dirs"_s, "XDG_DOCUMENTS_DIR=\"$HOME/文档\"\n");
    EXPECT_EQ(DocumentsFolder(), home) << "named but missing: home";
    ASSERT_TRUE(QDir().mkpath(home + u"/文档"_s));
    EXPECT_EQ(DocumentsFolder(), home + u"/文档"_s);
}

} // namespace
