/*
 * Builds a colour picker whose controls are placed in twips from a ColorPickerLayout: the palette
 * field, hue strip, preview and three buttons sit inside the client area, and buildHiddenControls
 * places the text fields, list, bars, options and slots below it. ShowColors is the hub: each
 * handler picks a colour, often stores it in CurrentColor_, and calls it to refresh the preview,
 * fields, bars, list and palette mark. Moving a bar re-enters ShowColors through scColor_Change,
 * so displays nest up to a fixed depth. Form_Load must run once after construction, and
 * btExit_Click passes the Long field's colour to applyColor and then deletes the window.
 */
#include "colour/colorpickerwindow.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "colour/colorbytes.h"
#include "colour/colordepth.h"
#include "colour/colortext.h"
#include "colour/frmscreen.h"
#include "colour/gradientmix.h"
#include "colour/gradientpalette.h"
#include "colour/huestrip.h"
#include "colour/keyfilter.h"
#include "colour/namedcolors.h"
#include "colour/pcmacpalette.h"
#include "colour/slotvalue.h"
#include "platform/artwork.h"
#include "platform/colorvalue.h"
#include "platform/picturebox.h"
#include "platform/services.h"
#include "platform/twips.h"

namespace {

// Colour values keep red in the low byte, green in the next and blue above it, as scColor_Change
// builds them; 16777215 is all three at 255.
constexpr qint32 white = 16777215;
// The two window widths btPalette_Click switches between; isWide compares the width in pixels with
// the wide one exactly.
constexpr int wideTwips = 9200;
constexpr int narrowTwips = 4700;
// Each display sets the bars, and each bar change displays again; the nesting settles within
// three levels, and this bound keeps a fault from recursing without end.
constexpr int maxNestedDisplays = 8;

// Slots are stored under this application and section, as keys Color0 to Color10.
const QString slotApplication = QStringLiteral("ZorbelColorPicker");
const QString slotSection = QStringLiteral("Slots");

// Gives each control of an array its own object name: indexed("lbCol", 2) yields "lbCol(2)".
QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(index);
}

// Names the widget and sets its geometry from a twips rectangle converted by TwipsRect; returns
// the widget so it can be created, placed and kept in one expression.
template <typename Widget>
Widget* place(Widget* widget, const QString& name, QRect twips)
{
    widget->setObjectName(name);
    widget->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return widget;
}

// Replaces the widget's whole style sheet, so a text colour has to be passed again on each call
// that should keep it.
void setBackColor(QWidget* widget, qint32 colour, const QString& textColour = QString())
{
    QString sheet = QStringLiteral("background-color: %1;").arg(ColorValueToQColor(colour).name());
    if (!textColour.isEmpty())
        sheet += QStringLiteral(" color: %1;").arg(textColour);
    widget->setStyleSheet(sheet);
}

// The preview's scale: a line across at two thirds of the height, a tick every tenth of the
// width and the tick numbers, each pixel of it inverting what lies under it.
QImage withInvertedScale(const QImage& preview)
{
    // Example: a 40-pixel-high preview puts the line at row 27; 256 pixels across give a tick step
    // of 26, so ticks numbered 1 to 9.
    const int w = preview.width();
    const int lineY = qRound(preview.height() * 2 / 3.0);
    const int step = qMax(1, qRound(w / 10.0));
    QImage mask(preview.size(), QImage::Format_ARGB32);
    // Drawn on a transparent mask first, so afterwards any pixel with some alpha marks a place the
    // scale covers.
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setPen(Qt::black);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(7);
        // Without smoothing, each scale pixel either is drawn or is not, so the inversion below
        // gives sharp marks.
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.drawLine(0, lineY, w - 1, lineY);
        for (int t = 0, n = 0; t <= w; t += step, ++n) {
            painter.drawLine(t - 1, lineY - 4, t - 1, lineY);
            if (n > 0)
                painter.drawText(QPoint(t - 7, lineY + 1 + painter.fontMetrics().ascent()), QString::number(n));
        }
    }
    // XOR with 0x00FFFFFF inverts the three channels, so the scale stays readable over both light
    // and dark columns of a gradient.
    QImage result = preview.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < w; ++x)
            if (qAlpha(mask.pixel(x, y)) > 0)
                result.setPixel(x, y, result.pixel(x, y) ^ 0x00FFFFFF);
    return result;
}

// The pointer goes to the hourglass while a slow step runs.
struct BusyPointer {
    // Qt keeps override cursors on a stack, so nested busy steps each push one and restore one,
    // and the destructor restores it however the step ends.
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

ColorPickerWindow::ColorPickerWindow(const ColorPickerLayout& layout)
    : BorderlessWindow(layout.caption, layout.client)
{
    setStyleSheet(ControlStyleSheet());

    // The field is a 3900-twip square whose surface works in pixels.
    pcMain_ = new PictureBox(QSize(TwipsToPixels(3900), TwipsToPixels(3900)), Surface::Scale::Pixels, this);
    place(pcMain_, QStringLiteral("pcMain"), QRect(layout.pcMain, QSize(3900, 3900)));
    pcMain_->surface().setAutoRedraw(true);
    pcMain_->setCursor(Qt::CrossCursor);

    pcVertical_ = new PictureBox(QSize(TwipsToPixels(330), TwipsToPixels(3900)), Surface::Scale::Pixels, this);
    place(pcVertical_, QStringLiteral("pcVertical"), QRect(layout.pcVertical, QSize(330, 3900)));
    pcVertical_->surface().setAutoRedraw(true);
    pcVertical_->surface().setPicture(HueStripPicture());

    lbColor_ = new PictureBox(QSize(TwipsToPixels(layout.lbColor.width()), TwipsToPixels(layout.lbColor.height())),
                              Surface::Scale::Pixels, this);
    place(lbColor_, QStringLiteral("lbColor"), layout.lbColor);
    lbColor_->surface().setAutoRedraw(true);
    // The preview is black until Form_Load's first display.
    lbColor_->surface().setBackColor(0);
    lbColor_->setCursor(Qt::CrossCursor);

    // The three buttons share a row; only their left edges come from the layout.
    const int buttonTop = 4200;
    btPick_ = place(new QPushButton(QStringLiteral("从屏幕上选"), this), QStringLiteral("btPick"),
                    QRect(layout.buttonsLeft[0], buttonTop, 1215, 375));
    auto* command1 = place(new QPushButton(QStringLiteral("放弃"), this), QStringLiteral("Command1"),
                           QRect(layout.buttonsLeft[1], buttonTop, 855, 375));
    auto* btExit = place(new QPushButton(QStringLiteral("确定返回"), this), QStringLiteral("btExit"),
                         QRect(layout.buttonsLeft[2], buttonTop, 915, 375));

    // Starts 120 twips below the layout's client height.
    buildHiddenControls(layout.client.height() + 120);

    connect(pcMain_, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPointF at) { pcMain_MouseDown(modifiers, at); });
    connect(pcMain_, &PictureBox::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF at) { pcMain_MouseMove(at); });
    // Releasing the button ends the drag that pcMain_MouseMove follows.
    connect(pcMain_, &PictureBox::mouseReleased, this, [this] { FieldMouseDown_ = false; });
    // The hue strip acts on release, not on press, so it reads the pixel under the pointer where
    // the button was let go.
    connect(pcVertical_, &PictureBox::mouseReleased, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPointF at) {
                pcVertical_MouseUp(modifiers, at);
            });
    connect(lbColor_, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) { lbColor_MouseDown(at); });
    connect(btPick_, &QPushButton::clicked, this, &ColorPickerWindow::btPick_Click);
    connect(command1, &QPushButton::clicked, this, &ColorPickerWindow::Command1_Click);
    connect(btExit, &QPushButton::clicked, this, &ColorPickerWindow::btExit_Click);
}

void ColorPickerWindow::buildHiddenControls(int top)
{
    const int row = 420;
    const char* fieldCaptions[3] = {"&Long:", "&Hex:", "&RGB:"};
    // Three columns 1560 twips apart; each has a label, an edit 540 twips in and a copy button
    // 1215 twips in. Later rows are 420 twips apart.
    for (int i = 0; i < 3; ++i) {
        const int left = 120 + i * 1560;
        lbCol_[i] = place(new QLabel(QString::fromLatin1(fieldCaptions[i]), this), indexed("lbCol", i),
                          QRect(left, top, 540, 315));
        txCol_[i] = place(new QLineEdit(this), indexed("txCol", i), QRect(left + 540, top, 660, 315));
        auto* copy = place(new QPushButton(QStringLiteral("&%1").arg(i + 1), this), indexed("btCopy", i),
                           QRect(left + 1215, top, 300, 315));
        copy->setToolTip(QStringLiteral("Copy to clipboard"));
        // The buddy lets the label's mnemonic focus its field; the filter turns a click on the
        // label into a copy and watches the field's focus and keys.
        lbCol_[i]->setBuddy(txCol_[i]);
        lbCol_[i]->installEventFilter(this);
        txCol_[i]->installEventFilter(this);
        connect(copy, &QPushButton::clicked, this, [this, i] { btCopy_Click(i); });
    }

    auto* label2 = place(new QLabel(QStringLiteral("&IE 4+"), this), QStringLiteral("Label2"),
                         QRect(120, top + row, 540, 315));
    cbWeb_ = place(new QComboBox(this), QStringLiteral("cbWeb"), QRect(660, top + row, 2400, 315));
    label2->setBuddy(cbWeb_);
    cbWeb_->setToolTip(QStringLiteral("Lists the colors supported by Internet Explorer 4+"));
    connect(cbWeb_, &QComboBox::currentIndexChanged, this, &ColorPickerWindow::cbWeb_Click);

    const char* channelNames[3] = {"R", "G", "B"};
    for (int i = 0; i < 3; ++i) {
        const int left = 120 + i * 1560;
        lbRGB_[i] = place(new QLabel(QString::fromLatin1(channelNames[i]), this), indexed("lbRGB", i),
                          QRect(left, top + 2 * row, 240, 255));
        lbRGB_[i]->setAlignment(Qt::AlignCenter);
        scColor_[i] = place(new QScrollBar(Qt::Horizontal, this), indexed("scColor", i),
                            QRect(left + 240, top + 2 * row, 1200, 255));
        // One byte per channel.
        scColor_[i]->setRange(0, 255);
        connect(scColor_[i], &QScrollBar::valueChanged, this, &ColorPickerWindow::scColor_Change);
    }

    const char* depthCaptions[3] = {"24位色", "16位色", "网页基本色"};
    const char* paletteCaptions[3] = {"渐变色", "PC / MAC", "IExplorer 4+"};
    auto* depthGroup = new QButtonGroup(this);
    auto* paletteGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* depth = place(new QRadioButton(QString::fromUtf8(depthCaptions[i]), this), indexed("opModify", i),
                            QRect(120 + i * 1560, top + 3 * row, 1440, 315));
        depthGroup->addButton(depth, i);
        opPal_[i] = place(new QRadioButton(QString::fromUtf8(paletteCaptions[i]), this), indexed("opPal", i),
                          QRect(120 + i * 1560, top + 4 * row, 1440, 315));
        paletteGroup->addButton(opPal_[i], i);
    }
    // Matches Form_Load, which sets ColorStep from the first entry of ColorSteps.
    depthGroup->button(0)->setChecked(true);
    connect(depthGroup, &QButtonGroup::idClicked, this, &ColorPickerWindow::opModify_Click);
    connect(paletteGroup, &QButtonGroup::idClicked, this, &ColorPickerWindow::opPal_Click);

    // Eleven slots 300 twips apart span 120 to 3375 twips, just left of the white and black
    // swatches at 3600 and 3900.
    for (int i = 0; i < 11; ++i) {
        lbSlot_[i] = place(new QLabel(QStringLiteral(" "), this), indexed("lbSlot", i),
                           QRect(120 + i * 300, top + 5 * row, 255, 255));
        lbSlot_[i]->setToolTip(QStringLiteral("Right-click to remember, left-click to retrieve"));
        lbSlot_[i]->setCursor(Qt::CrossCursor);
        lbSlot_[i]->installEventFilter(this);
    }
    const char* smallTips[2] = {"White", "Black"};
    const qint32 smallColours[2] = {white, 0};
    for (int i = 0; i < 2; ++i) {
        // Named pcSmall(2) and pcSmall(3) although they are held at indices 0 and 1.
        pcSmall_[i] = place(new QLabel(this), indexed("pcSmall", i + 2),
                            QRect(3600 + i * 300, top + 5 * row, 255, 255));
        pcSmall_[i]->setToolTip(QString::fromLatin1(smallTips[i]));
        setBackColor(pcSmall_[i], smallColours[i]);
        pcSmall_[i]->installEventFilter(this);
    }

    btPalette_ = place(new QPushButton(QStringLiteral("调色板"), this), QStringLiteral("btPalette"),
                       QRect(120, top + 6 * row, 1500, 375));
    connect(btPalette_, &QPushButton::clicked, this, &ColorPickerWindow::btPalette_Click);
    // Kept for the layout; it has no handler.
    place(new QPushButton(QStringLiteral("颜色对话框(&D)..."), this), QStringLiteral("btDialog"),
          QRect(1680, top + 6 * row, 1500, 375));
    place(new QLabel(QStringLiteral("通道:"), this), QStringLiteral("Label1"), QRect(3240, top + 6 * row, 600, 255));
    place(new QLabel(QStringLiteral("颜色:"), this), QStringLiteral("lbGetColor"),
          QRect(3900, top + 6 * row, 600, 255));
}

void ColorPickerWindow::Form_Load()
{
    CurrentColor_ = white;
    // Centres the window on the primary screen, when there is one.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    GetSlots();
    {
        // Filling the list is no choice of the user's.
        const QSignalBlocker blocker(cbWeb_);
        for (const NamedColor& named : NamedColors)
            cbWeb_->addItem(QString::fromLatin1(named.name), named.value);
    }
    // Set before any palette or display is drawn, since both use it.
    ColorStep = ColorSteps[0];
    // setChecked emits no idClicked, so the palette for the checked option is drawn by calling
    // opPal_Click directly.
    opPal_[1]->setChecked(true);
    opPal_Click(1);
    show();
    ShowColors(CurrentColor_);
}

// The reduced colour ShowColors last set, not necessarily CurrentColor_.
qint32 ColorPickerWindow::displayedColor() const
{
    return lbColor_->surface().BackColor();
}

void ColorPickerWindow::ShowColors(qint32 colour)
{
    // Negative values, such as -1, are ignored, and so is any display that would nest too deeply.
    if (colour < 0 || displayDepth_ >= maxNestedDisplays)
        return;
    ++displayDepth_;
    colour = ReduceColor(colour, ColorStep);
    lbColor_->surface().setBackColor(colour);
    txCol_[0]->setText(ColorToText(ColorField::Long, colour));
    const std::vector<quint8> rgb = ColorToBytes(colour, 3);
    for (int i = 0; i < 3; ++i)
        setBackColor(lbRGB_[i], qint32(rgb[i]) << (8 * i), QStringLiteral("white"));
    // Each bar that moves displays its colour again before the next bar is set.
    for (int i = 0; i < 3; ++i)
        scColor_[i]->setValue(rgb[i]);
    txCol_[1]->setText(ColorToText(ColorField::Hex, colour));
    txCol_[2]->setText(ColorToText(ColorField::Rgb, colour));

    // The list marks the colour the user chose, not the reduced one.
    const int entry = cbWeb_->findData(CurrentColor_);
    // The web grid is repainted with its mark only while its option is checked; the PC / MAC grid
    // is repainted only for colours that are not in the list, and the gradient palette never is
    // here.
    if (entry >= 0) {
        cbWeb_->setCurrentIndex(entry);
        if (opPal_[2]->isChecked())
            ShowWebPalette(CurrentColor_);
    } else {
        if (opPal_[1]->isChecked())
            ShowPcMacPalette(CurrentColor_);
        cbWeb_->setCurrentIndex(0);
    }
    --displayDepth_;
}

// A filled cell with a one-line border: white on the marked colour, black elsewhere. A marked
// value of -1, as opPal_Click passes, matches no non-negative colour.
void ColorPickerWindow::paintCell(const QRectF& cell, qint32 colour, qint32 marked)
{
    Surface& field = pcMain_->surface();
    field.Line(cell.left(), cell.top(), cell.right(), cell.bottom(), colour, Surface::LineKind::FilledBox);
    field.Line(cell.left(), cell.top(), cell.right(), cell.bottom(), colour == marked ? white : 0,
               Surface::LineKind::Box);
}

void ColorPickerWindow::ShowPcMacPalette(qint32 marked)
{
    Surface& field = pcMain_->surface();
    field.Cls();
    // 16 columns by 14 rows filled column by column: entry 15 lands in column 1, row 1.
    const double w = field.ScaleWidth() / 16;
    const double h = field.ScaleHeight() / 14;
    for (int i = 0; i < int(PcMacPalette.size()); ++i)
        paintCell(QRectF((i / 14) * w, (i % 14) * h, w, h), PcMacPalette[i], marked);
}

void ColorPickerWindow::ShowWebPalette(qint32 marked)
{
    Surface& field = pcMain_->surface();
    field.Cls();
    // A 12 by 12 grid filled row by row from list item 1 on: item 13 lands in row 1, column 0.
    // Item 0 is never painted, and cbWeb_Click never takes it as a colour.
    const double w = field.ScaleWidth() / 12;
    const double h = field.ScaleHeight() / 12;
    for (int i = 0; i + 1 < cbWeb_->count(); ++i)
        paintCell(QRectF((i % 12) * w, (i / 12) * h, w, h), cbWeb_->itemData(i + 1).toInt(), marked);
}

void ColorPickerWindow::ShowGradientPalette(qint32 colour)
{
    if (colour < 0)
        return;
    // The whole field picture is replaced.
    const BusyPointer busy;
    pcMain_->surface().setPicture(GradientPalettePicture(colour, ColorStep));
}

void ColorPickerWindow::ShowGradient(qint32 from, qint32 to)
{
    const BusyPointer busy;
    Surface& preview = lbColor_->surface();
    preview.Cls();
    // Displays the start colour, which sets the fields, bars and back colour, before the lines
    // overwrite the preview's pixels.
    ShowColors(from);
    const int width = preview.size().width();
    // One 1-pixel column per step: 256 at most, fewer on a narrower preview.
    for (int i = 0; i < 256 && i < width; ++i)
        preview.Line(i, 0, i, preview.ScaleHeight(), GradientColor(from, to, i, ColorStep));
    preview.PaintPicture(withInvertedScale(preview.Image()), 0, 0);
}

void ColorPickerWindow::pcMain_MouseDown(Qt::KeyboardModifiers modifiers, QPointF position)
{
    FieldMouseDown_ = true;
    const qint32 colour = pcMain_->surface().Point(position.x(), position.y());
    // A plain click displays the colour without storing it; CurrentColor_ changes only if the
    // display moves a bar.
    if (modifiers & Qt::ShiftModifier)
        ShowGradient(CurrentColor_, colour);
    else
        ShowColors(colour);
}

void ColorPickerWindow::pcMain_MouseMove(QPointF position)
{
    if (FieldMouseDown_)
        ShowColors(pcMain_->surface().Point(position.x(), position.y()));
}

void ColorPickerWindow::pcVertical_MouseUp(Qt::KeyboardModifiers modifiers, QPointF position)
{
    const qint32 colour = pcVertical_->surface().Point(position.x(), position.y());
    // Any of Shift, Ctrl or Alt draws a gradient; the hue strip also redraws the gradient palette
    // whenever its option is checked, even in the narrow window.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        ShowGradient(CurrentColor_, colour);
    else
        ShowColors(colour);
    if (opPal_[0]->isChecked())
        ShowGradientPalette(colour);
}

void ColorPickerWindow::lbColor_MouseDown(QPointF position)
{
    // Reads the pixel under the pointer, so a click on a drawn gradient picks that gradient
    // colour.
    CurrentColor_ = lbColor_->surface().Point(position.x(), position.y());
    ShowColors(CurrentColor_);
    if (gradientPaletteShown())
        ShowGradientPalette(CurrentColor_);
}

void ColorPickerWindow::lbSlot_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Any button but the left stores the displayed (reduced) colour, then writes all eleven slots
    // to the settings.
    if (button != Qt::LeftButton) {
        setSlotColor(index, displayedColor());
        SaveSlots();
        return;
    }
    if (modifiers & Qt::ShiftModifier) {
        ShowGradient(CurrentColor_, slotColors_[index]);
    } else {
        CurrentColor_ = slotColors_[index];
        ShowColors(CurrentColor_);
    }
    if (opPal_[0]->isChecked())
        ShowGradientPalette(CurrentColor_);
}

void ColorPickerWindow::pcSmall_MouseDown(int index, Qt::KeyboardModifiers modifiers)
{
    // Swatch 0 is white, swatch 1 black.
    const qint32 colour = index == 0 ? white : 0;
    if (modifiers & Qt::ShiftModifier) {
        ShowGradient(CurrentColor_, colour);
    } else {
        CurrentColor_ = colour;
        ShowColors(CurrentColor_);
    }
}

void ColorPickerWindow::scColor_Change()
{
    // Example: bars 18, 52 and 86 give 18 + 52 × 256 + 86 × 65536 = 5649426.
    CurrentColor_ = scColor_[0]->value() | (scColor_[1]->value() << 8) | (scColor_[2]->value() << 16);
    ShowColors(CurrentColor_);
}

void ColorPickerWindow::cbWeb_Click(int index)
{
    // Item 0 leaves CurrentColor_ as it is and only displays it again.
    if (index > 0)
        CurrentColor_ = cbWeb_->itemData(index).toInt();
    ShowColors(CurrentColor_);
}

bool ColorPickerWindow::txCol_KeyPress(int index, char32_t key)
{
    // A key FilterColorKey maps to 0 is swallowed; other keys except Enter reach the edit.
    if (FilterColorKey(ColorField(index), key) == 0)
        return true;
    if (key != U'\r')
        return false;
    SetColors(index);
    SelectAll(index);
    return true;
}

void ColorPickerWindow::SetColors(int index)
{
    // Parses the field by its index: 0 Long, 1 Hex, 2 RGB.
    CurrentColor_ = FieldTextToColor(ColorField(index), txCol_[index]->text());
    ShowColors(CurrentColor_);
}

void ColorPickerWindow::SelectAll(int index)
{
    txCol_[index]->selectAll();
}

void ColorPickerWindow::btCopy_Click(int index)
{
    Services::clipboard().setText(txCol_[index]->text());
}

void ColorPickerWindow::opModify_Click(int index)
{
    // The radio's index selects the reduction step; the gradient palette is repainted only when it
    // is visible.
    ColorStep = ColorSteps[index];
    if (gradientPaletteShown())
        ShowGradientPalette(CurrentColor_);
}

void ColorPickerWindow::opPal_Click(int index)
{
    // The PC / MAC and web grids are drawn with no cell marked.
    if (index == 0)
        ShowGradientPalette(CurrentColor_);
    else if (index == 1)
        ShowPcMacPalette(-1);
    else
        ShowWebPalette(-1);
}

void ColorPickerWindow::btPalette_Click()
{
    // The button's arrows point the way the next click will take the width; the gradient palette
    // is refreshed only on widening.
    if (isWide()) {
        setFixedWidth(TwipsToPixels(narrowTwips));
        btPalette_->setText(QStringLiteral("调色板(&T) >>>"));
    } else {
        setFixedWidth(TwipsToPixels(wideTwips));
        btPalette_->setText(QStringLiteral("调色板(&T) <<<"));
        if (opPal_[0]->isChecked())
            ShowGradientPalette(CurrentColor_);
    }
}

void ColorPickerWindow::btPick_Click()
{
    StartScreenPick();
    // The pick runs before the button is disabled.
    btPick_->setEnabled(false);
}

void ColorPickerWindow::Command1_Click()
{
    // Only hides: nothing is applied and the window is kept.
    hide();
}

void ColorPickerWindow::btExit_Click()
{
    hide();
    // Takes the Long field's text, so text typed there without Enter is what is applied, not the
    // preview.
    applyColor(FieldTextToColor(ColorField::Long, txCol_[0]->text()));
    // Later, not inside the button's own click.
    deleteLater();
}

void ColorPickerWindow::GetSlots()
{
    // A missing key is read as an empty QVariant, which SlotValueToColor turns into a colour.
    for (int i = 0; i < int(lbSlot_.size()); ++i)
        setSlotColor(i, SlotValueToColor(Services::settings().value(slotApplication, slotSection,
                                                                    QStringLiteral("Color%1").arg(i), QVariant())));
}

void ColorPickerWindow::SaveSlots()
{
    // Slots are written as decimal strings under Color0 to Color10, the keys GetSlots reads.
    for (int i = 0; i < int(lbSlot_.size()); ++i)
        Services::settings().setValue(slotApplication, slotSection, QStringLiteral("Color%1").arg(i),
                                      QString::number(slotColors_[i]));
}

void ColorPickerWindow::StartScreenPick()
{
    const BusyPointer busy;
    frmScreen::start(*this);
}

bool ColorPickerWindow::isWide() const
{
    // Any width other than the wide one counts as narrow.
    return width() == TwipsToPixels(wideTwips);
}

bool ColorPickerWindow::gradientPaletteShown() const
{
    return isWide() && opPal_[0]->isChecked();
}

void ColorPickerWindow::setSlotColor(int index, qint32 colour)
{
    // Keeps the value beside the swatch, since the label holds its colour only in a style sheet.
    slotColors_[index] = colour;
    setBackColor(lbSlot_[index], colour);
}

bool ColorPickerWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The index of the watched object in one control array, or -1 when it is not there.
    const auto indexIn = [watched](const auto& controls) {
        const auto found = std::find(controls.begin(), controls.end(), watched);
        return found == controls.end() ? -1 : int(found - controls.begin());
    };
    // Presses on slots, swatches and field labels are used up here, so they reach the label no
    // further.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (const int slot = indexIn(lbSlot_); slot >= 0) {
            lbSlot_MouseDown(slot, mouse->button(), mouse->modifiers());
            return true;
        }
        if (const int small = indexIn(pcSmall_); small >= 0) {
            pcSmall_MouseDown(small, mouse->modifiers());
            return true;
        }
        // Clicking a field's label copies that field.
        if (const int label = indexIn(lbCol_); label >= 0) {
            btCopy_Click(label);
            return true;
        }
    }
    const int field = indexIn(txCol_);
    if (field >= 0 && event->type() == QEvent::FocusIn) {
        // After the line edit's own focus handling, which would undo the selection.
        QTimer::singleShot(0, txCol_[field], [this, field] { SelectAll(field); });
    }
    if (field >= 0 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keys that type nothing, such as arrows, go to the edit unfiltered.
        if (!enter && key->text().isEmpty())
            return false;
        // Enter is passed as a carriage return; other keys as the first code point of their text.
        return txCol_KeyPress(field, enter ? U'\r' : key->text().toUcs4().value(0));
    }
    // Other objects and events go to the base window.
    return BorderlessWindow::eventFilter(watched, event);
}
