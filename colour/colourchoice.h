#pragma once

#include <QObject>

// Announces the colours the pickers confirm, so that every window can repaint its swatch
// without the pickers knowing the windows.
class ColourChoice : public QObject {
    Q_OBJECT

public:
    static ColourChoice& instance();

signals:
    // The text colour picker confirmed a colour; Book().TextColor holds it already.
    void textColorChanged(qint32 colour);
    // The palette colour picker confirmed a colour; Book().PaletteColor holds it already.
    void paletteColorChanged(qint32 colour);
};
