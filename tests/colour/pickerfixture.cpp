/*
 * Builds picker windows lazily by object name and keeps them behind guarded pointers, so a window
 * that deletes itself reads as closed and is rebuilt on the next request. Helpers find a window's
 * controls by object name and synthesise clicks with QTest. settle flushes posted events and
 * pending deletions, so a close takes effect before a test asserts on it.
 */
#include "tests/colour/pickerfixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "colour/palettecolourpicker.h"
#include "colour/pcmacpalette.h"
#include "colour/screencolourpick.h"
#include "colour/textcolourpicker.h"

PickerTest::~PickerTest()
{
    // A QPointer whose window already deleted itself yields nullptr, which delete ignores, so only
    // live windows are destroyed here.
    for (const QPointer<ColourPickerWindow>& window : std::as_const(pickers_))
        delete window.data();
    // A screen pick still running is deleted too, so it cannot outlive the fixture.
    delete ScreenColourPick::running();
}

ColourPickerWindow& PickerTest::picker(const QString& name)
{
    // operator[] inserts a null pointer for an unseen name, so the first request and one after the
    // window was destroyed both reach the build below.
    QPointer<ColourPickerWindow>& window = pickers_[name];
    if (!window) {
        // Only "Form6" builds the palette picker; any other name, known or not, builds the text
        // picker.
        if (name == QStringLiteral("Form6"))
            window = new PaletteColourPicker(colours);
        else
            window = new TextColourPicker(colours, canvases);
    }
    return *window;
}

bool PickerTest::isOpen(const QString& name) const
{
    return !pickers_.value(name).isNull();
}

QString PickerTest::field(ColourPickerWindow& window, int index)
{
    return control<QLineEdit>(window, QStringLiteral("txCol(%1)").arg(index)).text();
}

void PickerTest::click(ColourPickerWindow& window, const QString& button)
{
    control<QAbstractButton>(window, button).click();
}

void PickerTest::press(QWidget& widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys)
{
    QTest::mousePress(&widget, button, keys, at);
    QTest::mouseRelease(&widget, button, keys, at);
}

void PickerTest::clickPaletteCell(ColourPickerWindow& window, int column, int row)
{
    QWidget& field = control<QWidget>(window, QStringLiteral("pcMain"));
    // The field is treated as 16 columns by 14 rows, and (2c+1)/32 of the width is the middle of
    // column c: column 5 on a 320-pixel-wide field gives x = 11 * 320 / 32 = 110.
    press(field, QPoint((column * 2 + 1) * field.width() / 32, (row * 2 + 1) * field.height() / 28));
}

void PickerTest::settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Objects scheduled with deleteLater are destroyed only by an explicit DeferredDelete
    // dispatch, after which their guarded pointers read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

qint32 PaletteCell(int column, int row)
{
    // The table is column-major with 14 entries per column, so column 1, row 4 is entry 18.
    return PcMacPalette[column * 14 + row];
}
