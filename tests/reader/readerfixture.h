#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>

#include "bookstore/booksession.h"
#include "reader/openreader.h"
#include "reader/spread.h"
#include "tests/support/fakeappwindows.h"
#include "tests/support/tempfolder.h"

class PageFlipView;
class ReaderWindow;

// The window's control of that object name; a missing one fails the test.
template <typename Control>
Control& ControlNamed(const QWidget& window, const char* name)
{
    auto* found = window.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return *found;
}

// Spreads in failure messages as "left|right".
inline void PrintTo(const Spread& spread, std::ostream* out)
{
    *out << spread.left << "|" << spread.right;
}

// Page n of a test book is a flat colour of its own, the same again every ten pages, with its
// number in the top corner, so the page a spot shows can be told by its pixels (away from
// the number).
QColor pageColour(int page);
QByteArray pageJpeg(int page, QSize size = QSize(265, 347));
// Which test page a colour is (0 … 9, the page's last digit), -1 for none.
int pageOfColour(const QColor& colour);

// The movie every test book carries.
QByteArray testMovie();

// Writes a book file with pages 0 … lastPage and testMovie().
void makeTestBook(const QString& path, int lastPage);
// Writes what the movie reads into folder (with its trailing "/"): test.txt and the pages.
void writeMovieFolder(const QString& folder, int pages);

QByteArray fileBytes(const QString& path);

// The test page a spot of the view shows on screen, -1 when none.
int pageAt(PageFlipView& view, QPointF spot);
// A spot well inside the left or right page of the view, clear of the page number.
QPointF leftSpot(const PageFlipView& view);
QPointF rightSpot(const PageFlipView& view);

// A test with a session and stand-in windows of its own, a temporary program folder, and the
// program's end and the session-end watch counted instead of ending the test.
class ReaderTest : public ::testing::Test {
protected:
    ReaderTest();
    ~ReaderTest() override;

    // Makes a book in its own folder, "<name>/book.gc".
    QString makeBookIn(const QString& name, int lastPage);

    // The reader that is open, null when none is.
    ReaderWindow* reader() const;

    TempFolder temp;
    BookSession session;
    FakeAppWindows windows;
    int programEnds = 0;
    int sessionEndWatches = 0;
    // Counts the calls instead of watching the session's end.
    SessionEndWatch watchSessionEnd = [this] { ++sessionEndWatches; };
};
