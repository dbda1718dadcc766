/*
 * Builds the picker's widgets in twips and keeps them in step with a ColourPickerModel. Each pick,
 * whether from a palette, the hue strip, the preview, a slot, a bar, the named list or a field,
 * ends in showColour. showColour reduces the colour to the depth and writes it to the preview,
 * fields, bars and list. Widgets set by showColour emit their own change signals and call back
 * into picks, so displays nest, and displayDepth_ bounds that nesting. load fills and shows the
 * window, and applyColour, left to subclasses, decides what confirming does.
 */
#include "colour/colourpickerwindow.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "colour/colourbytes.h"
#include "colour/colourtext.h"
#include "colour/gradientpalette.h"
#include "colour/gradientpreview.h"
#include "colour/huestrip.h"
#include "colour/keyfilter.h"
#include "colour/namedcolours.h"
#include "colour/palettedrawing.h"
#include "colour/screencolourpick.h"
#include "platform/artwork.h"
#include "platform/colourvalue.h"
#include "platform/services.h"
#include "widgets/controlplacement.h"
#include "widgets/picturebox.h"

namespace {

// 0xFFFFFF, with all three channels at 255.
constexpr qint32 white = 16777215;
// The window widths with the palette shown and hidden; togglePaletteWidth switches between them.
constexpr int wideTwips = 9200;
constexpr int narrowTwips = 4700;
// Each display sets the bars, and each bar change displays again; the nesting settles within
// three levels, and this bound keeps a fault from recursing without end.
constexpr int maxNestedDisplays = 8;

// Gives object names such as "lbCol(0)" to controls kept in arrays.
QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(index);
}

// Names the widget and places it from a rectangle in twips, converted to pixels.
template <typename Widget>
Widget* place(Widget* widget, const QString& name, QRect twips)
{
    widget->setObjectName(name);
    widget->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return widget;
}

// Sets the background by style sheet, and the text colour when one is given; the new sheet
// replaces any earlier one on the widget.
void setBackColour(QWidget* widget, qint32 colour, const QString& textColour = QString())
{
    QString sheet = QStringLiteral("background-color: %1;").arg(ColourValueToQColor(colour).name());
    if (!textColour.isEmpty())
        sheet += QStringLiteral(" color: %1;").arg(textColour);
    widget->setStyleSheet(sheet);
}

// The pointer goes to the hourglass while a slow step runs.
struct BusyPointer {
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

// Builds the visible palette, hue strip, preview and three buttons from the layout, then the
// hidden controls, then wires the mouse and the buttons.
ColourPickerWindow::ColourPickerWindow(const ColourPickerLayout& layout)
    : BorderlessWindow(layout.caption, layout.client)
{
    setStyleSheet(ControlStyleSheet());

    palette_ = new PictureBox(QSize(TwipsToPixels(3900), TwipsToPixels(3900)), this);
    place(palette_, QStringLiteral("pcMain"), QRect(layout.palette, QSize(3900, 3900)));
    palette_->surface().setPersistent(true);
    palette_->setCursor(Qt::CrossCursor);

    hueStrip_ = new PictureBox(QSize(TwipsToPixels(330), TwipsToPixels(3900)), this);
    place(hueStrip_, QStringLiteral("pcVertical"), QRect(layout.hueStrip, QSize(330, 3900)));
    hueStrip_->surface().setPersistent(true);
    hueStrip_->surface().setBackgroundPicture(HueStripPicture());

    preview_ = new PictureBox(QSize(TwipsToPixels(layout.preview.width()), TwipsToPixels(layout.preview.height())),
                              this);
    place(preview_, QStringLiteral("lbColor"), layout.preview);
    preview_->surface().setPersistent(true);
    preview_->surface().setBackgroundColour(Qt::black);
    preview_->setCursor(Qt::CrossCursor);

    const int buttonTop = 4200;
    pickButton_ = place(new QPushButton(tr("从屏幕上选"), this), QStringLiteral("btPick"),
                        QRect(layout.buttonsLeft[0], buttonTop, 1215, 375));
    auto* cancelButton = place(new QPushButton(tr("放弃"), this), QStringLiteral("Command1"),
                               QRect(layout.buttonsLeft[1], buttonTop, 855, 375));
    auto* confirmButton = place(new QPushButton(tr("确定返回"), this), QStringLiteral("btExit"),
                                QRect(layout.buttonsLeft[2], buttonTop, 915, 375));

    buildHiddenControls(layout.client.height() + 120);

    // A press on the palette picks a colour and starts a drag, which each move follows until
    // release.
    connect(palette_, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPointF at) { pickFromPalette(modifiers, at); });
    connect(palette_, &PictureBox::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF at) { dragOverPalette(at); });
    connect(palette_, &PictureBox::mouseReleased, this, [this] { draggingOverPalette_ = false; });
    // The hue strip picks on release, not on press.
    connect(hueStrip_, &PictureBox::mouseReleased, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPointF at) {
                pickFromHueStrip(modifiers, at);
            });
    connect(preview_, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) { pickFromPreview(at); });
    connect(pickButton_, &QPushButton::clicked, this, &ColourPickerWindow::startScreenPick);
    connect(cancelButton, &QPushButton::clicked, this, &ColourPickerWindow::cancel);
    connect(confirmButton, &QPushButton::clicked, this, &ColourPickerWindow::confirmColour);
    keepCaptionClear();
}

// Lays out seven rows 420 twips apart, with three columns 1560 twips apart starting at 120. The
// rows hold the fields, the named list, the channel bars, the depth options, the palette options,
// the slots with white and black, and the bottom buttons.
void ColourPickerWindow::buildHiddenControls(int top)
{
    const int row = 420;
    const char* fieldCaptions[3] = {"&Long:", "&Hex:", "&RGB:"};
    for (int i = 0; i < 3; ++i) {
        const int left = 120 + i * 1560;
        fieldLabels_[i] = place(new QLabel(QString::fromLatin1(fieldCaptions[i]), this), indexed("lbCol", i),
                                QRect(left, top, 540, 315));
        // textEdited fires for typing only, not for setText, so text that is shown reaches the
        // model through showFieldText instead.
        fields_[i] = place(new QLineEdit(this), indexed("txCol", i), QRect(left + 540, top, 660, 315));
        // The model keeps what the user types; confirming and copying read it there.
        connect(fields_[i], &QLineEdit::textEdited, this,
                [this, i](const QString& text) { model_.setFieldText(ColourField(i), text); });
        auto* copy = place(new QPushButton(QStringLiteral("&%1").arg(i + 1), this), indexed("btCopy", i),
                           QRect(left + 1215, top, 300, 315));
        copy->setToolTip(QStringLiteral("Copy to clipboard"));
        // The label's mnemonic focuses the field, and a press on the label copies it (see
        // eventFilter).
        fieldLabels_[i]->setBuddy(fields_[i]);
        fieldLabels_[i]->installEventFilter(this);
        fields_[i]->installEventFilter(this);
        connect(copy, &QPushButton::clicked, this, [this, i] { copyField(i); });
    }

    auto* namedColoursLabel = place(new QLabel(QStringLiteral("&IE 4+"), this), QStringLiteral("Label2"),
                                    QRect(120, top + row, 540, 315));
    namedColours_ = place(new QComboBox(this), QStringLiteral("cbWeb"), QRect(660, top + row, 2400, 315));
    namedColoursLabel->setBuddy(namedColours_);
    namedColours_->setToolTip(QStringLiteral("Lists the colors supported by Internet Explorer 4+"));
    // This also fires when showColour sets the index, so a matching named colour nests another
    // display.
    connect(namedColours_, &QComboBox::currentIndexChanged, this, &ColourPickerWindow::pickNamedColour);

    const char* channelNames[3] = {"R", "G", "B"};
    for (int i = 0; i < 3; ++i) {
        const int left = 120 + i * 1560;
        channelLabels_[i] = place(new QLabel(QString::fromLatin1(channelNames[i]), this), indexed("lbRGB", i),
                                  QRect(left, top + 2 * row, 240, 255));
        channelLabels_[i]->setAlignment(Qt::AlignCenter);
        channelBars_[i] = place(new QScrollBar(Qt::Horizontal, this), indexed("scColor", i),
                                QRect(left + 240, top + 2 * row, 1200, 255));
        channelBars_[i]->setRange(0, 255);
        // setValue in showColour emits this too when the value changes, which nests a display for
        // each bar that moves.
        connect(channelBars_[i], &QScrollBar::valueChanged, this, [this, i](int value) { pickFromChannel(i, value); });
    }

    const char* depthCaptions[3] = {QT_TR_NOOP("24位色"), QT_TR_NOOP("16位色"), QT_TR_NOOP("网页基本色")};
    const char* paletteCaptions[3] = {QT_TR_NOOP("渐变色"), "PC / MAC", "IExplorer 4+"};
    auto* depthGroup = new QButtonGroup(this);
    auto* paletteGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* depth = place(new QRadioButton(tr(depthCaptions[i]), this), indexed("opModify", i),
                            QRect(120 + i * 1560, top + 3 * row, 1440, 315));
        depthGroup->addButton(depth, i);
        paletteOptions_[i] = place(new QRadioButton(tr(paletteCaptions[i]), this), indexed("opPal", i),
                                   QRect(120 + i * 1560, top + 4 * row, 1440, 315));
        paletteGroup->addButton(paletteOptions_[i], i);
    }
    depthGroup->button(0)->setChecked(true);
    connect(depthGroup, &QButtonGroup::idClicked, this, &ColourPickerWindow::chooseDepth);
    // idToggled also fires for setChecked, so load's check of PC / MAC reaches the model.
    connect(paletteGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            model_.setPalette(id);
    });
    // Redraws only on clicks; load draws its first palette itself.
    connect(paletteGroup, &QButtonGroup::idClicked, this, &ColourPickerWindow::choosePalette);

    // Eleven slot swatches, 300 twips apart, across the row.
    for (int i = 0; i < 11; ++i) {
        slots_[i] = place(new QLabel(QStringLiteral(" "), this), indexed("lbSlot", i),
                          QRect(120 + i * 300, top + 5 * row, 255, 255));
        slots_[i]->setToolTip(QStringLiteral("Right-click to remember, left-click to retrieve"));
        slots_[i]->setCursor(Qt::CrossCursor);
        slots_[i]->installEventFilter(this);
    }
    const char* smallTips[2] = {"White", "Black"};
    const qint32 smallColours[2] = {white, 0};
    // White sits at 3600 twips with black beside it; a press on either picks it in eventFilter.
    for (int i = 0; i < 2; ++i) {
        whiteAndBlack_[i] = place(new QLabel(this), indexed("pcSmall", i + 2),
                                  QRect(3600 + i * 300, top + 5 * row, 255, 255));
        whiteAndBlack_[i]->setToolTip(QString::fromLatin1(smallTips[i]));
        setBackColour(whiteAndBlack_[i], smallColours[i]);
        whiteAndBlack_[i]->installEventFilter(this);
    }

    paletteButton_ = place(new QPushButton(tr("调色板"), this), QStringLiteral("btPalette"),
                           QRect(120, top + 6 * row, 1500, 375));
    connect(paletteButton_, &QPushButton::clicked, this, &ColourPickerWindow::togglePaletteWidth);
    // Kept for the layout; it has no handler.
    place(new QPushButton(tr("颜色对话框(&D)..."), this), QStringLiteral("btDialog"),
          QRect(1680, top + 6 * row, 1500, 375));
    place(new QLabel(tr("通道:"), this), QStringLiteral("Label1"), QRect(3240, top + 6 * row, 600, 255));
    place(new QLabel(tr("颜色:"), this), QStringLiteral("lbGetColor"),
          QRect(3900, top + 6 * row, 600, 255));
}

// Centres the window on the primary screen, shows the saved slots, fills the named list and draws
// the PC / MAC palette. It then shows the chosen colour, which is white at first.
void ColourPickerWindow::load()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    model_.loadSlots();
    for (int i = 0; i < ColourPickerModel::slotCount; ++i)
        showSlot(i);
    {
        // Filling the list is no choice of the user's.
        const QSignalBlocker blocker(namedColours_);
        // Without the blocker, the first addItem would move the index from -1 to 0 and fire
        // pickNamedColour.
        for (const NamedColour& named : NamedColours)
            namedColours_->addItem(QString::fromLatin1(named.name), named.value);
    }
    // setChecked fires no idClicked, so the palette is drawn here.
    paletteOptions_[1]->setChecked(true);
    choosePalette(1);
    show();
    showColour(model_.chosenColour());
}

void ColourPickerWindow::showColour(qint32 colour)
{
    // A negative value shows nothing, and neither does a call beyond eight nested displays.
    if (colour < 0 || displayDepth_ >= maxNestedDisplays)
        return;
    ++displayDepth_;
    // From here on the reduced colour is shown: at step 51, a channel of 200 shows as 153.
    colour = model_.show(colour);
    preview_->surface().setBackgroundColour(ColourValueToQColor(colour));
    showFieldText(ColourField::Long, ColourToText(ColourField::Long, colour));
    const std::vector<quint8> rgb = ColourToBytes(colour, 3);
    // Each channel label shows its channel alone: green 128 gives 128 << 8 = 32768, a pure green.
    for (int i = 0; i < 3; ++i)
        setBackColour(channelLabels_[i], qint32(rgb[i]) << (8 * i), QStringLiteral("white"));
    // Each bar that moves displays its colour again before the next bar is set.
    for (int i = 0; i < 3; ++i) {
        // Stored before the bar moves, since the bar's signal makes pickFromChannel choose from
        // all three stored channels.
        model_.setChannel(i, rgb[i]);
        channelBars_[i]->setValue(rgb[i]);
    }
    showFieldText(ColourField::Hex, ColourToText(ColourField::Hex, colour));
    showFieldText(ColourField::Rgb, ColourToText(ColourField::Rgb, colour));

    // The list marks the colour the user chose, not the reduced one.
    const int entry = model_.namedEntry();
    // setCurrentIndex fires pickNamedColour when the index changes, which nests one more display
    // of the same colour.
    if (entry >= 0) {
        namedColours_->setCurrentIndex(entry);
        if (model_.palette() == 2)
            showNamedColourPalette(model_.chosenColour());
    } else {
        // The PC / MAC palette is redrawn with its mark only when no named entry matches, and the
        // named palette only when one does.
        if (model_.palette() == 1)
            showPcMacPalette(model_.chosenColour());
        // Index 0 is the entry that chooses nothing.
        namedColours_->setCurrentIndex(0);
    }
    --displayDepth_;
}

// Needed because setText emits no textEdited; without this, confirming and copying would read
// stale text.
void ColourPickerWindow::showFieldText(ColourField field, const QString& text)
{
    model_.setFieldText(field, text);
    fields_[int(field)]->setText(text);
}

void ColourPickerWindow::showPcMacPalette(qint32 marked)
{
    DrawPcMacPalette(palette_->surface(), marked);
}

void ColourPickerWindow::showNamedColourPalette(qint32 marked)
{
    DrawNamedColourPalette(palette_->surface(), marked);
}

// A negative colour leaves the palette as it is; otherwise the gradient is rebuilt at the current
// depth step.
void ColourPickerWindow::showGradientPalette(qint32 colour)
{
    if (colour < 0)
        return;
    const BusyPointer busy;
    palette_->surface().setBackgroundPicture(GradientPalettePicture(colour, model_.depthStep()));
}

// Shows the start colour, then draws the gradient to the end colour over the cleared preview,
// where a later press can pick from it.
void ColourPickerWindow::showGradient(qint32 from, qint32 to)
{
    const BusyPointer busy;
    Surface& preview = preview_->surface();
    // Cleared first, so no earlier gradient stays under the new one.
    preview.clear();
    showColour(from);
    DrawGradientPreview(preview, from, to, model_.depthStep());
}

// With Shift, the preview instead shows a gradient from the chosen colour to the one under the
// pointer.
void ColourPickerWindow::pickFromPalette(Qt::KeyboardModifiers modifiers, QPointF position)
{
    draggingOverPalette_ = true;
    const qint32 colour = QColorToColourValue(palette_->surface().pixel(position));
    if (modifiers & Qt::ShiftModifier)
        showGradient(model_.chosenColour(), colour);
    else
        showColour(colour);
}

void ColourPickerWindow::dragOverPalette(QPointF position)
{
    if (draggingOverPalette_)
        showColour(QColorToColourValue(palette_->surface().pixel(position)));
}

void ColourPickerWindow::pickFromHueStrip(Qt::KeyboardModifiers modifiers, QPointF position)
{
    const qint32 colour = QColorToColourValue(hueStrip_->surface().pixel(position));
    // Any of Shift, Ctrl or Alt gives the gradient, whereas the palette takes only Shift.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        showGradient(model_.chosenColour(), colour);
    else
        showColour(colour);
    // The gradient palette follows the strip's colour whenever its option is set, whether the
    // window is wide or not.
    if (model_.palette() == 0)
        showGradientPalette(colour);
}

// A click in the preview chooses its pixel, which may lie inside a drawn gradient.
void ColourPickerWindow::pickFromPreview(QPointF position)
{
    model_.choose(QColorToColourValue(preview_->surface().pixel(position)));
    showColour(model_.chosenColour());
    if (model_.gradientPaletteShown())
        showGradientPalette(model_.chosenColour());
}

void ColourPickerWindow::useSlot(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Any button but the left stores the shown, depth-reduced colour in the slot.
    if (button != Qt::LeftButton) {
        model_.remember(index, model_.shownColour());
        showSlot(index);
        return;
    }
    // Left with Shift draws a gradient to the slot's colour; a plain left click chooses it.
    if (modifiers & Qt::ShiftModifier) {
        showGradient(model_.chosenColour(), model_.slotColour(index));
    } else {
        model_.choose(model_.slotColour(index));
        showColour(model_.chosenColour());
    }
    if (model_.palette() == 0)
        showGradientPalette(model_.chosenColour());
}

void ColourPickerWindow::pickWhiteOrBlack(int index, Qt::KeyboardModifiers modifiers)
{
    // Index 0 is white and 1 is black, in the order of whiteAndBlack_.
    const qint32 colour = index == 0 ? white : 0;
    if (modifiers & Qt::ShiftModifier) {
        showGradient(model_.chosenColour(), colour);
    } else {
        model_.choose(colour);
        showColour(model_.chosenColour());
    }
}

// chooseFromChannels rebuilds the colour from all three stored values, with this one changed.
void ColourPickerWindow::pickFromChannel(int index, int value)
{
    model_.setChannel(index, value);
    model_.chooseFromChannels();
    showColour(model_.chosenColour());
}

void ColourPickerWindow::pickNamedColour(int index)
{
    // Index 0 leaves the choice as it is, but the colour still shows again.
    model_.chooseNamed(index);
    showColour(model_.chosenColour());
}

bool ColourPickerWindow::filterFieldKey(int index, char32_t key)
{
    // A 0 from FilterColourKey drops the key.
    if (FilterColourKey(ColourField(index), key) == 0)
        return true;
    // Other keys go on to the field; Enter applies the text and selects all of it.
    if (key != U'\r')
        return false;
    applyField(index);
    selectField(index);
    return true;
}

void ColourPickerWindow::applyField(int index)
{
    // The model holds the text as typed, kept there by textEdited.
    model_.chooseFromField(ColourField(index));
    showColour(model_.chosenColour());
}

void ColourPickerWindow::selectField(int index)
{
    fields_[index]->selectAll();
}

// Copies the model's text, which may be typed text not yet applied.
void ColourPickerWindow::copyField(int index)
{
    Services::clipboard().setText(model_.fieldText(ColourField(index)));
}

// Only a shown gradient palette is redrawn; the preview and fields keep the old depth until the
// next display.
void ColourPickerWindow::chooseDepth(int index)
{
    model_.setDepth(index);
    if (model_.gradientPaletteShown())
        showGradientPalette(model_.chosenColour());
}

void ColourPickerWindow::choosePalette(int index)
{
    if (index == 0)
        showGradientPalette(model_.chosenColour());
    else if (index == 1)
        showPcMacPalette(-1);
    else
        showNamedColourPalette(-1);
}

// The model starts narrow, so the first click widens the window.
void ColourPickerWindow::togglePaletteWidth()
{
    model_.setPaletteWide(!model_.paletteWide());
    if (!model_.paletteWide()) {
        setFixedWidth(TwipsToPixels(narrowTwips));
        paletteButton_->setText(tr("调色板(&T) >>>"));
    } else {
        // Widening redraws the gradient palette from the chosen colour, since depth changes and
        // preview picks skip it while the window is narrow.
        setFixedWidth(TwipsToPixels(wideTwips));
        paletteButton_->setText(tr("调色板(&T) <<<"));
        if (model_.palette() == 0)
            showGradientPalette(model_.chosenColour());
    }
}

void ColourPickerWindow::startScreenPick()
{
    const BusyPointer busy;
    ScreenColourPick::start(*this);
    pickButton_->setEnabled(false);
}

// Hides without deleting, unlike confirmColour.
void ColourPickerWindow::cancel()
{
    hide();
}

void ColourPickerWindow::confirmColour()
{
    hide();
    // The long-number field holds the last shown, reduced colour, or any text typed there since.
    applyColour(model_.confirmedColour());
    // Later, not inside the button's own click.
    deleteLater();
}

void ColourPickerWindow::showSlot(int index)
{
    setBackColour(slots_[index], model_.slotColour(index));
}

// Presses on slots, the white and black swatches and the field labels are used up here. Fields get
// their text selected on focus and their keys filtered, and everything else goes to the base
// class.
bool ColourPickerWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The control's index in an array, or -1 when the watched object is not in it.
    const auto indexIn = [watched](const auto& controls) {
        const auto found = std::find(controls.begin(), controls.end(), watched);
        return found == controls.end() ? -1 : int(found - controls.begin());
    };
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (const int slot = indexIn(slots_); slot >= 0) {
            useSlot(slot, mouse->button(), mouse->modifiers());
            return true;
        }
        if (const int small = indexIn(whiteAndBlack_); small >= 0) {
            pickWhiteOrBlack(small, mouse->modifiers());
            return true;
        }
        if (const int label = indexIn(fieldLabels_); label >= 0) {
            copyField(label);
            return true;
        }
    }
    const int field = indexIn(fields_);
    if (field >= 0 && event->type() == QEvent::FocusIn) {
        // After the line edit's own focus handling, which would undo the selection.
        QTimer::singleShot(0, fields_[field], [this, field] { selectField(field); });
    }
    if (field >= 0 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keys with no text, such as arrows, pass to the field untouched.
        if (!enter && key->text().isEmpty())
            return false;
        // Both Return and Enter become '\r'; other keys pass their first code point.
        return filterFieldKey(field, enter ? U'\r' : key->text().toUcs4().value(0));
    }
    return BorderlessWindow::eventFilter(watched, event);
}
