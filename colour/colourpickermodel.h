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
    // The channel bars' values as they stand: set when a colour shows, or moved by the user.
    int channel(int index) const { return channels_[index]; }
    void setChannel(int index, int value) { channels_[index] = value; }
    // Chooses the colour of the channel values.
    void chooseFromChannels() { chooseChannels(channels_[0], channels_[1], channels_[2]); }
    // Chooses entry index of the named colours; the first, "[not in the list]", chooses nothing.
    void chooseNamed(int index);
    // Chooses what the field's text reads as.
    void chooseFromField(ColourField field, const QString& text);
    // The text of a field as it reads: what was last shown in it, or what the user typed since.
    QString fieldText(ColourField field) const { return fieldTexts_[int(field)]; }
    void setFieldText(ColourField field, const QString& text) { fieldTexts_[int(field)] = text; }
    // Chooses what the field's text reads as.
    void chooseFromField(ColourField field) { chooseFromField(field, fieldText(field)); }
    // What confirming returns: the colour the long-number field reads.
    qint32 confirmedColour() const;
    // The first entry of the named colours that is the chosen colour, -1 for none.
    int namedEntry() const;

    qint32 shownColour() const { return shown_; }
    // Shows the colour reduced to the depth, and returns what is shown.
    qint32 show(qint32 colour);

    // The depth by the option buttons' order: 24-bit, 16-bit, web colours.
    void setDepth(int index);
    int depthStep() const { return step_; }

    // The palette by the option buttons' order: gradient, PC / MAC, named colours; and
    // whether the window is wide enough to show it.
    int palette() const { return palette_; }
    void setPalette(int index) { palette_ = index; }
    bool paletteWide() const { return paletteWide_; }
    void setPaletteWide(bool wide) { paletteWide_ = wide; }
    // The gradient palette shows, so it follows the chosen colour and depth.
    bool gradientPaletteShown() const { return paletteWide_ && palette_ == 0; }

    qint32 slotColour(int index) const { return slots_[index]; }
    // Reads every slot from the settings.
    void loadSlots();
    // Remembers the colour in the slot and writes every slot to the settings.
    void remember(int index, qint32 colour);

private:
    qint32 chosen_ = 0xFFFFFF;
    qint32 shown_ = 0;
    int step_ = 1;
    int palette_ = -1;
    bool paletteWide_ = false;
    std::array<qint32, slotCount> slots_{};
    std::array<int, 3> channels_{};
    std::array<QString, 3> fieldTexts_{};
};
