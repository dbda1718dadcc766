/*
 * The text colour picker: a colour picker window with its own title, size and layout. An applied
 * colour becomes the shared choice's text colour and also the fore colour of the page canvas on
 * the form looked up as "Form1".
 */
#include "colour/frmcolorpicker.h"

#include "bookstore/form1.h"
#include "bookstore/booksession.h"
#include "colour/colourchoice.h"
#include "platform/surface.h"
#include "platform/windowowner.h"

frmColorPicker* frmColorPicker::create()
{
    auto* picker = new frmColorPicker;
    picker->Form_Load();
    return picker;
}

frmColorPicker::frmColorPicker()
    : ColorPickerWindow({QStringLiteral("Folvenn"), QSize(4710, 4785), QPoint(195, 165), QPoint(4200, 165),
                         QRect(240, 4200, 900, 405), {1320, 2640, 3600}})
{
    setObjectName(QStringLiteral("frmColorPicker"));
}

void frmColorPicker::applyColor(qint32 colour)
{
    ColourChoice::instance().setTextColour(colour);
    WindowOwner::get<Form1>(QStringLiteral("Form1"))->PageCanvas().setForeColor(colour);
}
