#include "colour/colourchoice.h"
#include "tests/colour/pickerfixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "bookstore/form1.h"
#include "bookstore/booksession.h"
#include "colour/colordepth.h"
#include "colour/form6.h"
#include "colour/frmcolorpicker.h"
#include "colour/frmscreen.h"
#include "colour/pcmacpalette.h"
#include "platform/windowowner.h"

PickerTest::PickerTest()
{
    WindowOwner::registerWindow(QStringLiteral("Form1"), [] { return new Form1; });
    WindowOwner::registerWindow(QStringLiteral("frmColorPicker"), &frmColorPicker::create);
    WindowOwner::registerWindow(QStringLiteral("Form6"), &Form6::create);
    WindowOwner::registerWindow(QStringLiteral("frmScreen"), &frmScreen::create);
    ColourChoice::instance().setTextColour(0);
    ColourChoice::instance().setPaletteColour(qint32(0x80000009));
}

PickerTest::~PickerTest()
{
    WindowOwner::reset();
    ColourChoice::instance().setTextColour(0);
    ColourChoice::instance().setPaletteColour(qint32(0x80000009));
    ColorStep = 1;
}

ColorPickerWindow& PickerTest::picker(const QString& name)
{
    return *WindowOwner::get<ColorPickerWindow>(name);
}

QString PickerTest::field(ColorPickerWindow& window, int index)
{
    return control<QLineEdit>(window, QStringLiteral("txCol(%1)").arg(index)).text();
}

void PickerTest::click(ColorPickerWindow& window, const QString& button)
{
    control<QAbstractButton>(window, button).click();
}

void PickerTest::press(QWidget& widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys)
{
    QTest::mousePress(&widget, button, keys, at);
    QTest::mouseRelease(&widget, button, keys, at);
}

void PickerTest::clickPaletteCell(ColorPickerWindow& window, int column, int row)
{
    QWidget& field = control<QWidget>(window, QStringLiteral("pcMain"));
    press(field, QPoint((column * 2 + 1) * field.width() / 32, (row * 2 + 1) * field.height() / 28));
}

void PickerTest::settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

qint32 PaletteCell(int column, int row)
{
    return PcMacPalette[column * 14 + row];
}
