#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

#include "colour/colourtext.h"

// What a colour picker holds apart from its controls: the colour the user chose, the colour
// shown for it at the chosen depth, the depth and the remembered slots.
class ColourPickerModel {
public:
    static constexpr int slotCount = 11;

    qint32 chosenColour() const { return chosen_; }
    void choose(qint32 colour) { chosen_ = colour; }
    // Chooses the colour of the channel bars' values.
    void chooseChannels(int red, int green, int blue);
    // Chooses entry index of the named colours; the first, "[not in the list]", chooses nothing.
    void chooseNamed(int index);
    // Chooses what the field's text reads as.
    void chooseFromField(ColourField field, const QString& text);
    // The first entry of the named colours that is the chosen colour, -1 for none.
    int namedEntry() const;

    qint32 shownColour() const { return shown_; }
    // Shows the colour reduced to the depth, and returns what is shown.
    qint32 show(qint32 colour);

    // The depth by the option buttons' order: 24-bit, 16-bit, web colours.
    void setDepth(int index);
    int depthStep() const { return step_; }

    qint32 slotColour(int index) const { return slots_[index]; }
    // Reads every slot from the settings.
    void loadSlots();
    // Remembers the colour in the slot and writes every slot to the settings.
    void remember(int index, qint32 colour);

private:
    qint32 chosen_ = 0xFFFFFF;
    qint32 shown_ = 0;
    int step_ = 1;
    std::array<qint32, slotCount> slots_{};
};
