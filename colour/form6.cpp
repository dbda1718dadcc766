/*
 * The palette colour picker: a colour picker window with this picker's title, size and layout,
 * whose applied colour becomes the shared choice's palette colour.
 */
#include "colour/form6.h"

#include "bookstore/booksession.h"
#include "colour/colourchoice.h"

Form6* Form6::create()
{
    auto* picker = new Form6;
    picker->Form_Load();
    return picker;
}

Form6::Form6()
    : ColorPickerWindow({QStringLiteral("选择颜色"), QSize(4620, 4725), QPoint(120, 165), QPoint(4080, 165),
                         QRect(120, 4200, 1020, 405), {1200, 2520, 3480}})
{
    setObjectName(QStringLiteral("Form6"));
}

void Form6::applyColor(qint32 colour)
{
    ColourChoice::instance().setPaletteColour(colour);
}
