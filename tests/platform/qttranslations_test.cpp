/*
 * Checks that, with the Chinese locale installed once for the suite, Qt's dialogs, message boxes
 * and text-box menus show Chinese rather than English. It also checks that the program's file
 * dialog lists sizes, types and dates in its own form. The second namespace tests LanguageFor,
 * which picks the interface language from the user's ordered language list. Most widgets are
 * inspected without being shown. The file-list test shows its dialog and waits until the list has
 * read the folder.
 */
#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

#include "platform/qtfiledialogservice.h"
#include "platform/qttranslations.h"
#include "tests/support/eventually.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempfolder.h"

namespace {

class QtChinese : public ::testing::Test {
protected:
    // Installed once before any test in the suite runs, because every test here relies on the
    // translations already being loaded.
    static void SetUpTestSuite() { InstallChineseLocale(); }
};

QStringList buttonTexts(const QDialogButtonBox& box)
{
    QStringList texts;
    for (QAbstractButton* button : box.buttons())
        texts << button->text();
    return texts;
}

TEST_F(QtChinese, TheSaveDialogSpeaksChinese)
{
    QFileDialog dialog(nullptr, QStringLiteral("另存为"));
    // Qt's own dialog is forced, because a native one has no Qt child widgets to inspect.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    const QStringList texts = buttonTexts(*buttons);
    // Either form of the save label is accepted, with or without the mnemonic marker.
    EXPECT_TRUE(texts.contains(QStringLiteral("保存(&S)")) || texts.contains(QStringLiteral("保存")))
        << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("取消"))) << texts.join(u'|').toStdString();
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    // "Look in" is the English label of the folder chooser in Qt's dialog, so its absence shows
    // that label was translated.
    EXPECT_FALSE(labels.join(u'|').contains(QStringLiteral("Look in"))) << labels.join(u'|').toStdString();
}

// Everything the program's file dialog says, but the names of files and the patterns of its
// filters, is Chinese: its labels, buttons, tips, menu commands and column heads.
TEST_F(QtChinese, TheFileDialogSaysNothingInEnglish)
{
    TempFolder temp;
    const auto dialog = QtFileDialogService::makeDialog(nullptr, QFileDialog::AcceptOpen, QString(), temp.path(),
                                                        {{QStringLiteral("书本文件"), QStringLiteral("*.gc")}});
    QStringList texts = {dialog->windowTitle()};
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        texts << button->text() << button->toolTip();
    for (const QAction* action : dialog->findChildren<QAction*>())
        texts << action->text();
    const QTreeView* list = dialog->findChild<QTreeView*>();
    ASSERT_NE(list, nullptr);
    for (int column = 0; column < list->model()->columnCount(); ++column)
        texts << list->model()->headerData(column, Qt::Horizontal).toString();
    // The label and pattern are joined as "label (pattern)". Filters are not among the texts
    // checked for English.
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("书本文件 (*.gc)")});

    // Empty strings are dropped first, and more than ten texts must remain, so the English check
    // covers a real sample.
    texts.removeAll(QString());
    ASSERT_GT(texts.size(), 10);
    // Any run of two or more Latin letters counts as English. Single letters, such as the one in a
    // mnemonic, are allowed.
    const QRegularExpression english(QStringLiteral("[A-Za-z]{2,}"));
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(english)) << text.toStdString();
}

// Qt's file list writes the system's sizes and dates; the dialog's writes the program's.
TEST_F(QtChinese, TheFileDialogListsFoldersSizesAndDatesInChinese)
{
    TempFolder temp;
    // 26000 bytes is 25.39 kB in units of 1024 bytes, which the list shows as "25.4 kB".
    temp.write(QStringLiteral("书.gc"), QByteArray(26000, 'x'));
    const QDateTime modified(QDate(2024, 3, 5), QTime(14, 7));
    QFile book(temp.file(QStringLiteral("书.gc")));
    ASSERT_TRUE(book.open(QIODevice::ReadWrite));
    // Gives the date column a known value to compare against.
    ASSERT_TRUE(book.setFileTime(modified, QFileDevice::FileModificationTime));
    book.close();
    ASSERT_TRUE(QDir().mkdir(temp.file(QStringLiteral("图片"))));

    const auto dialog = QtFileDialogService::makeDialog(nullptr, QFileDialog::AcceptOpen, QString(), temp.path(),
                                                        {{QStringLiteral("书本文件"), QStringLiteral("*.gc")}});
    dialog->setViewMode(QFileDialog::Detail);
    dialog->show();
    const QTreeView* list = dialog->findChild<QTreeView*>();
    ASSERT_NE(list, nullptr);
    const QAbstractItemModel& files = *list->model();
    // The row of that name, column by column, once the list has read the file's details.
    const auto row = [&](const QString& name) {
        QStringList cells;
        for (int i = 0; i < files.rowCount(list->rootIndex()); ++i) {
            if (files.index(i, 0, list->rootIndex()).data().toString() != name)
                continue;
            // The four columns are name, size, type and date modified.
            for (int column = 0; column < 4; ++column)
                cells << files.index(i, column, list->rootIndex()).data().toString();
        }
        return cells;
    };
    // Waits until the file's size shows a decimal point and the folder's type cell is filled in.
    // Both appear only after the list has read the entries.
    ASSERT_EVENTUALLY_TRUE(row(QStringLiteral("书.gc")).value(1).contains(QLatin1Char('.')) &&
                           !row(QStringLiteral("图片")).value(2).isEmpty());

    EXPECT_EQ(row(QStringLiteral("图片")).mid(0, 3), QStringList({QStringLiteral("图片"), QString(), QStringLiteral("文件夹")}));
    // The date uses year/month/day with a 24-hour clock, the program's form rather than the
    // system's.
    EXPECT_EQ(row(QStringLiteral("书.gc")),
              QStringList({QStringLiteral("书.gc"), QStringLiteral("25.4 kB"), QStringLiteral("纯文本文档"), QStringLiteral("2024/3/5 14:07")}));
}

TEST_F(QtChinese, MessageBoxesAnswerWithChineseButtons)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Folvenn"), QStringLiteral("保存完毕！"), QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
}

TEST_F(QtChinese, TextBoxMenusSpeakChinese)
{
    QLineEdit box;
    // The caller owns the menu that createStandardContextMenu returns, so it is held in a
    // unique_ptr.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("复制"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("Copy"))) << texts.join(u'|').toStdString();
}

} // namespace

namespace {

// The user's languages, most wanted first, as QLocale::system().uiLanguages() gives them.
struct UserLanguages {
    QStringList languages;
    Language spoken;
};

class LanguageChoice : public ::testing::TestWithParam<UserLanguages> {};

TEST_P(LanguageChoice, TheFirstChineseOrEnglishDecides)
{
    EXPECT_EQ(LanguageFor(GetParam().languages), GetParam().spoken) << GetParam().languages.join(u',').toStdString();
}

// Worked cases: German then Chinese gives Chinese, because the first Chinese or English tag
// decides. German alone, with neither, gives English. A list naming no language, or an empty list,
// gives Chinese.
INSTANTIATE_TEST_SUITE_P(
    Users, LanguageChoice,
    ::testing::Values(UserLanguages{{"zh-CN", "zh-Hans-CN", "zh"}, Language::Chinese},
                      UserLanguages{{"zh-TW", "zh-Hant-TW"}, Language::Chinese},
                      UserLanguages{{"en", "en-Latn-US", "en-US"}, Language::English},
                      UserLanguages{{"en-GB", "zh-CN"}, Language::English},
                      UserLanguages{{"de-DE", "zh-CN"}, Language::Chinese},
                      UserLanguages{{"de", "de-DE"}, Language::English},
                      // LANG=C names no language: the program's own.
                      UserLanguages{{"C"}, Language::Chinese},
                      UserLanguages{{}, Language::Chinese}));

} // namespace
