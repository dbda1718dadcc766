#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <gtest/gtest.h>

#include "bookstore/booksession.h"
#include "colour/colourchoice.h"
#include "platform/pagecanvases.h"
#include "tests/support/fakeappwindows.h"
#include "tests/support/tempfolder.h"

class PageEditorWindow;
class PictureBox;
class QComboBox;
class QPushButton;

// Page n of a test book is one flat colour, so the page on show can be told by its pixels.
QColor pageColour(int page);
QByteArray pageJpeg(const QColor& colour);

// Writes a book file with pages 0 … storedLastPage in pageColour and ys1 = lastPage.
void makeColouredBook(const QString& path, int lastPage, int storedLastPage);
inline void makeColouredBook(const QString& path, int lastPage)
{
    makeColouredBook(path, lastPage, lastPage);
}

// The stored pages of a book file, in order.
QList<QByteArray> rowsOf(const QString& bookPath);
qint16 ys1Of(const QString& bookPath);

QByteArray fileBytes(const QString& path);
// Whether two colours are the same up to JPEG loss.
bool sameColour(const QColor& a, const QColor& b);

// A test with a real editor over a book in its own folder, with its own book session, colours
// and page canvases; other windows are asked through a fake. The program's end is counted
// instead of ending the test.
class EditorTest : public ::testing::Test {
protected:
    EditorTest();
    ~EditorTest() override;

    // Makes book.gc with pages 0 … lastPage, opens it as the start window does and loads
    // the editor.
    PageEditorWindow& openBook(int lastPage);
    // Opens an existing book file and loads the editor.
    PageEditorWindow& openEditor(const QString& bookPath);

    QString bookPath() const { return temp.file(QStringLiteral("book.gc")); }
    QString workFile(const QString& name) const;

    PictureBox& pageView();
    QComboBox& combo(const char* name);
    void click(const char* button);
    // The page number the editor shows.
    int shownNumber();
    // The colour in the middle of what the page view shows on screen.
    QColor shownColour();
    // The test page the page view shows, -1 when it shows none of them.
    int shownPage();

    TempFolder temp;
    BookSession book;
    ColourChoice colours;
    PageCanvases canvases;
    FakeAppWindows windows;
    PageEditorWindow* form = nullptr;
    int programEnds = 0;
};
