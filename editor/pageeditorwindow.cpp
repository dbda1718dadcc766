/*
 * The page editor's window: it lays out its controls at twip positions and wires buttons,
 * shortcuts, mouse, keys and drag-and-drop to PageEditorModel, ShapeDrawing, PictureStamp and the
 * two floating text panels, reporting each Status through tell. Most commands first call
 * drawingKept, so what was drawn on the view is in the current page's file before pages move or
 * change, and a write failure stops the command. After a command changes pages, recordEdit makes
 * it one undo step and updateUndoControls refreshes the buttons. The view follows
 * PageStore::pageChanged, except while keepDrawing writes, which keepingDrawing_ marks. create
 * builds the window and then runs load.
 */
#include "editor/pageeditorwindow.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>

#include "bookstore/pagestore.h"
#include "bookstore/booksession.h"
#include "bookstore/filedialogs.h"
#include "bookstore/leftpages.h"
#include "colour/colourchoice.h"
#include "editions/webedition.h"
#include "editor/multilinepanel.h"
#include "editor/picturestamp.h"
#include "editor/shapedrawing.h"
#include "editor/singlelinepanel.h"
#include "platform/alignmentguide.h"
#include "platform/artwork.h"
#include "platform/colourvalue.h"
#include "platform/filecopy.h"
#include "platform/imagefiles.h"
#include "platform/pagecanvases.h"
#include "platform/pagesize.h"
#include "platform/pagewrite.h"
#include "platform/programend.h"
#include "platform/services.h"
#include "widgets/appwindows.h"
#include "widgets/clickablelabel.h"
#include "widgets/controlplacement.h"
#include "widgets/dropdowncombo.h"
#include "widgets/helpbutton.h"
#include "widgets/listitems.h"
#include "widgets/picturebox.h"
#include "widgets/undokeys.h"

namespace {

constexpr int kComboHeight = 315; // twips, a one-line combo box

} // namespace

// Built in two steps: the constructor makes every control, then load fills the lists, opens the
// book's pages and shows page 0, using panels and lists the constructor has already made.
PageEditorWindow* PageEditorWindow::create(BookSession& book, ColourChoice& colours, PageCanvases& canvases,
                                           AppWindows& windows)
{
    auto* window = new PageEditorWindow(book, colours, canvases, windows);
    window->load();
    return window;
}

PageEditorWindow::PageEditorWindow(BookSession& book, ColourChoice& colours, PageCanvases& canvases,
                                   AppWindows& windows)
    : BorderlessWindow(tr("印字"), QSize(6765, 7755)), model_(book, colours, canvases),
      colours_(colours), canvases_(canvases), windows_(windows)
{
    setObjectName(QStringLiteral("Form2"));
    setAcceptDrops(true);
    setStyleSheet(ControlStyleSheet());

    // The page's printed size, over the page's top right corner: the strip under the page is
    // too narrow to show it whole.
    auto* sizeNote = new QLabel(tr("9.5厘米 × 12.3厘米"), this);
    sizeNote->setObjectName(QStringLiteral("Label18"));
    sizeNote->setGeometry(TwipsRect(1815, 90, 2400, 255));
    sizeNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sizeNote->setStyleSheet(QStringLiteral("font-size: 11px; color: #8C7B63;"));

    // A kPageWidth × kPageHeight picture box at the page's twip position converted to pixels; its
    // surface is what ShapeDrawing, keepDrawing and showPicture all work on.
    pageView_ = new PictureBox(QSize(kPageWidth, kPageHeight), this);
    pageView_->setObjectName(QStringLiteral("Picture10"));
    pageView_->move(TwipsToPixels(kPageLeftTwips), TwipsToPixels(kPageTopTwips));
    pageView_->surface().setBackgroundColour(LightThemeColour(SystemColour::Window));
    pageView_->surface().setPenColour(LightThemeColour(SystemColour::WindowText));

    struct GuidePlace {
        const char* name;
        Qt::Orientation orientation;
        QRect place;
    };
    // Six guide lines, children of the page view, so their rectangles are measured from the view's
    // corner, not the window's.
    const GuidePlace guidePlaces[] = {
        {"Label3", Qt::Horizontal, TwipsRect(0, 360, 8055, 60)},
        {"Label4", Qt::Vertical, TwipsRect(480, 0, 105, 5175)},
        {"Label5", Qt::Vertical, TwipsRect(7200, 0, 105, 5175)},
        {"Label6", Qt::Vertical, TwipsRect(4200, 0, 105, 5175)},
        {"Label7", Qt::Vertical, TwipsRect(3480, 0, 105, 5175)},
        {"Label8", Qt::Horizontal, TwipsRect(0, 4560, 8055, 60)},
    };
    for (const GuidePlace& g : guidePlaces) {
        auto* guide = new AlignmentGuide(g.orientation, pageView_);
        guide->setObjectName(QString::fromLatin1(g.name));
        guide->setGeometry(g.place);
        guides_.append(guide);
    }
    // toggleGuides reads this one guide's hidden state for all six; in this file they are only
    // hidden or shown together (load, toggleGuides), so its state stands for theirs.
    visibilityGuide_ = guides_[2];

    // Only a choice from the list changes the page.
    pageList_ = new DropDownCombo(QStringLiteral("Combo3"), this);
    pageList_->setGeometry(TwipsRect(1800, 5675, 1215, kComboHeight));
    connect(pageList_, &QComboBox::activated, this, &PageEditorWindow::pageChosen);

    pageCountList_ = new DropDownCombo(QStringLiteral("Combo7"), this);
    pageCountList_->setGeometry(TwipsRect(4320, 830, 1060, kComboHeight));

    connect(AddButton(this, "Command5", tr("上一页"), TwipsRect(240, 5675, 1455, 375)),
            &QPushButton::clicked, this, &PageEditorWindow::showPreviousPage);
    connect(AddButton(this, "Command7", tr("下一页"), TwipsRect(3120, 5675, 1095, 375)),
            &QPushButton::clicked, this, &PageEditorWindow::showNextPage);
    connect(AddButton(this, "Command23", tr("确定页数"), TwipsRect(5400, 775, 1095, 400)),
            &QPushButton::clicked, this, &PageEditorWindow::setPageCount);
    connect(AddButton(this, "Command24", tr("恢复当前页"), TwipsRect(5400, 5705, 1080, 400)),
            &QPushButton::clicked, this, &PageEditorWindow::restoreCurrentPage);
    connect(AddButton(this, "Command28", tr("存储书本"), TwipsRect(3120, 6720, 1080, 400)),
            &QPushButton::clicked, this, &PageEditorWindow::saveBook);
    connect(AddButton(this, "Command34", tr("当前页另存为"), TwipsRect(4320, 5300, 2175, 375)),
            &QPushButton::clicked, this, &PageEditorWindow::saveCurrentPageAs);
    connect(AddButton(this, "Command6", tr("退出"), TwipsRect(5400, 6720, 1080, 400)),
            &QPushButton::clicked, this, &PageEditorWindow::quit);
    // Enabled only while the model can undo; updateUndoControls keeps this and the redo button in
    // step after every recorded change.
    undoButton_ = AddButton(this, "undoButton", tr("撤销"), TwipsRect(1800, 6720, 600, 400));
    undoButton_->setToolTip(tr("撤销（Ctrl+Z）"));
    connect(undoButton_, &QPushButton::clicked, this, &PageEditorWindow::undo);
    redoButton_ = AddButton(this, "redoButton", tr("重做"), TwipsRect(2415, 6720, 600, 400));
    redoButton_->setToolTip(tr("重做（Ctrl+Y）"));
    connect(redoButton_, &QPushButton::clicked, this, &PageEditorWindow::redo);
    // A text box with the focus takes these keys for its own text first.
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this, &PageEditorWindow::undo);
    // Ctrl+Y and Ctrl+Shift+Z both redo, beside the platform's standard undo key above.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &PageEditorWindow::redo);
    connect(AddButton(this, "Command9", tr("格子印刷"), TwipsRect(4320, 2014, 1095, 375)),
            &QPushButton::clicked, this, &PageEditorWindow::toggleLinesPanel);
    connect(AddButton(this, "Command2", tr("单行印刷"), TwipsRect(5400, 2020, 1095, 375)),
            &QPushButton::clicked, this, &PageEditorWindow::toggleSingleLinePanel);
    connect(AddButton(this, "Command1", tr("有间距多行印刷"), TwipsRect(4320, 2406, 2175, 375)),
            &QPushButton::clicked, this, &PageEditorWindow::openLineEditor);
    connect(AddButton(this, "Command11", tr("无间距多行印刷"), TwipsRect(4320, 2823, 2175, 375)),
            &QPushButton::clicked, this, &PageEditorWindow::openFreeTextPrinter);
    connect(AddButton(this, "Command10", tr("格子"), TwipsRect(4320, 5692, 1080, 375)),
            &QPushButton::clicked, this, &PageEditorWindow::toggleGuides);

    // The palette swatch opens the palette colour picker and follows every colour chosen there.
    paletteSwatch_ = new ClickableLabel(tr("  调色板"), this);
    paletteSwatch_->setObjectName(QStringLiteral("Label17"));
    paletteSwatch_->setGeometry(TwipsRect(4320, 400, 1060, 360));
    connect(paletteSwatch_, &ClickableLabel::clicked, this, [this] { windows_.openPaletteColourPicker(); });
    // The swatch is the connection's context, so the recolouring ends with it.
    connect(&colours_, &ColourChoice::paletteColourChanged, paletteSwatch_, [this] { showPaletteColour(); });
    // The view shows the page as its file holds it, whichever window or command changed it.
    connect(&model_.book().pages(), &PageStore::pageChanged, this, &PageEditorWindow::showChangedPage);

    auto* help = new HelpButton(this);
    help->setObjectName(QStringLiteral("Image3"));
    help->setGeometry(TwipsRect(120, 6720, 1575, 435));
    connect(help, &HelpButton::clicked, this, [this] { windows_.showHelp(this); });
    connect(AddButton(this, "Command12", tr("预览"), TwipsRect(4320, 6720, 1080, 400)),
            &QPushButton::clicked, this, [this] {
                // The drawing goes into its page file first, so the preview shows it; a failed
                // write shows its message and no preview.
                if (drawingKept())
                    windows_.previewBook();
            });

    auto* nameLabel = new QLabel(tr("出版书名"), this);
    nameLabel->setObjectName(QStringLiteral("Label14"));
    nameLabel->setGeometry(TwipsRect(240, 6240, 780, 315));
    publishedName_ = new QLineEdit(this);
    publishedName_->setObjectName(QStringLiteral("Text6"));
    publishedName_->setGeometry(TwipsRect(1020, 6160, 1095, 360));
    // The editions the book goes out in besides a new book: a row of their own under the rest.
    connect(AddButton(this, "webEditionButton", tr("出版网页版"), TwipsRect(240, 7240, 1215, 400)),
            &QPushButton::clicked, this, &PageEditorWindow::publishWebEdition);
    connect(AddButton(this, "pdfButton", tr("导出PDF"), TwipsRect(1560, 7240, 1095, 400)),
            &QPushButton::clicked, this, &PageEditorWindow::exportPdf);
    connect(AddButton(this, "epubButton", tr("出版EPUB"), TwipsRect(2760, 7240, 1215, 400)),
            &QPushButton::clicked, this, &PageEditorWindow::exportEpub);
    connect(AddButton(this, "Command30", tr("出版新书"), TwipsRect(4320, 6120, 1080, 400)),
            &QPushButton::clicked, this, &PageEditorWindow::publishBook);
    editLockButton_ = AddButton(this, "Command14", tr("允许编辑"), TwipsRect(5400, 6120, 1095, 400));
    connect(editLockButton_, &QPushButton::clicked, this, &PageEditorWindow::toggleEditLock);
    connect(AddButton(this, "Command16", tr("当前页设成调色板色"), TwipsRect(4320, 4466, 2175, 400)),
            &QPushButton::clicked, this, &PageEditorWindow::fillCurrentPage);
    connect(AddButton(this, "Command15", tr("所有页统一成调色板色"), TwipsRect(4320, 4049, 2175, 400)),
            &QPushButton::clicked, this, &PageEditorWindow::fillEveryPage);
    connect(AddButton(this, "Command29", tr("当前页设成图片"), TwipsRect(4320, 3215, 2160, 400)),
            &QPushButton::clicked, this, &PageEditorWindow::currentPageFromPicture);
    connect(AddButton(this, "Command17", tr("所有页统一成图片"), TwipsRect(4320, 3632, 2160, 400)),
            &QPushButton::clicked, this, &PageEditorWindow::everyPageFromPicture);
    connect(AddButton(this, "Command19", tr("在本页前面插入整页图片"), TwipsRect(4320, 4883, 2175, 400)),
            &QPushButton::clicked, this, &PageEditorWindow::insertPage);
    connect(AddButton(this, "Command22", tr("左侧装订线"), TwipsRect(4320, 1597, 1080, 400)),
            &QPushButton::clicked, this, [this] { bindingStrip(BindingSide::Left); });
    connect(AddButton(this, "Command26", tr("右侧装订线"), TwipsRect(5400, 1605, 1080, 400)),
            &QPushButton::clicked, this, [this] { bindingStrip(BindingSide::Right); });

    auto* toolButton = AddButton(this, "Command13", tr("画图"), TwipsRect(5400, 360, 1080, 400));
    // ShapeDrawing and PictureStamp are given the same mouseHeld_, so both see one held-button
    // state.
    drawing_ = std::make_unique<ShapeDrawing>(pageView_->surface(), *toolButton, mouseHeld_, colours_);
    connect(toolButton, &QPushButton::clicked, this, [this] { drawing_->nextTool(); });
    connect(pageView_, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPointF at) { drawing_->press(button, at); });
    connect(pageView_, &PictureBox::mouseMoved, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPointF at) { drawing_->move(buttons, at); });
    connect(pageView_, &PictureBox::mouseReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPointF at) {
                // Each shape is a step of its own, and safe in its page file at once.
                if (drawing_->release(button, at))
                    drawingKept();
            });

    // Outside the client area: it holds the stored page count, nobody looks at it.
    storedCountList_ = new DropDownCombo(QStringLiteral("Combo8"), this);
    storedCountList_->setGeometry(TwipsRect(7200, 480, 1215, kComboHeight));

    auto* loadButton = AddButton(this, "Command3", tr("调入图片"), TwipsRect(4320, 1180, 1080, 400));
    auto* stampButton = AddButton(this, "Command4", tr("印图"), TwipsRect(5400, 1190, 1080, 400));
    stamp_ = std::make_unique<PictureStamp>(*pageView_, *stampButton, book, mouseHeld_);
    connect(loadButton, &QPushButton::clicked, this, [this] { stamp_->loadPicture(); });
    connect(stampButton, &QPushButton::clicked, this, [this] {
        stamp_->stampOrShow();
        // recordEdit runs after every click, whether the stamp printed or only showed its picture.
        recordEdit();
    });

    // Last, so that the floating panels lie over everything else.
    linesPanel_ = new MultiLinePanel(panelValues_, *pageView_, book, colours_, windows_, this);
    // Both panels get the same panelValues_, so a print font size or wrap width set through one is
    // what the other reads.
    singleLinePanel_ = new SingleLinePanel(panelValues_, pageView_->surface(), book, colours_, windows_, this);
    connect(linesPanel_, &FloatingPanel::pageStamped, this, &PageEditorWindow::recordEdit);
    connect(singleLinePanel_, &FloatingPanel::pageStamped, this, &PageEditorWindow::recordEdit);

    // The page number box has no text edit worth undoing: the book's undo comes first there.
    new UndoKeys(this, {pageList_, pageList_->lineEdit()});

    // Pages written after the book showed fail as an extraction at opening does.
    connect(&book.pages(), &PageStore::backgroundWritingFailed, this, &PageEditorWindow::tell);
}

PageEditorWindow::~PageEditorWindow() = default;

// Painted after the base window so the border lies over its background.
void PageEditorWindow::paintEvent(QPaintEvent* event)
{
    BorderlessWindow::paintEvent(event);
    // The page view's border, in the controls' frame colour, so a white page stands out.
    QPainter painter(this);
    painter.setPen(QColor(0xB5, 0xA5, 0x8B));
    // With a one-pixel pen a QRect outline covers one pixel more than its width; moving the left
    // and top out by one puts it just outside the view. For a view at x = 32, 100 wide, the
    // rectangle starts at 31, 101 wide, and its lines fall on 31 and 132, around columns 32 … 131.
    painter.drawRect(pageView_->geometry().adjusted(-1, -1, 0, 0));
}

// Colours may have been chosen in another window while this one was behind it; each activation
// shows the current ones.
void PageEditorWindow::changeEvent(QEvent* event)
{
    BorderlessWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        showColours();
}

void PageEditorWindow::showColours()
{
    linesPanel_->showTextColour(colours_.textColour());
    singleLinePanel_->showTextColour(colours_.textColour());
    showPaletteColour();
}

// The caption is white on dark swatches and black on light ones: pure red has HSL lightness (255 +
// 0) / 2 = 127, below 128, so its caption is white.
void PageEditorWindow::showPaletteColour()
{
    const QColor colour = ColourValueToQColor(colours_.paletteColour());
    const QColor text = colour.lightness() < 128 ? Qt::white : Qt::black;
    paletteSwatch_->setStyleSheet(QStringLiteral("background: %1; color: %2;").arg(colour.name(), text.name()));
}

// The caption always offers the other choice.
void PageEditorWindow::toggleEditLock()
{
    model_.toggleEditLock();
    editLockButton_->setText(model_.editingAllowed() ? tr("不允许编辑") : tr("允许编辑"));
}

// Saves the book first, as the published book is the saved one; a bad name, a failed save or a
// cancelled dialog leaves nothing published.
void PageEditorWindow::publishBook()
{
    const std::optional<QString> name = publishedNameAfterSaving();
    if (!name)
        return;
    const QString folder = Dialogs().SaveFolderDialog(QString(), QStringLiteral("LastPath"),
                                                      tr("保存文件"));
    model_.setChosenPath(folder);
    if (folder.isEmpty())
        return;
    // The stamp's picture is the book's folder from now on, so "印图" shows nothing until
    // another picture is loaded.
    stamp_->setPicturePath(model_.book().bookDir());
    const Status published = model_.publish(folder, *name);
    tell(published ? tr("保存完毕！") : published.message());
}

// Checks the typed name, keeps the drawing, then saves, stopping at the first failure and telling
// it; the undo buttons are refreshed in every case, since keeping the drawing or saving may have
// changed the history.
std::optional<QString> PageEditorWindow::publishedNameAfterSaving()
{
    QString name;
    Status s = PageEditorModel::publishedName(publishedName_->text(), name);
    if (s)
        s = keepDrawing();
    if (s)
        s = model_.save();
    updateUndoControls();
    if (!s) {
        tell(s.message());
        return std::nullopt;
    }
    return name;
}

// A failed write shows only its message; a successful one shows done, with the report's damage
// message on the next line when pages were missing.
void PageEditorWindow::tellWritten(const Status& written, const ExtractReport& report, const QString& done)
{
    if (!written)
        tell(written.message());
    else
        tell(report.damaged() ? done + QLatin1Char('\n') + report.damageMessage() : done);
}

void PageEditorWindow::publishWebEdition()
{
    const std::optional<QString> name = publishedNameAfterSaving();
    if (!name)
        return;
    const QString folder = Dialogs().SaveFolderDialog(QString(), QStringLiteral("LastPath"),
                                                      tr("保存网页版"));
    model_.setChosenPath(folder);
    if (folder.isEmpty())
        return;
    const QString target = folder + QLatin1Char('/') + *name;
    // An existing web edition is only replaced after the user picks the first answer, 替换; any
    // other answer leaves it and writes nothing.
    const bool replace = IsWebEdition(target);
    if (replace && Services::messages().ask(this, tr("“%1”里已经有网页版，要换成这本书现在的样子吗？").arg(target),
                                            {tr("替换"), tr("取消")}) != 0)
        return;
    ExtractReport report;
    const Status written = model_.publishWebEdition(target, *name, replace, report);
    tellWritten(written, report, tr("网页版已经写好：用浏览器打开“%1/index.html”。").arg(target));
}

void PageEditorWindow::exportPdf()
{
    exportEditionFile(tr("PDF 文件|*.pdf"), tr("导出PDF"), QStringLiteral(".pdf"),
                      tr("PDF 已经写好：“%1”。"), &PageEditorModel::exportPdf);
}

void PageEditorWindow::exportEpub()
{
    exportEditionFile(tr("EPUB 电子书|*.epub"), tr("出版EPUB"), QStringLiteral(".epub"),
                      tr("EPUB 电子书已经写好：“%1”。"), &PageEditorModel::exportEpub);
}

// PDF and EPUB share this flow; write is the model's export member, called on model_.
void PageEditorWindow::exportEditionFile(const QString& filter, const QString& caption, const QString& suffix,
                                         const QString& done, EditionExport write)
{
    const std::optional<QString> name = publishedNameAfterSaving();
    if (!name)
        return;
    QString target = Dialogs().SaveBookDialog(filter, QStringLiteral("LastPath"), caption);
    model_.setChosenPath(target);
    if (target.isEmpty())
        return;
    // The suffix is added only when missing, compared without case: "book" becomes "book.pdf",
    // "Book.PDF" stays.
    if (!target.endsWith(suffix, Qt::CaseInsensitive))
        target += suffix;
    ExtractReport report;
    const Status written = (model_.*write)(target, *name, report);
    tellWritten(written, report, done.arg(target));
}

// The order matters: the pages are opened before the page list is filled, as the list comes from
// the last page, and the list is marked not ready while it fills so a choice from it changes
// nothing meanwhile.
void PageEditorWindow::load()
{
    move(TwipsToPixels(150), TwipsToPixels(150));
    // The print font size and the single-line size box both start at 10, so the panel shows the
    // size it prints in.
    panelValues_.printFontSize = 10;
    singleLinePanel_->sizeList().setEditText(QStringLiteral("10"));
    colours_.setTextColour(0);
    showColours(); // the swatches start in that colour
    for (AlignmentGuide* guide : std::as_const(guides_))
        guide->hide();

    const QStringList fonts = QFontDatabase::families();
    AddListItems(&singleLinePanel_->fontList(), fonts);
    AddListItems(&linesPanel_->fontList(), fonts);
    linesPanel_->scroll().lastBoxIndex = 10;
    AddListItems(&linesPanel_->sizeList(), NumberItems(2, 30));
    AddListItems(&singleLinePanel_->sizeList(), NumberItems(2, 30));
    linesPanel_->sizeList().setEditText(QStringLiteral("26"));
    panelValues_.wrapWidth = 26;
    AddListItems(pageCountList_, NumberItems(1, 499, 2));

    const BookSession::EditorPages pages = model_.openPages();
    // Only a count read from the book file goes into the page count box; otherwise the box keeps
    // its own text.
    if (pages.storedLastPage)
        pageCountList_->setEditText(QString::number(model_.lastPage()));
    updateUndoControls();

    model_.setPageListReady(false);
    fillPageList();
    model_.setPageListReady(true);
    // Every opening starts on page 0, whatever page the book session held.
    model_.book().setCurrentPage(0);
    showCurrentPage();

    if (pages.storedLastPage)
        storedCountList_->setEditText(QString::number(*pages.storedLastPage));
    Surface& canvas = canvases_.page();
    canvas.setPenColour(LightThemeColour(SystemColour::MenuText));
    canvas.setBackgroundColour(LightThemeColour(SystemColour::CaptionText));
    colours_.setPaletteColour(SystemColourValue(SystemColour::CaptionText));
    AddListItems(storedCountList_, NumberItems(1, 240));

    // The opening problem is told last, over a window that already shows its pages.
    if (!pages.problem.isEmpty())
        tell(pages.problem);
}

void PageEditorWindow::showCurrentPage()
{
    showPrintedPage(model_.currentPage());
}

void PageEditorWindow::showPrintedPage(int page)
{
    showPage(page, pagePicture(page));
}

void PageEditorWindow::recordEdit()
{
    model_.recordEdit();
    updateUndoControls();
}

// True when work would be lost by leaving: the drawing could not be written to its file, or the
// history, looking at the whole work folder, holds changes the book file lacks.
bool PageEditorWindow::keepUnsavedWork()
{
    const bool kept = keepDrawing().ok();
    model_.recordWholeFolder();
    return !kept || model_.unsavedChanges();
}

// Keeping the drawing first makes an unkept stroke part of the history, so undo takes it back
// rather than losing it.
void PageEditorWindow::undo()
{
    if (!drawingKept())
        return;
    int page = 0;
    const Status undone = model_.undo(page);
    showUndoneStep(undone, page);
}

void PageEditorWindow::redo()
{
    if (!drawingKept())
        return;
    int page = 0;
    const Status redone = model_.redo(page);
    showUndoneStep(redone, page);
}

// The page list has lastPage + 1 entries, 0 … lastPage, and is refilled only when that no longer
// matches: undoing an insert from last page 5 to 4 leaves 6 entries where 5 belong, so it refills.
void PageEditorWindow::showUndoneStep(const Status& status, int page)
{
    pageCountList_->setEditText(QString::number(model_.lastPage()));
    if (pageList_->count() != model_.lastPage() + 1)
        fillPageList();
    showPage(page, pagePicture(page));
    updateUndoControls();
    if (!status)
        tell(status.message());
}

void PageEditorWindow::updateUndoControls()
{
    undoButton_->setEnabled(model_.canUndo());
    redoButton_->setEnabled(model_.canRedo());
}

// Every opening starts the line editor afresh.
void PageEditorWindow::openLineEditor()
{
    if (drawingKept())
        windows_.openLineEditor();
}

// The free-text printer takes the editor's place and shows the current page.
void PageEditorWindow::openFreeTextPrinter()
{
    if (!drawingKept())
        return;
    windows_.openFreeTextPrinter(pos());
    hide();
}

// The view shows picture and the list's text shows page; the current page in the book session is
// not changed here.
void PageEditorWindow::showPage(int page, const QImage& picture)
{
    model_.setShownPageNumber(page);
    showPicture(picture);
    // Setting the text from here is no choice from the list: it starts nothing.
    pageList_->setEditText(QString::number(page));
}

void PageEditorWindow::toggleGuides()
{
    const bool show = visibilityGuide_->isHidden();
    for (AlignmentGuide* guide : std::as_const(guides_))
        guide->setVisible(show);
}

// The list item's text is the page number; choosePage caps it at the last page and refuses before
// the list is ready, and only an accepted choice changes the view.
void PageEditorWindow::pageChosen(int index)
{
    if (drawingKept() && model_.choosePage(pageList_->itemText(index).toInt()))
        showPicture(pagePicture(model_.currentPage()));
}

// Page Up and Page Down turn pages as the two buttons do, with the same drawing kept first; other
// keys go to the base window.
void PageEditorWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp)
        showPreviousPage();
    else if (event->key() == Qt::Key_PageDown)
        showNextPage();
    else
        BorderlessWindow::keyPressEvent(event);
}

namespace {
// The one local file a drag carries, or nothing.
QString droppedFile(const QMimeData* data)
{
    // Exactly one URL, and a local file: a drag of two files, or of a web link, gives an empty
    // path and is refused.
    const QList<QUrl> urls = data->urls();
    return urls.size() == 1 && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}
} // namespace

void PageEditorWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// A dropped file becomes the stamp's picture; no page changes until it is stamped.
void PageEditorWindow::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    stamp_->loadPictureFrom(path);
}

void PageEditorWindow::showPreviousPage()
{
    if (!drawingKept())
        return;
    model_.showPreviousPage();
    showCurrentPage();
}

// turnToNextPage fills picture; when the page stays (a single page, or a next page that cannot be
// read) the view is left alone.
void PageEditorWindow::showNextPage()
{
    if (!drawingKept())
        return;
    QImage picture;
    if (const std::optional<int> next = model_.turnToNextPage(picture))
        showPage(*next, picture);
}

// Only text that names a page count gets the question; for "9" on a four-page book it asks about
// turning 4 pages into 10. Other text goes on to the model, which refuses it with the message told
// here.
void PageEditorWindow::setPageCount()
{
    if (!drawingKept())
        return;
    const QString typed = pageCountList_->currentText();
    if (const std::optional<qint16> last = PageEditorModel::lastPageNamedBy(typed)) {
        const QString question = tr("会把全部 %1 页换成 %2 页调色板色的页，要继续吗？").arg(pageCount()).arg(*last + 1);
        if (!everyPageReplaced(question))
            return;
    }
    const PageEditorModel::PageCountOutcome outcome = model_.setPageCount(typed);
    if (!outcome.accepted) {
        tell(outcome.status.message());
        return;
    }
    // The book is on page 0 now, so the list, its text and the view all follow.
    fillPageList();
    pageList_->setEditText(QStringLiteral("0"));
    showPicture(pagePicture(0));
    recordEdit();
    tell(outcome.status ? tr("已经把内页换成统一颜色的页！") : outcome.status.message());
}

// The view is not redrawn here; recordEdit runs whether a pristine copy existed or not.
void PageEditorWindow::restoreCurrentPage()
{
    // Without a pristine copy the page and the view stay as they are.
    model_.restoreCurrentPage();
    recordEdit();
}

// While the model writes the view's surface, keepingDrawing_ makes showChangedPage ignore the
// write's pageChanged; the rollback clears it on return.
Status PageEditorWindow::keepDrawing()
{
    // The view keeps what was drawn as drawn, not as the JPEG its file now holds.
    const QScopedValueRollback keeping(keepingDrawing_, true);
    const Status written = model_.keepDrawing(pageView_->surface());
    updateUndoControls();
    return written;
}

// The form most commands use: false after telling why the drawing could not be written.
bool PageEditorWindow::drawingKept()
{
    const Status kept = keepDrawing();
    if (!kept)
        tell(kept.message());
    return kept.ok();
}

// The drawing goes to its page file before the save, so the book file gets it; a failed write
// skips the save.
void PageEditorWindow::saveBook()
{
    Status status = keepDrawing();
    if (status)
        status = model_.save();
    updateUndoControls();
    tell(status ? tr("保存完毕！") : status.message());
}

// ".jpg" is added to the chosen name; when either "cover" or "cover.jpg" already exists nothing is
// written and nothing is told, as with a cancelled dialog.
void PageEditorWindow::saveCurrentPageAs()
{
    const QString name = Dialogs().SavePictureDialog(QString(), QStringLiteral("LastPath"),
                                                     tr("保存文件"));
    model_.setChosenPath(name);
    const QString target = name + QStringLiteral(".jpg");
    if (name.isEmpty() || QFileInfo::exists(name) || QFileInfo::exists(target))
        return;
    // The page file itself is copied, so the saved picture is the JPEG the book holds, not the
    // view.
    const Status copied = CopyFileOver(model_.book().pagePath(model_.currentPage()), target);
    tell(copied ? tr("存储完毕！") : copied.message());
}

// The button and the window's close box go the same way: mayLeave, then the book closed and the
// program ended.
void PageEditorWindow::quit()
{
    if (!mayLeave())
        return;
    model_.book().close();
    EndProgram();
}

void PageEditorWindow::closeEvent(QCloseEvent* event)
{
    if (!mayLeave()) {
        event->ignore();
        return;
    }
    model_.book().close();
    EndProgram();
    event->accept();
}

// Leaves without asking when no work would be lost. Answers: 0 saves and leaves only when the save
// succeeds, 1 leaves without saving, anything else stays.
bool PageEditorWindow::mayLeave()
{
    if (!keepUnsavedWork())
        return true;
    const int answer = Services::messages().ask(this, tr("书本有没有保存的改动，要保存吗？"),
                                                {tr("保存"), tr("不保存"), tr("取消")});
    if (answer == 1)
        return true;
    if (answer != 0)
        return false;
    const Status saved = model_.save();
    if (!saved)
        tell(saved.message());
    return saved.ok();
}

// Opening the multi-line panel hides the single-line panel's text box.
void PageEditorWindow::toggleLinesPanel()
{
    singleLinePanel_->textBox().hide();
    linesPanel_->setVisible(linesPanel_->isHidden());
    linesPanel_->Move(480, 360);
    // Only shown: neither wrapWidth nor printFontSize changes.
    linesPanel_->sizeList().setEditText(QStringLiteral("11"));
}

void PageEditorWindow::toggleSingleLinePanel()
{
    if (!singleLinePanel_->isHidden()) {
        singleLinePanel_->hide();
        return;
    }
    singleLinePanel_->show();
    singleLinePanel_->textBox().show();
    singleLinePanel_->Move(320, 1140);
}

QImage PageEditorWindow::pagePicture(int page) const
{
    return model_.book().pages().picture(page);
}

void PageEditorWindow::showChangedPage(int page)
{
    if (!keepingDrawing_ && page == model_.currentPage())
        showPicture(pagePicture(page));
}

// A picture that could not be read leaves the view showing what it showed.
void PageEditorWindow::showPicture(const QImage& picture)
{
    if (!picture.isNull())
        pageView_->surface().setBackgroundPicture(picture);
}

// One entry per page, 0 … lastPage.
void PageEditorWindow::fillPageList()
{
    pageList_->clear();
    AddListItems(pageList_, NumberItems(0, model_.lastPage()));
}

void PageEditorWindow::tell(const QString& text)
{
    Services::messages().showMessage(this, text);
}

// The change is recorded even when the write failed, so whatever was written is one undo step.
void PageEditorWindow::fillCurrentPage()
{
    const Status written = model_.fillCurrentPage();
    recordEdit();
    if (!written)
        tell(written.message());
}

int PageEditorWindow::pageCount() const
{
    return model_.lastPage() + 1;
}

// Only the first answer, 继续, goes on.
bool PageEditorWindow::everyPageReplaced(const QString& question)
{
    return Services::messages().ask(this, question, {tr("继续"), tr("取消")}) == 0;
}

void PageEditorWindow::fillEveryPage()
{
    if (!everyPageReplaced(tr("会把全部 %1 页换成调色板色的页，要继续吗？").arg(pageCount())))
        return;
    const Status failure = model_.fillEveryPage();
    recordEdit();
    tell(failure ? tr("已经把内页换成统一颜色的页！") : failure.message());
}

QString PageEditorWindow::choosePicture()
{
    model_.setChosenPath(Dialogs().OpenPictureDialog(this));
    return model_.chosenPath();
}

// A file that cannot be read as a picture is told and gives a null picture, which the callers take
// as no change.
QImage PageEditorWindow::chosenPicture(const QString& path)
{
    QImage picture;
    if (!LoadPicture(path, picture) || picture.isNull()) {
        tell(tr("“%1”不是能读的图片，页面没有改变。").arg(path));
        return QImage();
    }
    return picture;
}

// A cancelled dialog gives an empty path and so a null picture, with no message.
QImage PageEditorWindow::pictureFromDialog()
{
    const QString path = choosePicture();
    return path.isEmpty() ? QImage() : chosenPicture(path);
}

// With cover set, the picture also goes to the cover file when the current page is page 0.
void PageEditorWindow::currentPageFromPicture()
{
    const int page = model_.currentPage();
    pagesFromChosenPicture(page, page, true);
    recordEdit();
}

// The editor moves to page 1 before the dialog and shows page 1 afterwards, even when cancelled;
// cover is off, so page 0 is rewritten without the cover file.
void PageEditorWindow::everyPageFromPicture()
{
    model_.goTo(1);
    const QImage picture = pictureFromDialog();
    if (!picture.isNull() && everyPageReplaced(tr("会把全部 %1 页换成这张图片，要继续吗？").arg(pageCount())))
        picturePages(picture, 0, model_.lastPage(), false);
    showPicture(pagePicture(1));
    recordEdit();
}

void PageEditorWindow::pagesFromChosenPicture(int firstPage, int lastPage, bool cover)
{
    const QImage picture = pictureFromDialog();
    if (!picture.isNull())
        picturePages(picture, firstPage, lastPage, cover);
}

void PageEditorWindow::picturePages(const QImage& picture, int firstPage, int lastPage, bool cover)
{
    if (const Status s = model_.picturePages(picture, firstPage, lastPage, cover); !s)
        tell(s.message());
}

// The page count is grown first, then the picture is asked for; cancelling the dialog keeps the
// inserted page as insertPage left it, still as one undo step.
void PageEditorWindow::insertPage()
{
    if (!drawingKept())
        return;
    if (const Status room = model_.insertPage(); !room) {
        tell(room.message());
        return;
    }
    pageCountList_->setEditText(QString::number(model_.lastPage()));
    fillPageList();
    // The inserted page is the current one, so the list shows its number.
    pageList_->setEditText(QString::number(model_.currentPage()));

    const QImage picture = pictureFromDialog();
    if (!picture.isNull())
        model_.writeInsertedPage(picture);
    recordEdit();
}

// No drawing is kept first; the strip is drawn onto the current page's file, and the shown number
// goes back to the current page.
void PageEditorWindow::bindingStrip(BindingSide side)
{
    model_.drawBindingStrip(side);
    model_.setShownPageNumber(model_.currentPage());
    recordEdit();
}
