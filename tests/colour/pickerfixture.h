#pragma once

#include <QPoint>
#include <QString>
#include <gtest/gtest.h>

#include "colour/colorpickerwindow.h"

class QLineEdit;

// The hidden window Form1, both pickers and the screen window registered, the shared colours
// as the editor's load leaves them.
class PickerTest : public ::testing::Test {
protected:
    PickerTest();
    ~PickerTest() override;

    // The picker of that name, loaded (and so shown) on first use.
    ColorPickerWindow& picker(const QString& name);
    template <typename T>
    T& control(ColorPickerWindow& window, const QString& name)
    {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return *found;
    }
    QString field(ColorPickerWindow& window, int index);
    void click(ColorPickerWindow& window, const QString& button);
    // A press and release at a pixel of the widget, with the button and keys given.
    void press(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = Qt::NoModifier);
    // A left click at the middle of the PC / MAC palette's cell in that column and row.
    void clickPaletteCell(ColorPickerWindow& window, int column, int row);
    // Runs what the windows left for the event loop, such as their unloading.
    void settle();
};

// The colour of the PC / MAC palette's cell in that column and row.
qint32 PaletteCell(int column, int row);
