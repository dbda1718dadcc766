#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include "platform/surface.h"
#include "bookstore/booksession.h"
#include "tests/support/tempfolder.h"
#include "typeset/typesetter.h"

// A horizontal run of rows with ink on a page, and how far the ink reaches left and right.
struct InkBand {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

// Lines 1 … count; line n is n letters "I", so a line's ink grows with its number.
QString numberedLines(int count);

// A book with white pages 0 … lastPage in its work folder, the two canvases the program lends the
// line editor, and a typesetter that records the pages it reports.
class TypesetterTest : public ::testing::Test {
protected:
    TypesetterTest();
    ~TypesetterTest() override;

    void makePages(int lastPage);
    QImage page(int n) const;
    // The ink bands of page n, top to bottom.
    QList<InkBand> bands(int n) const;
    QByteArray pageBytes(int n) const;

    TempFolder temp;
    BookSession book;
    Surface canvas;
    Surface fittingCanvas;
    QList<int> shown;
    Typesetter typesetter;
};
