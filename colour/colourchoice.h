#pragma once

#include <QObject>

#include "platform/colourvalue.h"

// The two colours the user works with: the text colour that prints use and the palette colour
// of page fills and drawing. The pickers set them; every window that shows a swatch follows the
// signals, so the pickers need not know the windows.
class ColourChoice : public QObject {
    Q_OBJECT

public:
    qint32 textColour() const { return textColour_; }
    void setTextColour(qint32 colour);
    qint32 paletteColour() const { return paletteColour_; }
    void setPaletteColour(qint32 colour);

signals:
    void textColourChanged(qint32 colour);
    void paletteColourChanged(qint32 colour);

private:
    qint32 textColour_ = 0;
    qint32 paletteColour_ = SystemColourValue(SystemColour::CaptionText);
};
