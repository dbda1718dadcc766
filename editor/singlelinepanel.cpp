/*
 * Builds the single-line panel and stamps its text onto the page view. The constructor lays out
 * the text box, colour swatch, font and size lists, and three buttons in twips. The size list
 * writes the print size into the shared PanelValues, and both stamps read it through StampOrigin
 * and stampFont. Each stamp draws on the view at an origin taken from the panel's place, writes
 * the page through WriteStampedPage, then emits pageStamped.
 */
#include "editor/singlelinepanel.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "bookstore/booksession.h"
#include "colour/colourchoice.h"
#include "editor/panelvalues.h"
#include "platform/colourvalue.h"
#include "widgets/appwindows.h"
#include "widgets/clickablelabel.h"
#include "widgets/controlplacement.h"
#include "widgets/dropdowncombo.h"

SingleLinePanel::SingleLinePanel(PanelValues& values, Surface& pageView, BookSession& book,
                                 ColourChoice& colours, AppWindows& windows, QWidget* parent)
    : FloatingPanel(QStringLiteral("Frame3"), QRect(360, 600, 4215, 1935),
                    LightThemeColour(SystemColour::Window), parent),
      values_(values), pageView_(pageView), book_(book), colours_(colours)
{
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text7"));
    text_->setGeometry(TwipsRect(0, 0, 3255, 1335));

    swatch_ = new ClickableLabel(QString(), this);
    swatch_->setObjectName(QStringLiteral("Label11"));
    swatch_->setGeometry(TwipsRect(3360, 120, 735, 315));
    // The lambda holds a reference to windows, so that object must outlive the panel.
    connect(swatch_, &ClickableLabel::clicked, this, [&windows] { windows.openTextColourPicker(false); });
    // The swatch is the context object, so this connection ends when the swatch is destroyed.
    connect(&colours_, &ColourChoice::textColourChanged, swatch_,
            [this](qint32 colour) { showTextColour(colour); });

    fontList_ = new DropDownCombo(QStringLiteral("Combo5"), this);
    fontList_->setGeometry(TwipsRect(3360, 600, 735, 300));
    fontList_->setEditText(QStringLiteral("宋体"));
    connect(fontList_, &QComboBox::activated, this, &SingleLinePanel::fontChosen);
    sizeList_ = new DropDownCombo(QStringLiteral("Combo4"), this);
    sizeList_->setGeometry(TwipsRect(3360, 1080, 735, 300));
    connect(sizeList_, &QComboBox::activated, this, &SingleLinePanel::sizeChosen);

    // The buttons run left to right: 竖印, 横印, 关闭.
    connect(addButton("Command25", tr("竖印"), TwipsRect(120, 1440, 855, 375)), &QPushButton::clicked,
            this, &SingleLinePanel::stampDown);
    connect(addButton("Command20", tr("横印"), TwipsRect(1080, 1440, 1215, 375)), &QPushButton::clicked,
            this, &SingleLinePanel::stampAcross);
    // Closing only hides the panel; its text and choices remain for the next time it opens.
    connect(addButton("Command21", tr("关闭"), TwipsRect(2400, 1440, 855, 375)), &QPushButton::clicked,
            this, &QWidget::hide);
}

void SingleLinePanel::showTextColour(qint32 colour)
{
    showSwatch(*swatch_, colour);
}

void SingleLinePanel::stampAcross()
{
    // With a 12-point print size, the origin is 240 twips above the panel's top and 10 twips left
    // of its left edge.
    StampHorizontal(pageView_, StampOrigin(StampKind::Horizontal, place(), values_.printFontSize),
                    stampFont(), text_->toPlainText());
    // A failed write is reported, and pageStamped is emitted either way.
    if (const Status written = WriteStampedPage(pageView_, book_); !written)
        tell(written.message());
    emit pageStamped();
}

void SingleLinePanel::stampDown()
{
    // The vertical origin lies 10 twips right of the panel's left edge.
    StampVertical(pageView_, StampOrigin(StampKind::Vertical, place(), values_.printFontSize),
                  stampFont(), text_->toPlainText());
    // This stamp skips a failed page write silently; the view shows the page file as it is.
    WriteStampedPage(pageView_, book_);
    emit pageStamped();
}

void SingleLinePanel::sizeChosen(int index)
{
    // Non-numeric item text gives 0, because toShort returns 0 on failure.
    values_.printFontSize = sizeList_->itemText(index).toShort();
    QFont font = text_->font();
    // This font only previews the size in the box; the stamp reads printFontSize.
    font.setPointSize(values_.printFontSize);
    text_->setFont(font);
}

void SingleLinePanel::fontChosen(int index)
{
    QFont font = text_->font();
    // Only the box's font changes here; the stamp takes its family from the list's current text at
    // stamping time.
    font.setFamily(fontList_->itemText(index));
    text_->setFont(font);
}

StampFont SingleLinePanel::stampFont() const
{
    // Built afresh for each stamp, so a colour or font change made since the last stamp applies.
    return {fontList_->currentText(), values_.printFontSize, colours_.textColour()};
}
