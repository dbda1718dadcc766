#pragma once

#include <QImage>
#include <QRect>

#include "tests/editor/editorfixture.h"

class MultiLinePanel;
class QLineEdit;
class QPlainTextEdit;
class SingleLinePanel;

// An editor over a one-page book (page 0 in pageColour(0)) with its two text panels at hand.
class PanelTest : public EditorTest {
protected:
    PanelTest();

    MultiLinePanel& linesPanel();
    SingleLinePanel& singleLinePanel();
    QLineEdit& box(int index);
    QPlainTextEdit& singleLineText();
    // Picks an entry of a drop-down list with the mouse, as a user does.
    void choose(const char* comboName, const QString& entry);
    // Imports a text file written in GBK through "打开".
    void importText(const QString& text);

    // The page file of page 0 as it is on disk.
    QImage pageFile();
    // The smallest rectangle holding every pixel of the page that is far from the page's
    // colour, within area; empty when there is none.
    static QRect inkIn(const QImage& page, QRect area = QRect(0, 0, 10000, 10000));
    // The rectangle the glyphs of text cover when printed with its top-left corner at
    // topLeft (pixels) in the stamping font at the given size.
    static QRect expectedInk(const QString& text, QPoint topLeft, int points);
    // The line height drawText moves down by at the given size.
    static int lineHeight(int points);
};
