/*
 * The text colour picker with its title and layout; it loads once built, and an applied colour
 * becomes both the choice's text colour and the pen colour of the page canvas.
 */
#include "colour/textcolourpicker.h"

#include "colour/colourchoice.h"
#include "platform/pagecanvases.h"
#include "platform/colourvalue.h"

TextColourPicker::TextColourPicker(ColourChoice& colours, PageCanvases& canvases)
    : ColourPickerWindow({tr("选择文字颜色"), QSize(4710, 4785), QPoint(195, 165), QPoint(4200, 165),
                         QRect(240, 4200, 900, 405), {1320, 2640, 3600}}),
      colours_(colours),
      canvases_(canvases)
{
    setObjectName(QStringLiteral("frmColorPicker"));
    load();
}

void TextColourPicker::applyColour(qint32 colour)
{
    colours_.setTextColour(colour);
    canvases_.page().setPenColour(ColourValueToQColor(colour));
}
