#include "colour/colourchoice.h"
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
#include "bookstore/form1.h"
#include "bookstore/booksession.h"
#include "platform/windowowner.h"
#include "typeset/form5.h"

FakePageEditor::FakePageEditor()
{
    setObjectName(QStringLiteral("Form2"));
    setGeometry(100, 50, 451, 485);
}

LineEditorTest::LineEditorTest()
{
    Dialogs() = FileDialogs();
    std::unique_ptr<BookFile> bookFile;
    EXPECT_TRUE(BookFile::create(Book().bookPath(), DefaultBookPassword(), bookFile).ok());
    WindowOwner::registerWindow(QStringLiteral("Form1"), [] { return new Form1; });
    WindowOwner::registerWindow(QStringLiteral("Form2"), [] { return new FakePageEditor; });
    WindowOwner::registerWindow(QStringLiteral("Form5"), [] { return Form5::create(); });
}

LineEditorTest::~LineEditorTest()
{
    WindowOwner::reset();
    Book().disconnect();
    ColourChoice::instance().setTextColour(0);
}

FakePageEditor& LineEditorTest::editor()
{
    return *dynamic_cast<FakePageEditor*>(WindowOwner::window(QStringLiteral("Form2")));
}

Form5& LineEditorTest::form()
{
    return *WindowOwner::get<Form5>(QStringLiteral("Form5"));
}

QComboBox& LineEditorTest::combo(const char* name)
{
    return *form().findChild<QComboBox*>(QString::fromLatin1(name));
}

QPlainTextEdit& LineEditorTest::text5()
{
    return *form().findChild<QPlainTextEdit*>(QStringLiteral("Text5"));
}

QString LineEditorTest::text5Text()
{
    return text5().toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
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
    list.showPopup();
    QAbstractItemView* view = list.view();
    const QModelIndex item = view->model()->index(list.findText(entry), 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
}

void LineEditorTest::type(const char* comboName, const QString& text)
{
    QLineEdit* field = combo(comboName).lineEdit();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void LineEditorTest::setText(const QString& text)
{
    text5().setPlainText(text);
}
