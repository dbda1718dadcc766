/*
 * Builds the line editor window: a no-wrap text box, setting boxes and command buttons, placed in
 * twips. Every box edit and list choice passes at once into a LineEditorSettings member that owns
 * the setting values; the window itself only renders the text box's font and colour. The commands
 * hand the box's text, with CR LF line ends, to an owned Typesetter, and each print command first
 * takes its settings from printSettings, which turns the reported problems into one message. After
 * printing, the window lists pages where lines ran over the right edge and tells AppWindows that
 * the pages were edited.
 */
#include "typeset/lineeditorwindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>

#include "bookstore/booksession.h"
#include "bookstore/filedialogs.h"
#include "bookstore/textfiles.h"
#include "colour/colourchoice.h"
#include "platform/artwork.h"
#include "platform/colourvalue.h"
#include "platform/pagecanvases.h"
#include "platform/services.h"
#include "typeset/editfile.h"
#include "typeset/lineimport.h"
#include "typeset/pagespans.h"
#include "typeset/settingtext.h"
#include "widgets/appwindows.h"
#include "widgets/clickablelabel.h"
#include "widgets/controlplacement.h"
#include "widgets/dropdowncombo.h"
#include "widgets/listitems.h"

// book, colours and windows are kept by reference and must outlive the window; canvases only lends
// its page and fitting canvases to the typesetter.
LineEditorWindow::LineEditorWindow(BookSession& book, ColourChoice& colours, PageCanvases& canvases, AppWindows& windows)
    : BorderlessWindow(tr("编辑行"), QSize(5340, 7230)), book_(book), colours_(colours),
      windows_(windows)
{
    setObjectName(QStringLiteral("Form5"));
    setStyleSheet(ControlStyleSheet());

    // Each page the typesetter prints is shown through this callback, via the same AppWindows the
    // window keeps.
    typesetter_ = std::make_unique<Typesetter>(book, canvases.page(), canvases.fitting(),
                                               [&windows](int page) { windows.showPrintedPage(page); });

    textBox_ = new QPlainTextEdit(this);
    textBox_->setObjectName(QStringLiteral("Text5"));
    textBox_->setGeometry(TwipsRect(120, 240, 3135, 5775));
    textBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    textBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The boxes open with the values a print takes by default; the font is set at load.
    const TypesetSettings defaults = LineEditorSettings::boxDefaults();
    PlaceLabel(new QLabel(tr("字    号"), this), "Label13", TwipsRect(3360, 360, 735, 255));
    // The font-size box opens at the default size; the 12 points set below size only the box's own
    // text.
    fontSizeBox_ = AddDropDownCombo(this, "Combo8", QString::number(defaults.fontSize), TwipsRect(4200, 240, 975, 360));
    QFont comboFont = fontSizeBox_->font();
    comboFont.setPointSize(12);
    fontSizeBox_->setFont(comboFont);
    PlaceLabel(new QLabel(tr("字    体"), this), "Label3", TwipsRect(3360, 807, 735, 255));
    fontBox_ = AddDropDownCombo(this, "Combo4", QString(), TwipsRect(4200, 700, 975, 360));
    PlaceLabel(new QLabel(tr("字    色"), this), "Label16", TwipsRect(3360, 1254, 735, 255));
    auto* swatch = new ClickableLabel(QString(), this);
    // The swatch is kept as colourSwatch_ so that showTextColour can paint its background.
    colourSwatch_ = PlaceLabel(swatch, "Label12", TwipsRect(4200, 1200, 975, 375));
    // Each opening of the picker from here starts it afresh.
    connect(swatch, &ClickableLabel::clicked, this, [&windows] { windows.openTextColourPicker(true); });
    // With the swatch as context object, this link ends when the swatch is destroyed.
    connect(&colours, &ColourChoice::textColourChanged, swatch, [this] { showTextColour(); });
    PlaceLabel(new QLabel(tr("每行字节"), this), "Label10", TwipsRect(3360, 1641, 975, 360));
    // Bytes per line opens at the same constant LineEditorSettings starts with; it is used only to
    // cut imported text.
    bytesPerLineBox_ = AddDropDownCombo(this, "Combo2", QString::number(kDefaultBytesPerLine), TwipsRect(4200, 1620, 975, 360));
    auto* linesPerPageCaption = new ClickableLabel(tr("总 行 数"), this);
    PlaceLabel(linesPerPageCaption, "Label6", TwipsRect(3360, 2133, 975, 360));
    linesPerPageBox_ = AddDropDownCombo(this, "Combo12", QString::number(defaults.linesPerPage), TwipsRect(4200, 2040, 975, 300));
    PlaceLabel(new QLabel(tr("行前空格"), this), "Label14", TwipsRect(3360, 2625, 975, 360));
    leadingSpacesBox_ = AddDropDownCombo(this, "Combo9", QString::number(defaults.leadingSpaces), TwipsRect(4200, 2540, 975, 360));
    PlaceLabel(new QLabel(tr("行上空格"), this), "Label11", TwipsRect(3360, 3120, 975, 360));
    linesAboveBox_ = AddDropDownCombo(this, "Combo3", QString::number(defaults.linesAbove), TwipsRect(4200, 3000, 975, 360));
    PlaceLabel(new QLabel(tr("行    距"), this), "Label9", TwipsRect(3360, 3480, 735, 255));
    lineSpacingBox_ = AddDropDownCombo(this, "Combo1", QString::number(defaults.lineSpacing), TwipsRect(4200, 3480, 975, 300));

    // The settings learn every choice and every edit of the boxes.
    connect(bytesPerLineBox_, &QComboBox::activated, this, [this](int i) { settings_.chooseBytesPerLine(i); });
    // load fills these boxes from the same LineEditorSettings lists that the choose methods index
    // into.
    connect(linesPerPageBox_, &QComboBox::activated, this, [this](int i) { settings_.chooseLinesPerPage(i); });
    connect(linesAboveBox_, &QComboBox::activated, this, [this](int i) { settings_.chooseLinesAbove(i); });
    connect(leadingSpacesBox_, &QComboBox::activated, this, [this](int i) { settings_.chooseLeadingSpaces(i); });
    // editTextChanged fires on typing and on setEditText alike, so a list choice or
    // zeroLinesPerPage also reaches the settings' texts.
    connect(fontBox_, &QComboBox::editTextChanged, this, [this](const QString& t) { settings_.setFontNameText(t); });
    connect(fontSizeBox_, &QComboBox::editTextChanged, this, [this](const QString& t) { settings_.setFontSizeText(t); });
    connect(linesPerPageBox_, &QComboBox::editTextChanged, this,
            [this](const QString& t) { settings_.setLinesPerPageText(t); });
    connect(linesAboveBox_, &QComboBox::editTextChanged, this,
            [this](const QString& t) { settings_.setLinesAboveText(t); });
    connect(lineSpacingBox_, &QComboBox::editTextChanged, this,
            [this](const QString& t) { settings_.setLineSpacingText(t); });
    // textActivated only renders the chosen size and family in the text box; the values a print
    // uses come from the edit texts.
    connect(fontSizeBox_, &QComboBox::textActivated, this, &LineEditorWindow::showFontSize);
    connect(fontBox_, &QComboBox::textActivated, this, &LineEditorWindow::showFont);
    connect(linesPerPageCaption, &ClickableLabel::clicked, this, &LineEditorWindow::zeroLinesPerPage);

    connect(AddButton(this, "Command14", tr("导入txt文件"), TwipsRect(3360, 4080, 1800, 460)),
            &QPushButton::clicked, this, &LineEditorWindow::importTextFile);
    connect(AddButton(this, "Command8", tr("印刷到当前页"), TwipsRect(3360, 4560, 1815, 460)),
            &QPushButton::clicked, this, &LineEditorWindow::printToCurrentPage);
    connect(AddButton(this, "Command10", tr("印刷到下一页"), TwipsRect(3360, 5040, 1335, 460)),
            &QPushButton::clicked, this, &LineEditorWindow::printToNextPage);
    connect(AddButton(this, "Command13", tr("清除"), TwipsRect(3360, 5520, 855, 460)),
            &QPushButton::clicked, this, &LineEditorWindow::clearText);
    connect(AddButton(this, "Command7", tr("返回"), TwipsRect(4320, 5520, 855, 450)),
            &QPushButton::clicked, this, &LineEditorWindow::goBack);
    connect(AddButton(this, "Command4", tr("保存编辑文件"), TwipsRect(120, 6120, 1335, 615)),
            &QPushButton::clicked, this, &LineEditorWindow::saveEditFile);
    connect(AddButton(this, "Command3", tr("打开.bj文件"), TwipsRect(1560, 6120, 1215, 615)),
            &QPushButton::clicked, this, &LineEditorWindow::openEditFile);
    connect(AddButton(this, "Command11", tr("自动印刷"), TwipsRect(2880, 6120, 1095, 615)),
            &QPushButton::clicked, this, &LineEditorWindow::autoPrint);
    keepCaptionClear();

    // Runs last, since load fills boxes that must already exist.
    load();
}

bool LineEditorWindow::event(QEvent* event)
{
    // A colour chosen in the picker shows as soon as the window is active again.
    if (event->type() == QEvent::WindowActivate)
        showTextColour();
    // The event still goes on to BorderlessWindow, so the base handling is kept.
    return BorderlessWindow::event(event);
}

void LineEditorWindow::load()
{
    // Through editTextChanged this also passes the name to settings_, which is reset below to the
    // same default.
    fontBox_->setEditText(LineEditorSettings::boxDefaults().fontName);
    typesetter_->clear();
    for (QComboBox* combo : {fontSizeBox_, bytesPerLineBox_, linesAboveBox_, leadingSpacesBox_})
        AddListItems(combo, LineEditorSettings::wholeNumberChoices());
    AddListItems(linesPerPageBox_, LineEditorSettings::linesPerPageChoices());
    AddListItems(lineSpacingBox_, LineEditorSettings::spacingChoices());
    AddListItems(fontBox_, QFontDatabase::families());
    // Filling the lists leaves each box's text as it was, and the settings the same.
    settings_ = LineEditorSettings();
    placeBesideEditor();
    // The line editor uses no connection itself; it renews the book's connection all the same.
    if (Status connected = book_.connect(); !connected)
        tell(connected.message());
    showTextColour();
}

void LineEditorWindow::showFontSize(const QString& size)
{
    // toInt gives 0 for a text that is no number.
    QFont font = textBox_->font();
    font.setPointSize(size.toInt());
    textBox_->setFont(font);
}

void LineEditorWindow::showFont(const QString& family)
{
    QFont font = textBox_->font();
    font.setFamily(family);
    textBox_->setFont(font);
}

void LineEditorWindow::zeroLinesPerPage()
{
    // Through editTextChanged the settings then hold "0" as the lines-per-page text, read at the
    // next print.
    linesPerPageBox_->setEditText(QStringLiteral("0"));
}

void LineEditorWindow::clearText()
{
    // Clearing the typesetter and the text together starts printing afresh, and the bytes-per-line
    // box, locked by an import, can be changed again.
    typesetter_->clear();
    setText(QString());
    bytesPerLineBox_->setEnabled(true);
}

void LineEditorWindow::goBack()
{
    // Deleted later: the button whose click is still being delivered goes with the window.
    hide();
    deleteLater();
}

void LineEditorWindow::importTextFile()
{
    // The typesetter is cleared before the new text arrives, so printing starts from its
    // beginning.
    typesetter_->clear();
    const QString path = Dialogs().OpenTextDialog(this);
    // Lines are cut at the last bytes-per-line choice; the box is then locked so the width cannot
    // change under lines already cut, until clearText frees it.
    setText(ImportLines(FileContent(path), settings_.bytesPerLine()));
    bytesPerLineBox_->setEnabled(false);
}

void LineEditorWindow::saveEditFile()
{
    // An empty text box saves nothing and shows no message.
    const QString text = editedText();
    if (text.isEmpty())
        return;
    const QString path = Dialogs().SaveEditFileDialog(QString(), QStringLiteral("LastPath"),
                                                      tr("保存文件"));
    // A cancelled dialog writes nothing.
    if (path.isEmpty())
        return;
    const Status written = WriteEditFile(path, text);
    tell(written ? tr("存储完毕！") : written.message());
}

void LineEditorWindow::openEditFile()
{
    // A cancelled dialog or an unreadable file empties the text.
    setText(FileContent(Dialogs().OpenEditFileDialog(this)));
}

void LineEditorWindow::printToCurrentPage()
{
    // A used-up text prints nothing more: say so rather than seem to ignore the press.
    if (typesetter_->textUsedUp()) {
        tell(tr("文字已经印完了，按“清除”可以从头再印。"));
        return;
    }
    // printSettings may first show which boxes were unusable; the print then goes on with the kept
    // values.
    const TypesetSettings settings = printSettings();
    if (Status printed = typesetter_->printToCurrentPage(editedText(), settings); !printed)
        tell(printed.message());
    // Run-over pages are told after any failure message, and AppWindows hears of the edit whether
    // or not the print succeeded.
    tellPagesRunOver();
    windows_.pagesEdited();
}

void LineEditorWindow::printToNextPage()
{
    // printSettings may first show which boxes were unusable; the print then goes on with the kept
    // values.
    const TypesetSettings settings = printSettings();
    if (Status printed = typesetter_->printToNextPage(editedText(), settings); !printed)
        tell(printed.message());
    tellPagesRunOver();
    windows_.pagesEdited();
}

void LineEditorWindow::autoPrint()
{
    const TypesetSettings settings = printSettings();
    QProgressDialog progress(this);
    progress.setObjectName(QStringLiteral("AutoPrintProgress"));
    progress.setWindowTitle(tr("自动印刷"));
    progress.setCancelButtonText(tr("取消"));
    // Modal, so that while the run lets events through no other command can start.
    progress.setWindowModality(Qt::ApplicationModal);
    // The dialog shows only once the run looks set to take longer than 500 ms; until then
    // isVisible is false and user input is held back.
    progress.setMinimumDuration(500);
    const Status printed = typesetter_->autoPrint(
        editedText(), settings, [&progress](int page, int pass, int passes) {
            // The maximum is set on each report because the pass count arrives only with it; pass
            // 2 of 5 sets the value to 1 of 5, counting passes already done.
            progress.setMaximum(passes);
            progress.setLabelText(tr("正在印刷第 %1 页").arg(page));
            progress.setValue(pass - 1);
            // The windows keep painting; clicks wait until the dialog is up and guards them.
            QCoreApplication::processEvents(progress.isVisible() ? QEventLoop::AllEvents
                                                                 : QEventLoop::ExcludeUserInputEvents);
            // A cancel stops before the next page; the page printed last stays whole.
            return !progress.wasCanceled();
        });
    // The whole run is one step.
    windows_.pagesEdited();
    // Only a failed status is told; the run-over pages follow, then the dialog closes as it goes
    // out of scope.
    if (!printed)
        tell(printed.message());
    tellPagesRunOver();
}

void LineEditorWindow::placeBesideEditor()
{
    QWidget* editor = windows_.pageEditorIfOpen();
    if (!editor)
        return;
    // The fixed height keeps the user from resizing it; with the editor at x = 100 and 800 wide,
    // this window's left edge goes to 900.
    setFixedHeight(editor->height());
    move(editor->x() + editor->width(), editor->y());
}

void LineEditorWindow::showTextColour()
{
    // The colour is read from the shared choice on each call; the text box's text and the swatch
    // are both set from it, the swatch through the #rrggbb form of color.name().
    const QColor color = ColourValueToQColor(colours_.textColour());
    QPalette palette = textBox_->palette();
    palette.setColor(QPalette::Text, color);
    textBox_->setPalette(palette);
    colourSwatch_->setStyleSheet(QStringLiteral("background-color: %1;").arg(color.name()));
}

// For example, "a\nb" comes back as "a\r\nb".
QString LineEditorWindow::editedText() const
{
    // The text box keeps lines apart with LF; the text it stands for has CR LF.
    return textBox_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void LineEditorWindow::setText(const QString& text)
{
    textBox_->setPlainText(text);
}

TypesetSettings LineEditorWindow::printSettings()
{
    QList<LineEditorSettings::Problem> problems;
    // The colour is read now, so a print takes the colour chosen last.
    const TypesetSettings settings = settings_.printSettings(colours_.textColour(), problems);
    QStringList told;
    // Each problem becomes one line: the whole-number settings show their kept value as an int,
    // spacing as a double. A lines-per-page box holding "abc" with 40 kept gives a line saying 40
    // is still used.
    for (const LineEditorSettings::Problem& problem : problems) {
        switch (problem.setting) {
        case LineEditorSettings::Setting::LinesPerPage:
            told << tr("%1“%2”不是可用的数，仍用 %3。").arg(tr("总行数"), problem.text).arg(int(problem.kept));
            break;
        case LineEditorSettings::Setting::FontSize:
            told << tr("%1“%2”不是可用的数，仍用 %3。").arg(tr("字号"), problem.text).arg(int(problem.kept));
            break;
        case LineEditorSettings::Setting::LinesAbove:
            told << tr("%1“%2”不是可用的数，仍用 %3。").arg(tr("行上空格"), problem.text).arg(int(problem.kept));
            break;
        case LineEditorSettings::Setting::LineSpacing:
            told << tr("行距“%1”不是可用的数，仍用 %2。").arg(problem.text).arg(problem.kept);
            break;
        }
    }
    if (!told.isEmpty())
        tell(told.join(QLatin1Char('\n')));
    return settings;
}

void LineEditorWindow::tellPagesRunOver()
{
    // Read after each print; PageSpans turns the page list into the message text with the
    // separator it is given, so one message names every page.
    const QList<int>& pages = typesetter_->pagesRunOver();
    if (!pages.isEmpty()) {
        tell(tr("第 %1 页有的行超出了页面右边，请改小字号或每行字节。")
                 .arg(PageSpans(pages, tr("、"))));
    }
}

void LineEditorWindow::tell(const QString& text)
{
    // Every message goes through the shared message service, with this window passed along.
    Services::messages().showMessage(this, text);
}
