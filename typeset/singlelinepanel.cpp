/*
 * Builds the floating single-line panel: a text box, a colour swatch, font and size combos, and
 * three buttons. Each print button stamps the box's text onto the shared page view at an origin
 * derived from the panel's place and the current print size, then writes the stamped page. The
 * size combo sets PanelValues::PrintFontSize, which both the stamp origin and the stamp font read,
 * so the size in effect is whichever was last picked.
 */
#include "typeset/singlelinepanel.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "bookstore/booksession.h"
#include "platform/colorvalue.h"
#include "platform/twips.h"
#include "widgets/dropdowncombo.h"
#include "typeset/panelvalues.h"
#include "colour/colourchoice.h"
#include "platform/windowowner.h"
#include "widgets/clickablelabel.h"

SingleLinePanel::SingleLinePanel(PanelValues& values, Surface& pageView, QWidget* parent)
    : FloatingPanel(QStringLiteral("Frame3"), QRect(360, 600, 4215, 1935),
                    ColorValueToQColor(qint32(0x80000005)), parent), // window background
      values_(values), pageView_(pageView)
{
    text7_ = new QPlainTextEdit(this);
    text7_->setObjectName(QStringLiteral("Text7"));
    text7_->setGeometry(TwipsRect(0, 0, 3255, 1335));

    label11_ = new ClickableLabel(QString(), this);
    label11_->setObjectName(QStringLiteral("Label11"));
    label11_->setGeometry(TwipsRect(3360, 120, 735, 315));
    // The swatch opens the text colour picker and follows every colour chosen there.
    connect(label11_, &ClickableLabel::clicked, this, [] {
        WindowOwner::window(QStringLiteral("frmColorPicker"))->show();
    });
    // label11_ is the context object, so this connection ends when the swatch is destroyed.
    connect(&ColourChoice::instance(), &ColourChoice::textColourChanged, label11_,
            [this](qint32 color) { showTextColor(color); });

    combo5_ = new DropDownCombo(QStringLiteral("Combo5"), this);
    combo5_->setGeometry(TwipsRect(3360, 600, 735, 300));
    combo5_->setEditText(QStringLiteral("宋体"));
    connect(combo5_, &QComboBox::activated, this, &SingleLinePanel::Combo5_Click);
    combo4_ = new DropDownCombo(QStringLiteral("Combo4"), this);
    combo4_->setGeometry(TwipsRect(3360, 1080, 735, 300));
    connect(combo4_, &QComboBox::activated, this, &SingleLinePanel::Combo4_Click);

    connect(addButton("Command25", "竖印", TwipsRect(120, 1440, 855, 375)), &QPushButton::clicked,
            this, &SingleLinePanel::Command25_Click);
    connect(addButton("Command20", "横印", TwipsRect(1080, 1440, 1215, 375)), &QPushButton::clicked,
            this, &SingleLinePanel::Command20_Click);
    connect(addButton("Command21", "关闭", TwipsRect(2400, 1440, 855, 375)), &QPushButton::clicked,
            this, &QWidget::hide);
}

void SingleLinePanel::showTextColor(qint32 color)
{
    showSwatch(*label11_, color);
}

void SingleLinePanel::Command20_Click()
{
    StampHorizontal(pageView_, StampOrigin(StampKind::Horizontal, place(), values_.PrintFontSize),
                    stampFont(), text7_->toPlainText());
    // Unlike the down stamp, a failed write here is reported with the status's message.
    if (const Status written = WriteStampedPage(pageView_); !written)
        tell(written.message());
}

void SingleLinePanel::Command25_Click()
{
    StampVertical(pageView_, StampOrigin(StampKind::Vertical, place(), values_.PrintFontSize),
                  stampFont(), text7_->toPlainText());
    // This stamp skips a failed page write silently; the view shows the page file as it is.
    WriteStampedPage(pageView_);
}

void SingleLinePanel::Combo4_Click(int index)
{
    // The stamps read this size from the shared values, not from the box's font; the font change
    // only mirrors it on screen.
    values_.PrintFontSize = combo4_->itemText(index).toShort();
    QFont font = text7_->font();
    font.setPointSize(values_.PrintFontSize);
    text7_->setFont(font);
}

// Only the box's font changes here; stampFont reads the family from the combo's current text at
// stamp time.
void SingleLinePanel::Combo5_Click(int index)
{
    QFont font = text7_->font();
    font.setFamily(combo5_->itemText(index));
    text7_->setFont(font);
}

StampFont SingleLinePanel::stampFont() const
{
    // Family from the combo's text, size from the shared values, colour from the global colour
    // choice at the moment of stamping.
    return {combo5_->currentText(), values_.PrintFontSize, ColourChoice::instance().textColour()};
}
