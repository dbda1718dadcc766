/*
 * Test base for the line editor window. It resets the file dialogs and creates a book file with
 * the default password. It builds the editor and the window on first use and drives them through
 * simulated clicks and keys. The window is built from the fixture's book, colours, canvases and
 * windows, so those must outlive it.
 */
#include "tests/typeset/lineeditorfixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/filedialogs.h"
#include "bookstore/booksession.h"
#include "typeset/lineeditorwindow.h"

LineEditorTest::LineEditorTest()
{
    Dialogs() = FileDialogs();
    std::unique_ptr<BookFile> bookFile;
    EXPECT_TRUE(BookFile::create(book.bookPath(), DefaultBookPassword(), bookFile).ok());
}

LineEditorTest::~LineEditorTest()
{
    // Runs before the members are destroyed, so the window goes before the objects it was built
    // from; deleting a null window does nothing.
    delete form_.data();
    // Drops every connection from the book's signals.
    book.disconnect();
}

QWidget& LineEditorTest::editor()
{
    // Made on first call at a fixed geometry, and recorded as windows.pageEditor.
    if (!editor_) {
        editor_ = std::make_unique<QWidget>();
        editor_->setGeometry(100, 50, 451, 485);
        windows.pageEditor = editor_.get();
    }
    return *editor_;
}

LineEditorWindow& LineEditorTest::form()
{
    if (!form_)
        form_ = new LineEditorWindow(book, colours, canvases, windows);
    return *form_;
}

QComboBox& LineEditorTest::combo(const char* name)
{
    return *form().findChild<QComboBox*>(QString::fromLatin1(name));
}

QPlainTextEdit& LineEditorTest::textBox()
{
    return *form().findChild<QPlainTextEdit*>(QStringLiteral("Text5"));
}

QString LineEditorTest::textBoxText()
{
    // The box holds LF line ends; the tests compare against CR LF text, so each LF is widened.
    return textBox().toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void LineEditorTest::click(const char* button)
{
    auto* b = form().findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

void LineEditorTest::choose(const char* comboName, const QString& entry)
{
    QComboBox& list = combo(comboName);
    // Opens the list and clicks the entry's row, so the choice arrives as a user's click and not
    // as an index set directly.
    list.showPopup();
    QAbstractItemView* view = list.view();
    const QModelIndex item = view->model()->index(list.findText(entry), 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
}

void LineEditorTest::type(const char* comboName, const QString& text)
{
    QLineEdit* field = combo(comboName).lineEdit();
    // Replaces the whole edit text; Return then commits it.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void LineEditorTest::setText(const QString& text)
{
    textBox().setPlainText(text);
}
