#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "bookstore/bookpassword.h"
#include "bookstore/booksession.h"
#include "bookstore/booksession.h"
#include "editor/pageeditorwindow.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/fakeservices.h"

namespace {

using Publishing = EditorTest;

TEST_F(Publishing, AnEmptyNameIsRefusedBeforeAnythingIsSaved)
{
    openBook(3);
    const QByteArray before = fileBytes(bookPath());
    form->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("   "));
    click("Command30");
    EXPECT_EQ(fakeMessages().shown, QStringList{QStringLiteral("请输入出版书名！")});
    EXPECT_TRUE(fakeDialogs().calls.isEmpty());
    EXPECT_EQ(fileBytes(bookPath()), before);
}

TEST_F(Publishing, LockPressedTwicePublishesALockedOpenBookAndACopyAsItWas)
{
    openBook(3);
    auto* lock = form->findChild<QPushButton*>(QStringLiteral("Command14"));
    EXPECT_EQ(lock->text(), QStringLiteral("允许编辑"));
    lock->click();
    EXPECT_EQ(lock->text(), QStringLiteral("不允许编辑"));
    lock->click();
    EXPECT_EQ(lock->text(), QStringLiteral("允许编辑"));

    form->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("  书一  "));
    const QString folder = temp.file(QStringLiteral("出版"));
    fakeDialogs().answers = {folder};
    click("Command30");

    EXPECT_EQ(fakeMessages().shown, QStringList{QStringLiteral("保存完毕！")});
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/书一.gc")).isFile());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/读书器.exe")).isExecutable());
    EXPECT_EQ(rowsOf(folder + QStringLiteral("/书一.gc")), rowsOf(bookPath()));

    // The open book is locked now: opening it for editing is refused.
    BookSession another;
    const Status reopened = another.openForEditing(bookPath(), BookSession::LockCheck::Check,
                                                   BookSession::WorkFolder::Hidden,
                                                   WorkFolderOwner::Use::Editing);
    EXPECT_EQ(reopened.message(), QStringLiteral("该书不允许编辑!"));
}

TEST_F(Publishing, ACancelledFolderDialogPublishesNothing)
{
    openBook(1);
    form->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("书一"));
    click("Command30");
    EXPECT_TRUE(fakeMessages().shown.isEmpty());
    EXPECT_EQ(fakeDialogs().calls.size(), 1);
}

} // namespace
