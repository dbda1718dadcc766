/*
 * Holds a picker's colour state apart from its widgets. Channel values, named entries and field
 * text all turn into the chosen colour, while show keeps its depth-reduced form. The slots live in
 * the settings under one application and section, with one key per slot.
 */
#include "colour/colourpickermodel.h"

#include "colour/colourdepth.h"
#include "colour/namedcolours.h"
#include "colour/slotvalue.h"
#include "platform/services.h"

namespace {

const QString slotApplication = QStringLiteral("ZorbelColorPicker");
const QString slotSection = QStringLiteral("Slots");

QString slotKey(int index)
{
    return QStringLiteral("Color%1").arg(index);
}

} // namespace

void ColourPickerModel::chooseChannels(int red, int green, int blue)
{
    // Red is the low byte: 255, 0, 0 packs to 255, and 0, 0, 255 packs to 16711680.
    chosen_ = red | (green << 8) | (blue << 16);
}

void ColourPickerModel::chooseNamed(int index)
{
    if (index > 0)
        chosen_ = NamedColours[index].value;
}

void ColourPickerModel::chooseFromField(ColourField field, const QString& text)
{
    chosen_ = FieldTextToColour(field, text);
}

qint32 ColourPickerModel::confirmedColour() const
{
    // Reads the field's text, so typed text counts even before Enter applies it.
    return FieldTextToColour(ColourField::Long, fieldText(ColourField::Long));
}

int ColourPickerModel::namedEntry() const
{
    for (int i = 0; i < int(NamedColours.size()); ++i)
        if (NamedColours[i].value == chosen_)
            return i;
    return -1;
}

qint32 ColourPickerModel::show(qint32 colour)
{
    shown_ = ReduceColour(colour, step_);
    return shown_;
}

void ColourPickerModel::setDepth(int index)
{
    step_ = ColourSteps[index];
}

void ColourPickerModel::loadSlots()
{
    for (int i = 0; i < slotCount; ++i)
        slots_[i] = SlotValueToColour(Services::settings().value(slotApplication, slotSection, slotKey(i), QVariant()));
}

void ColourPickerModel::remember(int index, qint32 colour)
{
    slots_[index] = colour;
    // Every slot is written back, each as decimal text.
    for (int i = 0; i < slotCount; ++i)
        Services::settings().setValue(slotApplication, slotSection, slotKey(i), QString::number(slots_[i]));
}
