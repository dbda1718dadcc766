/*
 * Lets the user edit a text as ready-cut lines, pick typesetting settings in combo boxes, and
 * print the text onto the book's pages through a Typesetter the window owns. The constructor
 * places every control in twips, wires each box and button to a handler, then runs Form_Load,
 * which fills the lists and reads the starting values back out of the boxes' texts; the destructor
 * runs Form_Unload, which clears the typesetter. The settings live in member values: bytes per
 * line, lines per page, lines above and leading spaces change on a choice from a list, and the
 * font size also changes on a typed number. Each print command first calls printSettings, which
 * rereads lines per page, font size, lines above and spacing from the boxes, keeps the last good
 * value for any box it cannot use, and adds the font name and the current text colour.
 */
#include "typeset/form5.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>

#include "bookstore/filedialogs.h"
#include "bookstore/booksession.h"
#include "bookstore/textfiles.h"
#include "platform/appwindows.h"
#include "platform/artwork.h"
#include "platform/colorvalue.h"
#include "platform/pagecanvases.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "widgets/clickablelabel.h"
#include "widgets/listitems.h"
#include "widgets/dropdowncombo.h"
#include "typeset/editfile.h"
#include "typeset/lineimport.h"
#include "typeset/settingtext.h"
#include "colour/colourchoice.h"
#include "widgets/controlplacement.h"

namespace {

// 0, 0.1, 0.2, … 2.9, 3: the shortest decimal form of each step.
QStringList spacingFactors()
{
    QStringList list;
    // Counts whole tenths from i = 0 to 30, so each entry is i times 0.1. QString::number's
    // default six significant digits turns i = 3's 0.30000000000000004 into "0.3", and i = 30
    // gives "3", for 31 entries in all.
    for (int i = 0; i <= 30; ++i)
        list << QString::number(i * 0.1);
    return list;
}

} // namespace

// book, colours and windows are held as references, so they must outlive the window; canvases is
// not kept, and only its page and fitting canvases go to the typesetter.
Form5::Form5(BookSession& book, ColourChoice& colours, PageCanvases& canvases, AppWindows& windows)
    : BorderlessWindow(QStringLiteral("编辑行"), QSize(5340, 7230)), book_(book), colours_(colours),
      windows_(windows)
{
    setObjectName(QStringLiteral("Form5"));
    setStyleSheet(ControlStyleSheet());

    // The typesetter reports each page it prints through this callback, which shows that page
    // through the same AppWindows the window keeps.
    typesetter_ = std::make_unique<Typesetter>(book, canvases.page(), canvases.fitting(),
                                               [&windows](int page) { windows.showPrintedPage(page); });

    text5_ = new QPlainTextEdit(this);
    text5_->setObjectName(QStringLiteral("Text5"));
    text5_->setGeometry(TwipsRect(120, 240, 3135, 5775));
    // Without wrapping, a line longer than the box scrolls sideways instead of showing as two
    // lines.
    text5_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text5_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text5_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The boxes open with the values a print takes by default; the font is set at load.
    const TypesetSettings defaults;
    PlaceLabel(new QLabel(QStringLiteral("字    号"), this), "Label13", TwipsRect(3360, 360, 735, 255));
    // The font-size box opens at the default print size; the 12 points below size only the box's
    // own text, not the text box.
    combo8_ = AddDropDownCombo(this, "Combo8", QString::number(defaults.TypesetFontSize), TwipsRect(4200, 240, 975, 360));
    QFont comboFont = combo8_->font();
    comboFont.setPointSize(12);
    combo8_->setFont(comboFont);
    PlaceLabel(new QLabel(QStringLiteral("字    体"), this), "Label3", TwipsRect(3360, 807, 735, 255));
    // Starts empty; Form_Load writes the default font name into it and adds the installed families
    // as its list.
    combo4_ = AddDropDownCombo(this, "Combo4", QString(), TwipsRect(4200, 700, 975, 360));
    PlaceLabel(new QLabel(QStringLiteral("字    色"), this), "Label16", TwipsRect(3360, 1254, 735, 255));
    auto* label12 = new ClickableLabel(QString(), this);
    // The swatch is kept as label12_ so that showTextColor can paint its background.
    label12_ = PlaceLabel(label12, "Label12", TwipsRect(4200, 1200, 975, 375));
    // Each opening of the picker from here starts it afresh.
    connect(label12, &ClickableLabel::clicked, this, [&windows] { windows.openTextColourPicker(true); });
    // With label12 as the context object, this link to the colour choice ends when the swatch is
    // destroyed; until then each new text colour repaints both the swatch and the text.
    connect(&colours, &ColourChoice::textColourChanged, label12, [this] { showTextColor(); });
    PlaceLabel(new QLabel(QStringLiteral("每行字节"), this), "Label10", TwipsRect(3360, 1641, 975, 360));
    // Bytes per line opens at its own constant rather than a TypesetSettings field, since the
    // print settings carry no bytes per line; the value is used only to cut imported text.
    combo2_ = AddDropDownCombo(this, "Combo2", QString::number(kDefaultBytesPerLine), TwipsRect(4200, 1620, 975, 360));
    auto* label6 = new ClickableLabel(QStringLiteral("总 行 数"), this);
    // The caption is clickable: a click sets the lines-per-page box to 0 through Label6_Click.
    PlaceLabel(label6, "Label6", TwipsRect(3360, 2133, 975, 360));
    combo12_ = AddDropDownCombo(this, "Combo12", QString::number(defaults.LinesPerPage), TwipsRect(4200, 2040, 975, 300));
    PlaceLabel(new QLabel(QStringLiteral("行前空格"), this), "Label14", TwipsRect(3360, 2625, 975, 360));
    combo9_ = AddDropDownCombo(this, "Combo9", QString::number(defaults.LeadingSpaces), TwipsRect(4200, 2540, 975, 360));
    PlaceLabel(new QLabel(QStringLiteral("行上空格"), this), "Label11", TwipsRect(3360, 3120, 975, 360));
    combo3_ = AddDropDownCombo(this, "Combo3", QString::number(defaults.LinesAbove), TwipsRect(4200, 3000, 975, 360));
    PlaceLabel(new QLabel(QStringLiteral("行    距"), this), "Label9", TwipsRect(3360, 3480, 735, 255));
    combo1_ = AddDropDownCombo(this, "Combo1", QString::number(defaults.lineSpacing), TwipsRect(4200, 3480, 975, 300));

    // activated fires only on a choice from the list, so a number typed into these four boxes does
    // not reach the module values this way. printSettings later rereads lines per page and lines
    // above; bytes per line and leading spaces are taken only from list choices.
    connect(combo2_, &QComboBox::activated, this, &Form5::Combo2_Click);
    connect(combo12_, &QComboBox::activated, this, &Form5::Combo12_Click);
    connect(combo3_, &QComboBox::activated, this, &Form5::Combo3_Click);
    connect(combo9_, &QComboBox::activated, this, &Form5::Combo9_Click);
    // The font-size box is the one box whose typed text counts at once, through Combo8_Change; a
    // choice from its list also resizes the text box's font.
    connect(combo8_, &QComboBox::editTextChanged, this, &Form5::Combo8_Change);
    connect(combo8_, &QComboBox::activated, this, &Form5::Combo8_Click);
    connect(combo4_, &QComboBox::activated, this, &Form5::Combo4_Click);
    connect(label6, &ClickableLabel::clicked, this, &Form5::Label6_Click);

    connect(AddButton(this, "Command14", "导入txt文件", TwipsRect(3360, 4080, 1800, 460)),
            &QPushButton::clicked, this, &Form5::Command14_Click);
    connect(AddButton(this, "Command8", "印刷到当前页", TwipsRect(3360, 4560, 1815, 460)),
            &QPushButton::clicked, this, &Form5::Command8_Click);
    connect(AddButton(this, "Command10", "印刷到下一页", TwipsRect(3360, 5040, 1335, 460)),
            &QPushButton::clicked, this, &Form5::Command10_Click);
    connect(AddButton(this, "Command13", "清除", TwipsRect(3360, 5520, 855, 460)),
            &QPushButton::clicked, this, &Form5::Command13_Click);
    connect(AddButton(this, "Command7", "返回", TwipsRect(4320, 5520, 855, 450)),
            &QPushButton::clicked, this, &Form5::Command7_Click);
    connect(AddButton(this, "Command4", "保存编辑文件", TwipsRect(120, 6120, 1335, 615)),
            &QPushButton::clicked, this, &Form5::Command4_Click);
    connect(AddButton(this, "Command3", "打开.bj文件", TwipsRect(1560, 6120, 1215, 615)),
            &QPushButton::clicked, this, &Form5::Command3_Click);
    connect(AddButton(this, "Command11", "自动印刷", TwipsRect(2880, 6120, 1095, 615)),
            &QPushButton::clicked, this, &Form5::Command11_Click);

    // Runs last, because Form_Load reads the texts of boxes that must already exist.
    Form_Load();
}

Form5::~Form5()
{
    // typesetter_ is still alive here, as members are destroyed only after this body.
    Form_Unload();
}

bool Form5::event(QEvent* event)
{
    // The event still goes on to BorderlessWindow afterwards, so the base handling is kept.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return BorderlessWindow::event(event);
}

void Form5::Form_Load()
{
    // The font box shows the default print font; the list added below offers every installed
    // family.
    combo4_->setEditText(TypesetSettings().fontName);
    typesetter_->Clear();
    for (QComboBox* combo : {combo8_, combo2_, combo3_, combo9_})
        AddListItems(combo, NumberItems(1, 100));
    AddListItems(combo12_, NumberItems(0, 99));
    AddListItems(combo1_, spacingFactors());
    AddListItems(combo4_, QFontDatabase::families());
    // The values are read back from the boxes' texts, so they start at what the boxes show; toInt
    // gives 0 for a text that is no number. LinesAbove_ starts at 0 whatever combo3_ shows, and
    // lineSpacing_ keeps its initial default, until a print reads those boxes.
    TypesetFontSize_ = combo8_->currentText().toInt();
    LeadingSpaces_ = combo9_->currentText().toInt();
    LinesAbove_ = 0;
    LinesPerPage_ = combo12_->currentText().toInt();
    BytesPerLine_ = combo2_->currentText().toInt();
    placeBesideEditor();
    // The line editor uses no connection itself; it renews the shared one, as it always has.
    if (Status connected = book_.connect(); !connected)
        tell(connected.message());
    showTextColor();
}

void Form5::Form_Activate()
{
    // A colour chosen in the picker shows as soon as the window is active again.
    showTextColor();
}

void Form5::Form_Unload()
{
    typesetter_->Clear();
}

// Reads the chosen entry's text rather than trusting the index as a number: choosing the entry
// "12" sets BytesPerLine_ to 12.
void Form5::Combo2_Click(int index)
{
    BytesPerLine_ = combo2_->itemText(index).toInt();
}

// As in Combo2_Click; printSettings may later replace this value with the box's typed text.
void Form5::Combo12_Click(int index)
{
    LinesPerPage_ = combo12_->itemText(index).toInt();
}

void Form5::Combo3_Click(int index)
{
    LinesAbove_ = combo3_->itemText(index).toInt();
}

// Leading spaces change only here; printSettings passes this value on unchanged.
void Form5::Combo9_Click(int index)
{
    LeadingSpaces_ = combo9_->itemText(index).toInt();
}

void Form5::Combo8_Change(const QString& text)
{
    // A text that WholeNumberFrom rejects with 1 as its minimum, such as one left half typed,
    // keeps the last good size.
    if (const std::optional<int> size = WholeNumberFrom(text, 1))
        TypesetFontSize_ = *size;
}

void Form5::Combo8_Click(int index)
{
    // Only the text box's display font changes here; the size a print uses comes from
    // Combo8_Change and printSettings.
    QFont font = text5_->font();
    font.setPointSize(combo8_->itemText(index).toInt());
    text5_->setFont(font);
}

void Form5::Combo4_Click(int index)
{
    // The family shows in the text box at once; a print takes the box's text at the time of the
    // print, not this choice.
    QFont font = text5_->font();
    font.setFamily(combo4_->itemText(index));
    text5_->setFont(font);
}

void Form5::Label6_Click()
{
    // Only the box's text changes; LinesPerPage_ takes the 0 at the next print, when printSettings
    // reads it.
    combo12_->setEditText(QStringLiteral("0"));
}

void Form5::Command13_Click()
{
    // Clearing the typesetter and the text together starts printing afresh, and the bytes-per-line
    // box, locked by an import, can be changed again.
    typesetter_->Clear();
    setText5(QString());
    combo2_->setEnabled(true);
}

void Form5::Command7_Click()
{
    // Deleted later: the button whose click is still being delivered goes with the window.
    hide();
    deleteLater();
}

void Form5::Command14_Click()
{
    // The typesetter is cleared before the new text arrives, so printing starts from its
    // beginning.
    typesetter_->Clear();
    const QString path = Dialogs().OpenTextDialog(this);
    // ImportLines cuts the file's text at BytesPerLine_; the box is then locked so the width
    // cannot change under lines already cut to it, until Command13_Click frees it.
    setText5(ImportLines(FileContent(path), BytesPerLine_));
    combo2_->setEnabled(false);
}

void Form5::Command4_Click()
{
    // An empty text box saves nothing and shows no message; otherwise the saved text has CR LF
    // line ends.
    const QString text = Text5Text();
    if (text.isEmpty())
        return;
    const QString path = Dialogs().SaveEditFileDialog(QString(), QStringLiteral("LastPath"),
                                                      QStringLiteral("保存文件"));
    // A cancelled dialog writes nothing.
    if (path.isEmpty())
        return;
    const Status written = WriteEditFile(path, text);
    tell(written ? QStringLiteral("存储完毕！") : written.message());
}

void Form5::Command3_Click()
{
    // A cancelled dialog or an unreadable file empties the text.
    setText5(FileContent(Dialogs().OpenEditFileDialog(this)));
}

void Form5::Command8_Click()
{
    // printSettings may first show which boxes were unusable; the print then goes on with the kept
    // values.
    const TypesetSettings settings = printSettings();
    if (Status printed = typesetter_->PrintToCurrentPage(Text5Text(), settings); !printed)
        tell(printed.message());
}

void Form5::Command10_Click()
{
    const TypesetSettings settings = printSettings();
    if (Status printed = typesetter_->PrintToNextPage(Text5Text(), settings); !printed)
        tell(printed.message());
}

void Form5::Command11_Click()
{
    // The progress dialog lives only for this call, and the callback reaches it by reference.
    const TypesetSettings settings = printSettings();
    QProgressDialog progress(this);
    progress.setObjectName(QStringLiteral("AutoPrintProgress"));
    progress.setWindowTitle(QStringLiteral("自动印刷"));
    progress.setCancelButtonText(QStringLiteral("取消"));
    // Modal, so that while the run lets events through no other command can start.
    progress.setWindowModality(Qt::ApplicationModal);
    // The dialog shows only once the run looks set to take longer than 500 ms; until then
    // isVisible is false and user input is held back.
    progress.setMinimumDuration(500);
    const Status printed = typesetter_->AutoPrint(
        Text5Text(), settings, [&progress](int page, int pass, int passes) {
            // The maximum is set on each report because the pass count arrives only with it; pass
            // 2 of 5 sets the value to 1 of 5, counting passes already done.
            progress.setMaximum(passes);
            progress.setLabelText(QStringLiteral("正在印刷第 %1 页").arg(page));
            progress.setValue(pass - 1);
            // The windows keep painting; clicks wait until the dialog is up and guards them.
            QCoreApplication::processEvents(progress.isVisible() ? QEventLoop::AllEvents
                                                                 : QEventLoop::ExcludeUserInputEvents);
            // A cancel stops before the next page; the page printed last stays whole.
            return !progress.wasCanceled();
        });
    // Only a failed status is told; the dialog closes when it goes out of scope.
    if (!printed)
        tell(printed.message());
}

void Form5::placeBesideEditor()
{
    QWidget* editor = windows_.pageEditorIfOpen();
    if (!editor)
        return;
    // The fixed height keeps the user from resizing it; with the editor at x = 100 and 800 wide,
    // this window's left edge goes to 900.
    setFixedHeight(editor->height());
    move(editor->x() + editor->width(), editor->y());
}

void Form5::showTextColor()
{
    // The colour is read from the shared choice on each call, and both the text box's text and the
    // swatch's background are set from it.
    const QColor color = ColorValueToQColor(colours_.textColour());
    QPalette palette = text5_->palette();
    palette.setColor(QPalette::Text, color);
    text5_->setPalette(palette);
    // color.name() gives the #rrggbb form the style sheet takes.
    label12_->setStyleSheet(QStringLiteral("background-color: %1;").arg(color.name()));
}

// For example, "a\nb" comes back as "a\r\nb".
QString Form5::Text5Text() const
{
    // The text box keeps lines apart with LF; the text it stands for has CR LF.
    return text5_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void Form5::setText5(const QString& text)
{
    text5_->setPlainText(text);
}

TypesetSettings Form5::printSettings()
{
    // The problems are gathered so that one message names every unusable box.
    QStringList problems;
    // value refers to the member itself, so a good number also replaces the last good value for
    // later prints, while a bad text leaves it and adds a note. With LinesPerPage_ at 40 and the
    // box holding "abc", the message says 40 is still used.
    auto readWhole = [&problems](const QComboBox* box, const QString& what, int minimum, int& value) {
        if (const std::optional<int> number = WholeNumberFrom(box->currentText(), minimum))
            value = *number;
        else
            problems << QStringLiteral("%1“%2”不是可用的数，仍用 %3。").arg(what, box->currentText()).arg(value);
    };
    // Lines per page and lines above pass 0 as their minimum, the font size 1; leading spaces are
    // not reread and go on from the last list choice.
    readWhole(combo12_, QStringLiteral("总行数"), 0, LinesPerPage_);
    readWhole(combo8_, QStringLiteral("字号"), 1, TypesetFontSize_);
    readWhole(combo3_, QStringLiteral("行上空格"), 0, LinesAbove_);
    // Spacing goes through SpacingFrom rather than a whole number, so a factor such as 1.5 is kept
    // as a double.
    if (const std::optional<double> factor = SpacingFrom(combo1_->currentText()))
        lineSpacing_ = *factor;
    else
        problems << QStringLiteral("行距“%1”不是可用的数，仍用 %2。").arg(combo1_->currentText()).arg(lineSpacing_);
    if (!problems.isEmpty())
        tell(problems.join(QLatin1Char('\n')));

    TypesetSettings settings;
    // The font name goes through as the box's text, and the colour is the shared text colour at
    // this moment.
    settings.fontName = combo4_->currentText();
    settings.TypesetFontSize = TypesetFontSize_;
    settings.LinesPerPage = LinesPerPage_;
    settings.LinesAbove = LinesAbove_;
    settings.LeadingSpaces = LeadingSpaces_;
    settings.lineSpacing = lineSpacing_;
    settings.textColor = colours_.textColour();
    return settings;
}

void Form5::tell(const QString& text)
{
    // Every message goes through the shared message service, with this window passed along.
    Services::messages().showMessage(this, text);
}
