#pragma once

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <gtest/gtest.h>

#include "colour/colourchoice.h"
#include "colour/colourpickerwindow.h"
#include "platform/pagecanvases.h"

class QLineEdit;

// Both pickers over a colour choice and page canvases of the test's own, the colours as the
// editor's load leaves them.
class PickerTest : public ::testing::Test {
protected:
    ~PickerTest() override;

    // The picker of that object name ("frmColorPicker" or "Form6"), built (and so shown) on
    // first use and again after it closed for good.
    ColourPickerWindow& picker(const QString& name);
    // Whether that picker is built and not yet closed for good.
    bool isOpen(const QString& name) const;
    template <typename T>
    T& control(ColourPickerWindow& window, const QString& name)
    {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return *found;
    }
    QString field(ColourPickerWindow& window, int index);
    void click(ColourPickerWindow& window, const QString& button);
    // A press and release at a pixel of the widget, with the button and keys given.
    void press(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = Qt::NoModifier);
    // A left click at the middle of the PC / MAC palette's cell in that column and row.
    void clickPaletteCell(ColourPickerWindow& window, int column, int row);
    // Runs what the windows left for the event loop, such as their closing for good.
    void settle();

    ColourChoice colours;
    PageCanvases canvases;

private:
    QHash<QString, QPointer<ColourPickerWindow>> pickers_;
};

// The colour of the PC / MAC palette's cell in that column and row.
qint32 PaletteCell(int column, int row);
