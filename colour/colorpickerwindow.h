#pragma once

#include <array>

#include "colour/colorpickerlayout.h"
#include "platform/borderlesswindow.h"

class PictureBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

// A colour picker window: palettes, a hue strip, the preview, the text forms, remembered
// slots and the screen pick. The two pickers differ only in what confirming does.
class ColorPickerWindow : public BorderlessWindow {
    Q_OBJECT

public:
    qint32 CurrentColor() const { return CurrentColor_; }
    // The colour the preview shows, which confirming takes.
    qint32 displayedColor() const;

    void ShowColors(qint32 colour);
    void ShowPcMacPalette(qint32 marked);
    void ShowWebPalette(qint32 marked);
    void ShowGradientPalette(qint32 colour);
    void ShowGradient(qint32 from, qint32 to);

    // The button that starts a screen pick, disabled while one runs.
    QPushButton& btPick() { return *btPick_; }

protected:
    explicit ColorPickerWindow(const ColorPickerLayout& layout);
    void Form_Load();
    // Sets the chosen colour; the window closes for good after it.
    virtual void applyColor(qint32 colour) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHiddenControls(int top);

    void pcMain_MouseDown(Qt::KeyboardModifiers modifiers, QPointF position);
    void pcMain_MouseMove(QPointF position);
    void pcVertical_MouseUp(Qt::KeyboardModifiers modifiers, QPointF position);
    void lbColor_MouseDown(QPointF position);
    void lbSlot_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void pcSmall_MouseDown(int index, Qt::KeyboardModifiers modifiers);
    void scColor_Change();
    void cbWeb_Click(int index);
    // The key filter; true when the key is used up (dropped, or Enter applying the field).
    bool txCol_KeyPress(int index, char32_t key);
    void btCopy_Click(int index);
    void opModify_Click(int index);
    void opPal_Click(int index);
    void btPalette_Click();
    void btPick_Click();
    void Command1_Click();
    void btExit_Click();

    void SetColors(int index);
    void SelectAll(int index);
    void GetSlots();
    void SaveSlots();
    void StartScreenPick();

    bool isWide() const;
    bool gradientPaletteShown() const;
    void setSlotColor(int index, qint32 colour);
    void paintCell(const QRectF& cell, qint32 colour, qint32 marked);

    qint32 CurrentColor_ = 0xFFFFFF;
    bool FieldMouseDown_ = false;
    int displayDepth_ = 0;
    std::array<qint32, 11> slotColors_{};

    PictureBox* pcMain_;
    PictureBox* pcVertical_;
    PictureBox* lbColor_;
    QPushButton* btPick_;
    std::array<QLineEdit*, 3> txCol_{};
    std::array<QScrollBar*, 3> scColor_{};
    std::array<QLabel*, 3> lbRGB_{};
    std::array<QLabel*, 3> lbCol_{};
    std::array<QRadioButton*, 3> opPal_{};
    std::array<QLabel*, 11> lbSlot_{};
    std::array<QLabel*, 2> pcSmall_{};
    QComboBox* cbWeb_;
    QPushButton* btPalette_;
};
