/*
 * Checks the program's words in both its languages. Without a translator every window over a book
 * shows Chinese. With the English translation installed for the whole suite, no window shows a
 * Chinese character and the messages are English. shownTexts gathers what a window shows,
 * WindowsOverABook opens a three-page book and every window over it, and EnglishWindows installs
 * its translator before its tests build any window. The last suite starts the real program with a
 * LANGUAGE setting and reads how it refuses a file that is not a book.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <gtest/gtest.h>

#include "app/helpwindow.h"
#include "app/programwindows.h"
#include "app/startwindow.h"
#include "colour/palettecolourpicker.h"
#include "colour/textcolourpicker.h"
#include "editor/pageeditorwindow.h"
#include "freetext/freetextwindow.h"
#include "platform/qttranslations.h"
#include "reader/openreader.h"
#include "reader/readerwindow.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/fakeservices.h"
#include "tests/support/tempfolder.h"
#include "typeset/lineeditorwindow.h"
#include "widgets/helpbutton.h"

namespace {

// Matches CJK punctuation, CJK unified ideographs and full-width forms. The curly quotes “ ” of
// the English messages lie outside these blocks, so they do not count as Chinese.
const QRegularExpression kChinese(QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));

// What a window shows in words: its title, and each visible control's caption, tip, placeholder
// and accessible name. Combo boxes are left out: they list font and colour names.
QStringList shownTexts(QWidget& window)
{
    QStringList texts = {window.windowTitle()};
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren leaves out the window itself, so it is put first to have its own tip and
    // accessible name read too.
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        // Visibility is judged against the window, not the screen, so hidden controls are skipped
        // even when the window has not been shown; the window itself is always kept.
        if (!widget->isVisibleTo(&window) && widget != &window)
            continue;
        // Both the combo box and any widget whose parent is a combo box are skipped.
        if (qobject_cast<QComboBox*>(widget) || qobject_cast<QComboBox*>(widget->parentWidget()))
            continue;
        texts << widget->toolTip() << widget->accessibleName();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            texts << box->placeholderText();
        if (auto* help = qobject_cast<HelpButton*>(widget))
            texts << help->caption();
    }
    // QString() compares equal to any empty string, so every empty text is dropped, and a window
    // with no words yields an empty list.
    texts.removeAll(QString());
    return texts;
}

// The program's windows over a small book.
class WindowsOverABook : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Releases what makeBook returns before the session opens the same file for editing.
        makeBook(bookPath(), 3).reset();
        ASSERT_TRUE(windows.session()
                        .openForEditing(bookPath(), BookSession::LockCheck::Ignore, BookSession::WorkFolder::Hidden,
                                        WorkFolderOwner::Use::Editing)
                        .ok());
    }

    // Every window the program opens over a book; the shots land in $FOLVENN_SHOTS when it is set.
    QList<QWidget*> everyWindow()
    {
        windows.startWindow().show();
        windows.showPageEditor();
        windows.openLineEditor();
        windows.openFreeTextPrinter(QPoint(0, 0));
        windows.openTextColourPicker(false);
        windows.openPaletteColourPicker();
        // The help window is asked for over the page editor, which showPageEditor has just made,
        // so this must come after it.
        windows.showHelp(windows.pageEditor());
        windows.previewBook();
        QList<QWidget*> shown = {&windows.startWindow(),        windows.pageEditor(),          windows.lineEditor(),
                                 windows.freeTextPrinter(),     windows.textColourPicker(),    windows.paletteColourPicker(),
                                 windows.helpWindow()};
        // The reader that previewBook opened is picked up here, making the eight windows the tests
        // expect: seven named above plus one reader.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<ReaderWindow*>(top))
                shown << top;
        }
        if (const QString shots = qEnvironmentVariable("FOLVENN_SHOTS"); !shots.isEmpty()) {
            QDir().mkpath(shots);
            for (QWidget* window : shown) {
                if (window)
                    window->grab().save(QStringLiteral("%1/%2.png").arg(shots, window->metaObject()->className()));
            }
        }
        return shown;
    }

    // The reader is the process's one; the next test must not find this one over its own windows.
    void TearDown() override { delete OpenReader(); }

    QString bookPath() const { return temp.file(QStringLiteral("book.gc")); }

    // The start window's buttons' captions, left to right.
    QStringList startButtons()
    {
        QStringList captions;
        // Object names are listed in the order the buttons sit on screen, not in the order of
        // their numbers.
        for (const char* name : {"Command2", "Command1", "Command4", "Command5", "Command3"})
            captions << windows.startWindow().findChild<QPushButton*>(QString::fromLatin1(name))->text();
        return captions;
    }

    TempFolder temp;
    ProgramWindows windows;
};

class EnglishWindows : public WindowsOverABook {
protected:
    // The translator is installed once, before any test of the suite builds its windows, so every
    // window is created with the English texts. TearDownTestSuite removes and deletes it so the
    // Chinese suite sees no translation.
    static void SetUpTestSuite()
    {
        english = new QTranslator;
        ASSERT_TRUE(english->load(EnglishTranslationFile())) << "no folvenn_en.qm beside the program";
        QCoreApplication::installTranslator(english);
    }
    static void TearDownTestSuite()
    {
        QCoreApplication::removeTranslator(english);
        delete english;
    }

    static inline QTranslator* english = nullptr;
};

// Without a translation the windows show the texts they always showed.
class ChineseWindows : public WindowsOverABook {};

TEST_F(ChineseWindows, EveryWindowShowsItsChineseTexts)
{
    const QList<QWidget*> shown = everyWindow();
    ASSERT_EQ(shown.size(), 8);
    for (QWidget* window : shown) {
        ASSERT_TRUE(window);
        if (window == windows.helpWindow())
            continue; // its words are drawn in its picture, which the help tests read
        const QStringList texts = shownTexts(*window);
        // The texts are joined, so one Chinese character anywhere in the window is enough.
        EXPECT_TRUE(texts.join(u'|').contains(kChinese)) << window->metaObject()->className() << ": "
                                                          << texts.join(u'|').toStdString();
    }
    EXPECT_EQ(startButtons(), QStringList({"新建", "打开", "模版", "看书", "退出"}));
    EXPECT_EQ(windows.pageEditor()->windowTitle(), QStringLiteral("印字"));
    EXPECT_EQ(windows.pageEditor()->findChild<QPushButton*>(QStringLiteral("Command28"))->text(),
              QStringLiteral("存储书本"));
    EXPECT_EQ(windows.lineEditor()->windowTitle(), QStringLiteral("编辑行"));
    EXPECT_EQ(windows.freeTextPrinter()->windowTitle(), QStringLiteral("无间距多行印刷"));
    // The reader is appended after the seven named windows, so it is last.
    EXPECT_EQ(shown.last()->windowTitle(), QStringLiteral("读书器"));
}

TEST_F(EnglishWindows, TheStartWindowAndTheEditorSpeakEnglish)
{
    windows.startWindow();
    windows.showPageEditor();
    EXPECT_EQ(startButtons(), QStringList({"New", "Open", "Master", "Read", "Quit"}));
    EXPECT_EQ(windows.pageEditor()->windowTitle(), QStringLiteral("Page Editor"));
    EXPECT_EQ(windows.pageEditor()->findChild<QPushButton*>(QStringLiteral("Command28"))->text(),
              QStringLiteral("Save Book"));
}

TEST_F(EnglishWindows, NoWindowShowsAChineseWord)
{
    const QList<QWidget*> shown = everyWindow();
    ASSERT_EQ(shown.size(), 8);
    for (QWidget* window : shown) {
        ASSERT_TRUE(window);
        const QStringList texts = shownTexts(*window);
        // An empty list would pass the Chinese check with nothing checked, so every window must
        // show some words.
        EXPECT_FALSE(texts.isEmpty()) << window->metaObject()->className();
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains(kChinese)) << window->metaObject()->className() << ": " << text.toStdString();
    }
}

// What the user is told speaks English too: a saved book, a refused file.
TEST_F(EnglishWindows, MessagesSpeakEnglish)
{
    windows.showPageEditor();
    // Saving the book gives the first message, and opening a non-book through the start window
    // gives the second, in that order.
    windows.pageEditor()->findChild<QPushButton*>(QStringLiteral("Command28"))->click();
    temp.write(QStringLiteral("notes.gc"), "words");
    const QString notABook = temp.file(QStringLiteral("notes.gc"));
    // The fake open dialog answers with the notes file, which holds only a word and so is refused.
    fakeDialogs().answers = {notABook};
    windows.startWindow().findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    ASSERT_EQ(fakeMessages().shown.size(), 2) << fakeMessages().shown.join(u'|').toStdString();
    EXPECT_EQ(fakeMessages().shown[0], QStringLiteral("Saved!"));
    EXPECT_TRUE(fakeMessages().shown[1].startsWith(QStringLiteral("Cannot open the book file"))) << fakeMessages().shown[1].toStdString();
}

// The real program speaks the language its environment asks for, Chinese unless English is asked.
struct CommandLineLanguage {
    const char* language;
    const char* refusal;
};

class CommandLineLanguages : public ::testing::TestWithParam<CommandLineLanguage> {};

TEST_P(CommandLineLanguages, ARefusedBookIsToldInTheUsersLanguage)
{
    TempFolder temp;
    // The file is 4096 bytes of 'x' under a Chinese name: it is not a book, and the expected
    // message also checks that its path comes through unchanged in either language.
    temp.write(QStringLiteral("书.gc"), QByteArray(4096, 'x'));
    const QString notABook = temp.file(QStringLiteral("书.gc"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // en_GB:zh_CN asks for British English before Chinese and must get English; zh_TW gets the
    // same Chinese text as zh_CN.
    env.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(GetParam().language));
    env.insert(QStringLiteral("FOLVENN_HOME"), temp.path());
    QProcess folvenn;
    folvenn.setProcessEnvironment(env);
    folvenn.start(QCoreApplication::applicationDirPath() + QStringLiteral("/folvenn"), {QStringLiteral("info"), notABook});
    ASSERT_TRUE(folvenn.waitForFinished(-1));
    EXPECT_EQ(folvenn.exitCode(), 1);
    // The refusal's %1 is filled with the path first, and then the whole refusal is put after the
    // program's name prefix.
    EXPECT_EQ(QString::fromUtf8(folvenn.readAllStandardError()),
              QStringLiteral("folvenn: %1\n").arg(QString::fromUtf8(GetParam().refusal).arg(notABook)));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CommandLineLanguages,
    ::testing::Values(CommandLineLanguage{"en", "Cannot open the book file “%1”: it is not a book file."},
                      CommandLineLanguage{"en_GB:zh_CN", "Cannot open the book file “%1”: it is not a book file."},
                      CommandLineLanguage{"zh_CN", "打不开书本文件“%1”：它不是书本文件。"},
                      CommandLineLanguage{"zh_TW", "打不开书本文件“%1”：它不是书本文件。"}));

} // namespace
