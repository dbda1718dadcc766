#pragma once

#include <array>

#include "colour/colourpickerlayout.h"
#include "colour/colourpickermodel.h"
#include "widgets/borderlesswindow.h"

class PictureBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

// A colour picker window: palettes, a hue strip, the preview, the text forms, remembered
// slots and the screen pick. The two pickers differ only in what confirming does.
class ColourPickerWindow : public BorderlessWindow {
    Q_OBJECT

public:
    const ColourPickerModel& model() const { return model_; }

    // Shows the colour at the chosen depth in the preview, the fields, the bars, the list and
    // the palette.
    void showColour(qint32 colour);

    // The button that starts a screen pick, disabled while one runs.
    QPushButton& pickButton() { return *pickButton_; }

protected:
    explicit ColourPickerWindow(const ColourPickerLayout& layout);
    // Fills the lists and slots and shows the window with white.
    void load();
    // Sets the chosen colour; the window closes for good after it.
    virtual void applyColour(qint32 colour) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHiddenControls(int top);

    void showPcMacPalette(qint32 marked);
    void showNamedColourPalette(qint32 marked);
    void showGradientPalette(qint32 colour);
    void showGradient(qint32 from, qint32 to);
    void showSlot(int index);
    // Shows the text in the field and keeps it in the model.
    void showFieldText(ColourField field, const QString& text);

    void pickFromPalette(Qt::KeyboardModifiers modifiers, QPointF position);
    void dragOverPalette(QPointF position);
    void pickFromHueStrip(Qt::KeyboardModifiers modifiers, QPointF position);
    void pickFromPreview(QPointF position);
    void useSlot(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void pickWhiteOrBlack(int index, Qt::KeyboardModifiers modifiers);
    void pickFromChannel(int index, int value);
    void pickNamedColour(int index);
    // The key filter; true when the key is used up (dropped, or Enter applying the field).
    bool filterFieldKey(int index, char32_t key);
    void applyField(int index);
    void selectField(int index);
    void copyField(int index);
    void chooseDepth(int index);
    void choosePalette(int index);
    void togglePaletteWidth();
    void startScreenPick();
    void cancel();
    void confirmColour();


    ColourPickerModel model_;
    bool draggingOverPalette_ = false;
    int displayDepth_ = 0;

    PictureBox* palette_;
    PictureBox* hueStrip_;
    PictureBox* preview_;
    QPushButton* pickButton_;
    std::array<QLineEdit*, 3> fields_{};
    std::array<QScrollBar*, 3> channelBars_{};
    std::array<QLabel*, 3> channelLabels_{};
    std::array<QLabel*, 3> fieldLabels_{};
    std::array<QRadioButton*, 3> paletteOptions_{};
    std::array<QLabel*, ColourPickerModel::slotCount> slots_{};
    std::array<QLabel*, 2> whiteAndBlack_{};
    QComboBox* namedColours_;
    QPushButton* paletteButton_;
};
