/*
 * Builds the page editor window: a page view with alignment guides, page navigation and page
 * count, colour and picture fills, binding strips, drawing and stamping helpers, floating text
 * panels, saving and publishing. create() builds the window and then runs Form_Load, which fills
 * the lists, extracts the book for editing and shows page 0. Handlers work on the shared
 * BookSession through Book(), and on the hidden Form1 window through hiddenWindow(). Form1's
 * PageCanvas and Picture6 are the surfaces that page files are drawn and written from. Most
 * handlers write a page file and then reload the view from it with pagePicture and showPicture, so
 * the view shows what is on disk.
 */
#include "editor/form2.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "bookstore/filedialogs.h"
#include "bookstore/form1.h"
#include "bookstore/booksession.h"
#include "bookstore/pagefiles.h"
#include "bookstore/publishing.h"
#include "bookstore/workfolder.h"
#include "colour/colourchoice.h"
#include "drawing/starpolygon.h"
#include "platform/alignmentguide.h"
#include "editor/picturestamp.h"
#include "editor/shapedrawing.h"
#include "platform/artwork.h"
#include "platform/colorvalue.h"
#include "platform/filecopy.h"
#include "platform/form8.h"
#include "platform/helpbutton.h"
#include "platform/imagefiles.h"
#include "platform/pagesize.h"
#include "platform/pagewrite.h"
#include "platform/picturebox.h"
#include "platform/programend.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "platform/windowowner.h"
#include "widgets/clickablelabel.h"
#include "widgets/listitems.h"
#include "widgets/dropdowncombo.h"
#include "typeset/multilinepanel.h"
#include "typeset/singlelinepanel.h"
#include "widgets/controlplacement.h"

namespace {

constexpr int kComboHeight = 315; // twips, a one-line combo box

// The page count a text names: a whole number from 0 to 32767 and nothing else.
std::optional<qint16> pageCountFrom(const QString& text)
{
    // The text is trimmed first, so " 12 " gives 12. "-1", "40000" and "12a" give nothing.
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    if (!ok || count < 0 || count > 32767)
        return {};
    return qint16(count);
}

} // namespace

// Form_Load runs only after the constructor has made every combo and panel it fills.
Form2* Form2::create()
{
    auto* form = new Form2;
    form->Form_Load();
    return form;
}

Form2::Form2() : BorderlessWindow(QStringLiteral("印字"), QSize(6765, 7275))
{
    setObjectName(QStringLiteral("Form2"));
    setStyleSheet(ControlStyleSheet());

    // Created first, so it lies under the buttons it overlaps; only the strip between the
    // page view and the buttons shows, so its text is small and at the top.
    auto* label18 = new QLabel(QStringLiteral("9.5cm x 12.3cm"), this);
    label18->setObjectName(QStringLiteral("Label18"));
    label18->setGeometry(TwipsRect(240, 5580, 2535, 255));
    label18->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label18->setStyleSheet(QStringLiteral("font-size: 8px; color: #8C7B63;"));
    label18->setContentsMargins(1, -4, 0, 0);

    // The drawing, the stamp and both floating panels all paint on this one surface.
    picture10_ = new PictureBox(QSize(kPageWidth, kPageHeight), Surface::Scale::Twips, this);
    picture10_->setObjectName(QStringLiteral("Picture10"));
    picture10_->move(TwipsToPixels(240), TwipsToPixels(360));
    picture10_->surface().setBackColor(qint32(0x80000005)); // window background
    picture10_->surface().setForeColor(qint32(0x80000008)); // window text

    struct GuidePlace {
        const char* name;
        Qt::Orientation orientation;
        QRect place;
    };
    // The guides are children of the page view, so these places are measured from its corner.
    const GuidePlace guidePlaces[] = {
        {"Label3", Qt::Horizontal, TwipsRect(0, 360, 8055, 60)},
        {"Label4", Qt::Vertical, TwipsRect(480, 0, 105, 5175)},
        {"Label5", Qt::Vertical, TwipsRect(7200, 0, 105, 5175)},
        {"Label6", Qt::Vertical, TwipsRect(4200, 0, 105, 5175)},
        {"Label7", Qt::Vertical, TwipsRect(3480, 0, 105, 5175)},
        {"Label8", Qt::Horizontal, TwipsRect(0, 4560, 8055, 60)},
    };
    for (const GuidePlace& g : guidePlaces) {
        auto* guide = new AlignmentGuide(g.orientation, picture10_);
        guide->setObjectName(QString::fromLatin1(g.name));
        guide->setGeometry(g.place);
        guides_.append(guide);
    }
    // The guide named Label5, at index 2; ToggleGuides reads its visibility as that of every
    // guide.
    label5_ = guides_[2];

    // Only a choice from the list changes the page.
    combo3_ = new DropDownCombo(QStringLiteral("Combo3"), this);
    combo3_->setGeometry(TwipsRect(1800, 5675, 1215, kComboHeight));
    connect(combo3_, &QComboBox::activated, this, &Form2::Combo3_Click);

    // Holds the page count that Command23_Click reads and Command19_Click updates.
    combo7_ = new DropDownCombo(QStringLiteral("Combo7"), this);
    combo7_->setGeometry(TwipsRect(4320, 830, 1060, kComboHeight));

    connect(AddButton(this, "Command5", "上一页", TwipsRect(240, 5675, 1455, 375)),
            &QPushButton::clicked, this, &Form2::Command5_Click);
    connect(AddButton(this, "Command7", "下一页", TwipsRect(3120, 5675, 1095, 375)),
            &QPushButton::clicked, this, &Form2::Command7_Click);
    connect(AddButton(this, "Command23", "确定页数", TwipsRect(5400, 775, 1095, 400)),
            &QPushButton::clicked, this, &Form2::Command23_Click);
    connect(AddButton(this, "Command24", "恢复当前页", TwipsRect(5400, 5705, 1080, 400)),
            &QPushButton::clicked, this, &Form2::Command24_Click);
    connect(AddButton(this, "Command28", "存储书本", TwipsRect(3120, 6720, 1080, 400)),
            &QPushButton::clicked, this, &Form2::Command28_Click);
    connect(AddButton(this, "Command34", "当前页另存为", TwipsRect(4320, 5300, 2175, 375)),
            &QPushButton::clicked, this, &Form2::Command34_Click);
    connect(AddButton(this, "Command6", "退出", TwipsRect(5400, 6720, 1080, 400)),
            &QPushButton::clicked, this, &Form2::Command6_Click);
    connect(AddButton(this, "Command9", "格子印刷", TwipsRect(4320, 2014, 1095, 375)),
            &QPushButton::clicked, this, &Form2::Command9_Click);
    connect(AddButton(this, "Command2", "单行印刷", TwipsRect(5400, 2020, 1095, 375)),
            &QPushButton::clicked, this, &Form2::Command2_Click);
    connect(AddButton(this, "Command1", "有间距多行印刷", TwipsRect(4320, 2406, 2175, 375)),
            &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(AddButton(this, "Command11", "无间距多行印刷", TwipsRect(4320, 2823, 2175, 375)),
            &QPushButton::clicked, this, &Form2::Command11_Click);
    connect(AddButton(this, "Command10", "格子", TwipsRect(4320, 5692, 1080, 375)),
            &QPushButton::clicked, this, &Form2::ToggleGuides);

    // The palette swatch opens the palette colour picker and follows every colour chosen there.
    label17_ = new ClickableLabel(QStringLiteral("  调色板"), this);
    label17_->setObjectName(QStringLiteral("Label17"));
    label17_->setGeometry(TwipsRect(4320, 400, 1060, 360));
    // Form6 is the palette picker; each palette change made there repaints this swatch through
    // showPaletteColor.
    connect(label17_, &ClickableLabel::clicked, this,
            [] { WindowOwner::window(QStringLiteral("Form6"))->show(); });
    connect(&ColourChoice::instance(), &ColourChoice::paletteColourChanged, label17_,
            [this] { showPaletteColor(); });

    auto* image3 = new HelpButton(this);
    image3->setObjectName(QStringLiteral("Image3"));
    image3->setGeometry(TwipsRect(120, 6720, 1575, 435));
    connect(image3, &HelpButton::clicked, this, [this] { Form8::ShowHelp(this); });
    connect(AddButton(this, "Command12", "预览", TwipsRect(4320, 6720, 1080, 400)),
            &QPushButton::clicked, this, [] {
                // The program's factory for "Form3" previews the open book.
                QWidget* reader = WindowOwner::window(QStringLiteral("Form3"));
                reader->raise();
                reader->activateWindow();
            });

    auto* label14 = new QLabel(QStringLiteral("出版书名"), this);
    label14->setObjectName(QStringLiteral("Label14"));
    label14->setGeometry(TwipsRect(360, 6240, 855, 315));
    text6_ = new QLineEdit(this);
    text6_->setObjectName(QStringLiteral("Text6"));
    text6_->setGeometry(TwipsRect(1320, 6160, 2895, 360));
    connect(AddButton(this, "Command30", "出版新书", TwipsRect(4320, 6120, 1080, 400)),
            &QPushButton::clicked, this, &Form2::Command30_Click);
    command14_ = AddButton(this, "Command14", "允许编辑", TwipsRect(5400, 6120, 1095, 400));
    connect(command14_, &QPushButton::clicked, this, &Form2::Command14_Click);
    connect(AddButton(this, "Command16", "当前页设成调色板色", TwipsRect(4320, 4466, 2175, 400)),
            &QPushButton::clicked, this, &Form2::Command16_Click);
    connect(AddButton(this, "Command15", "所有页统一成调色板色", TwipsRect(4320, 4049, 2175, 400)),
            &QPushButton::clicked, this, &Form2::Command15_Click);
    connect(AddButton(this, "Command29", "当前页设成图片", TwipsRect(4320, 3215, 2160, 400)),
            &QPushButton::clicked, this, &Form2::Command29_Click);
    connect(AddButton(this, "Command17", "所有页统一成图片", TwipsRect(4320, 3632, 2160, 400)),
            &QPushButton::clicked, this, &Form2::Command17_Click);
    connect(AddButton(this, "Command19", "在本页前面插入整页图片", TwipsRect(4320, 4883, 2175, 400)),
            &QPushButton::clicked, this, &Form2::Command19_Click);
    connect(AddButton(this, "Command22", "左侧装订线", TwipsRect(4320, 1597, 1080, 400)),
            &QPushButton::clicked, this, &Form2::Command22_Click);
    connect(AddButton(this, "Command26", "右侧装订线", TwipsRect(5400, 1605, 1080, 400)),
            &QPushButton::clicked, this, &Form2::Command26_Click);

    auto* command13 = AddButton(this, "Command13", "画图", TwipsRect(5400, 360, 1080, 400));
    // ShapeDrawing gets the page surface and its toggle button; the page view's mouse events below
    // are passed to it without the key modifiers.
    drawing_ = std::make_unique<ShapeDrawing>(picture10_->surface(), *command13, MouseHeld);
    connect(command13, &QPushButton::clicked, this, [this] { drawing_->Command13_Click(); });
    connect(picture10_, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPointF at) {
                drawing_->Picture10_MouseDown(button, at);
            });
    connect(picture10_, &PictureBox::mouseMoved, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPointF at) {
                drawing_->Picture10_MouseMove(buttons, at);
            });
    connect(picture10_, &PictureBox::mouseReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPointF at) {
                drawing_->Picture10_MouseUp(button, at);
            });

    // Outside the client area: they hold values, nobody looks at them.
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(TwipsRect(7200, 0, 1215, kComboHeight));
    combo8_ = new DropDownCombo(QStringLiteral("Combo8"), this);
    combo8_->setGeometry(TwipsRect(7200, 480, 1215, kComboHeight));
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setGeometry(TwipsRect(7200, 960, 1215, kComboHeight));

    auto* command3 = AddButton(this, "Command3", "调入图片", TwipsRect(4320, 1180, 1080, 400));
    auto* command4 = AddButton(this, "Command4", "印图", TwipsRect(5400, 1190, 1080, 400));
    // The stamp works on the page view with its Command4 button and text2_; Command3 and Command4
    // forward to it.
    stamp_ = std::make_unique<PictureStamp>(*picture10_, *command4, *text2_, MouseHeld);
    connect(command3, &QPushButton::clicked, this, [this] { stamp_->Command3_Click(); });
    connect(command4, &QPushButton::clicked, this, [this] { stamp_->Command4_Click(); });

    // Last, so that the floating panels lie over everything else.
    frame1_ = new MultiLinePanel(panelValues_, picture10_->surface(), this);
    frame3_ = new SingleLinePanel(panelValues_, picture10_->surface(), this);
}

Form2::~Form2() = default;

void Form2::paintEvent(QPaintEvent* event)
{
    BorderlessWindow::paintEvent(event);
    // The page view's border, in the controls' frame colour, so a white page stands out.
    QPainter painter(this);
    painter.setPen(QColor(0xB5, 0xA5, 0x8B));
    // Moved a pixel up and left; with the pen's extra pixel on the right and bottom, the outline
    // falls just outside the view on every side.
    painter.drawRect(picture10_->geometry().adjusted(-1, -1, 0, 0));
}

void Form2::changeEvent(QEvent* event)
{
    BorderlessWindow::changeEvent(event);
    // Each time the editor becomes active, the swatches pick up colours chosen in other windows
    // meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void Form2::Form_Activate()
{
    frame1_->showTextColor(ColourChoice::instance().textColour());
    frame3_->showTextColor(ColourChoice::instance().textColour());
    showPaletteColor();
}

void Form2::showPaletteColor()
{
    const QColor colour = ColorValueToQColor(ColourChoice::instance().paletteColour());
    // A lightness below 128 gives a white caption and anything else black, so the caption stays
    // readable on the swatch.
    const QColor text = colour.lightness() < 128 ? Qt::white : Qt::black;
    label17_->setStyleSheet(QStringLiteral("background: %1; color: %2;").arg(colour.name(), text.name()));
}

// The caption always offers the other choice; the code is what the next publish stores.
void Form2::Command14_Click()
{
    // offeredLock is true while the caption is the first one: the click swaps the caption to the
    // second one and sets the code to 9999. The next click reverses both.
    const bool offeredLock = command14_->text() == QStringLiteral("允许编辑");
    command14_->setText(offeredLock ? QStringLiteral("不允许编辑") : QStringLiteral("允许编辑"));
    EditLockCode = offeredLock ? QStringLiteral("9999") : QStringLiteral("1111");
}

void Form2::Command30_Click()
{
    QString name;
    // The name is checked first; if it fails, nothing is saved and no folder is asked for.
    if (Status named = PublishedName(text6_->text(), name); !named) {
        tell(named.message());
        return;
    }
    // The book is saved before publishing; a failed save stops the publish here.
    if (Status saved = cunchugongcheng(); !saved) {
        tell(saved.message());
        return;
    }
    const QString folder = Dialogs().SaveFolderDialog(QString(), QStringLiteral("LastPath"),
                                                      QStringLiteral("保存文件"));
    // text1_ keeps the chosen folder and text2_ the book folder; an empty folder means the dialog
    // was cancelled.
    text1_->setText(folder);
    if (folder.isEmpty())
        return;
    BookSession& book = Book();
    text2_->setText(book.bookDir());
    const Status published = PublishBook(*book.file(), book.bookPath(), folder, name, EditLockCode);
    tell(published ? QStringLiteral("保存完毕！") : published.message());
}

void Form2::Form_Load()
{
    BookSession& book = Book();
    move(TwipsToPixels(150), TwipsToPixels(150));
    // The small panel's font size value and its shown text both start at 10.
    panelValues_.PrintFontSize = 10;
    frame3_->Combo4().setEditText(QStringLiteral("10"));
    ColourChoice::instance().setTextColour(0);
    Form_Activate(); // the swatches start in that colour
    for (AlignmentGuide* guide : std::as_const(guides_))
        guide->hide();

    const QStringList fonts = QFontDatabase::families();
    AddListItems(&frame3_->Combo5(), fonts);
    AddListItems(&frame1_->Combo1(), fonts);
    frame1_->scroll().LastBoxIndex = 10;
    AddListItems(&frame1_->Combo2(), NumberItems(2, 30));
    AddListItems(&frame3_->Combo4(), NumberItems(2, 30));
    // The wrap list shows 26 and WrapWidth is set to match, since setting the text alone changes
    // no value.
    frame1_->Combo2().setEditText(QStringLiteral("26"));
    panelValues_.WrapWidth = 26;
    AddListItems(combo7_, NumberItems(1, 499, 2));

    std::optional<qint16> ys1;
    // Runs before the page list is filled, because fillPageList numbers the pages up to the
    // lastPage read here.
    const QString problem = extractBook(ys1);

    // Combo3_Click does nothing unless EditorReady is 1; it stays 0 while the page list is
    // rebuilt.
    book.EditorReady = 0;
    fillPageList();
    book.EditorReady = 1;
    book.setCurrentPage(0);
    ShowPage();

    // ys1 stays empty when the page count could not be read, and combo8_ is then left blank.
    if (ys1)
        combo8_->setEditText(QString::number(*ys1));
    Surface& canvas = hiddenWindow().PageCanvas();
    canvas.setForeColor(qint32(0x80000007)); // menu text
    canvas.setBackColor(qint32(0x80000009)); // caption text
    ColourChoice::instance().setPaletteColour(qint32(0x80000009));
    AddListItems(combo8_, NumberItems(1, 240));

    // Told last, once the window and page 0 are set up.
    if (!problem.isEmpty())
        tell(problem);
}

QString Form2::extractBook(std::optional<qint16>& ys1)
{
    BookSession& book = Book();
    // If the count cannot be read, nothing is extracted and the failure's message is returned.
    if (Status s = book.readPageCount(); !s)
        return s.message();
    ys1 = book.lastPage();
    combo7_->setEditText(QString::number(book.lastPage()));
    ExtractReport report;
    const Status extracted = book.extractForEditing(report);
    // On success this is the damage report's message, which may be empty; Form_Load tells nothing
    // for an empty one.
    return extracted ? report.damageMessage() : extracted.message();
}

void Form2::ShowPage()
{
    showPage(Book().currentPage(), pagePicture(Book().currentPage()));
}

void Form2::showPrintedPage(int page)
{
    showPage(page, pagePicture(page));
}

// Every opening starts the line editor afresh.
void Form2::Command1_Click()
{
    WindowOwner::unload(QStringLiteral("Form5"));
    if (QWidget* lineEditor = WindowOwner::window(QStringLiteral("Form5")))
        lineEditor->show();
}

// The free-text printer takes the editor's place and shows the current page.
void Form2::Command11_Click()
{
    // The printer opens where the editor stood, and the editor hides.
    if (QWidget* printer = WindowOwner::window(QStringLiteral("Form7"))) {
        printer->move(pos());
        printer->show();
        hide();
    }
}

void Form2::showPage(int page, const QImage& picture)
{
    const QString number = QString::number(page);
    // The hidden window's Label12 mirrors the number of the page shown.
    hiddenWindow().Label12().setText(number);
    showPicture(picture);
    // Setting the text from here is no choice from the list: it starts nothing.
    combo3_->setEditText(number);
}

Status Form2::cunchugongcheng()
{
    return Book().save();
}

void Form2::ToggleGuides()
{
    const bool show = label5_->isHidden();
    for (AlignmentGuide* guide : std::as_const(guides_))
        guide->setVisible(show);
}

void Form2::Combo3_Click(int index)
{
    BookSession& book = Book();
    if (book.EditorReady != 1)
        return;
    // The chosen number is held to the page count: choosing 9 with lastPage 6 makes page 6
    // current.
    const int chosen = combo3_->itemText(index).toInt();
    book.setCurrentPage(std::min(chosen, int(book.lastPage())));
    hiddenWindow().Label12().setText(QString::number(chosen));
    showPicture(pagePicture(book.currentPage()));
}

void Form2::Command5_Click()
{
    BookSession& book = Book();
    // Never goes below 0: at page 0 the same page is shown again.
    book.setCurrentPage(std::max(book.currentPage() - 1, 0));
    ShowPage();
}

void Form2::Command7_Click()
{
    BookSession& book = Book();
    // Held to the last page. Example: page 5 current with lastPage 5 gives next 5, and that page
    // is reloaded.
    const int next = std::min(book.currentPage() + 1, int(book.lastPage()));
    // Page 0 is never shown from here, so with a single page the button changes nothing.
    if (next == 0) {
        book.setCurrentPage(0);
        return;
    }
    const QImage picture = pagePicture(next);
    if (picture.isNull())
        return; // a page that cannot be shown leaves the page and the view as they are
    book.setCurrentPage(next);
    showPage(Book().currentPage(), picture);
}

void Form2::Command23_Click()
{
    BookSession& book = Book();
    const QString count = combo7_->currentText();
    // A count that fails to parse stops here, before anything about the book changes.
    const std::optional<qint16> lastPage = pageCountFrom(count);
    if (!lastPage) {
        tell(QStringLiteral("页数“%1”不对：请填写 0 到 32767 之间的整数。").arg(count));
        return;
    }
    // The new count is set first; every page is then filled in the palette colour, the list is
    // rebuilt for 0 through the count, and page 0 is shown.
    book.setLastPage(*lastPage);
    // A page that fails does not stop the others; the first failure is what the user hears.
    const Status failure = FillEveryPage(hiddenWindow().PageCanvas(), ColourChoice::instance().paletteColour());

    fillPageList();
    book.setCurrentPage(0);
    combo3_->setEditText(QStringLiteral("0"));
    showPicture(pagePicture(0));
    // An ok status gives the success message; otherwise the first failure's message is shown.
    tell(failure ? QStringLiteral("已经把内页换成统一颜色的页！") : failure.message());
}

void Form2::Command24_Click()
{
    BookSession& book = Book();
    // Copies the current page's pristine file over the page file, then shows the copy.
    const QString page = book.pagePath(book.currentPage());
    // Without a pristine copy the page and the view stay as they are.
    if (CopyFileOver(book.pristinePath(book.currentPage()), page))
        showPicture(pagePicture(book.currentPage()));
}

void Form2::Command28_Click()
{
    BookSession& book = Book();
    Surface& page = picture10_->surface();
    page.setAutoRedraw(true);
    // With nothing drawn since the page was shown, its file already holds the view: writing
    // it again would only re-encode the JPEG and lose a little more at every save.
    const bool drawnOn = page.Image() != page.Picture();
    Status status = drawnOn ? WritePageImage(page, book.pagePath(book.currentPage())) : Status::Ok();
    // A failed write skips reloading the view and saving the book, and its message is shown.
    if (status) {
        // The view is reloaded from the file just written before the book is saved.
        showPicture(pagePicture(book.currentPage()));
        status = cunchugongcheng();
    }
    tell(status ? QStringLiteral("保存完毕！") : status.message());
}

void Form2::Command34_Click()
{
    const QString name = Dialogs().SavePictureDialog(QString(), QStringLiteral("LastPath"),
                                                     QStringLiteral("保存文件"));
    text1_->setText(name);
    const QString target = name + QStringLiteral(".jpg");
    // Returns without a word on a cancelled dialog, or when either the name or the name with
    // ".jpg" already exists, so no file is copied over. Example: "a" becomes the target "a.jpg".
    if (name.isEmpty() || QFileInfo::exists(name) || QFileInfo::exists(target))
        return;
    const Status copied = CopyFileOver(Book().pagePath(Book().currentPage()), target);
    tell(copied ? QStringLiteral("存储完毕！") : copied.message());
}

void Form2::Command6_Click()
{
    // The book folder's dzs folder is deleted before the program ends.
    DeleteFolder(Book().bookDir() + QStringLiteral("/dzs"));
    EndProgram();
}

void Form2::Command9_Click()
{
    frame3_->Text7().hide();
    // Each click flips the large panel's visibility and puts it back at 480, 360 twips; the small
    // panel's Text7 is hidden.
    frame1_->setVisible(frame1_->isHidden());
    frame1_->Move(480, 360);
    // Only shown: neither WrapWidth nor PrintFontSize changes.
    frame1_->Combo2().setEditText(QStringLiteral("11"));
}

void Form2::Command2_Click()
{
    // A second click hides the small panel; opening it again shows Text7 and places the panel at
    // 320, 1140 twips.
    if (!frame3_->isHidden()) {
        frame3_->hide();
        return;
    }
    frame3_->show();
    frame3_->Text7().show();
    frame3_->Move(320, 1140);
}

QImage Form2::pagePicture(int page) const
{
    QImage picture;
    // The result of the load is not checked: a failed load leaves a null image, which showPicture
    // ignores, so the old view stays.
    LoadPicture(Book().pagePath(page), picture);
    return picture;
}

void Form2::showPicture(const QImage& picture)
{
    // A null picture leaves the view as it was.
    if (!picture.isNull())
        picture10_->surface().setPicture(picture);
}

void Form2::fillPageList()
{
    combo3_->clear();
    // Lists every page number from 0 to lastPage.
    AddListItems(combo3_, NumberItems(0, Book().lastPage()));
}

void Form2::tell(const QString& text)
{
    Services::messages().showMessage(this, text);
}

Form1& Form2::hiddenWindow()
{
    return *WindowOwner::get<Form1>(QStringLiteral("Form1"));
}

// Draws the polygon on the page view in the palette colour, passing the arguments through
// unchanged.
void Form2::duobianxing(float zhongxinX, float zhongxinY, float dingdianX, float dingdianY,
                        qint16 bianhuoxing, float dingjiao)
{
    ::duobianxing(picture10_->surface(), zhongxinX, zhongxinY, dingdianX, dingdianY, bianhuoxing,
                  dingjiao, ColourChoice::instance().paletteColour());
}

void Form2::Command16_Click()
{
    BookSession& book = Book();
    Surface& canvas = hiddenWindow().PageCanvas();
    // The hidden canvas is filled and written as the current page; the view is reloaded even when
    // the write fails.
    PaletteFill(canvas, ColourChoice::instance().paletteColour());
    const Status written = WritePageImage(canvas, book.pagePath(book.currentPage()));
    showPicture(pagePicture(book.currentPage()));
    if (!written)
        tell(written.message());
}

void Form2::Command15_Click()
{
    const Status failure = FillEveryPage(hiddenWindow().PageCanvas(), ColourChoice::instance().paletteColour());
    showPicture(pagePicture(Book().currentPage()));
    tell(failure ? QStringLiteral("已经把内页换成统一颜色的页！") : failure.message());
}

QString Form2::ChoosePicture()
{
    // text1_ keeps the chosen path, which is empty when the dialog was cancelled.
    text1_->setText(Dialogs().OpenPictureDialog(this));
    return text1_->text();
}

QImage Form2::chosenPicture(const QString& path)
{
    QImage picture;
    // An unreadable file and a null image both give the same message and an empty result.
    if (!LoadPicture(path, picture) || picture.isNull()) {
        tell(QStringLiteral("“%1”不是能读的图片，页面没有改变。").arg(path));
        return QImage();
    }
    return picture;
}

void Form2::Command29_Click()
{
    const int page = Book().currentPage();
    // The current page is both the first and the last page written, with cover set.
    pagesFromChosenPicture(page, page, true);
    showPicture(pagePicture(page));
}

void Form2::Command17_Click()
{
    // Page 1 becomes current before pages 0 through lastPage are written from the picture, without
    // cover.
    Book().setCurrentPage(1);
    hiddenWindow().Label12().setText(QStringLiteral("1"));
    pagesFromChosenPicture(0, Book().lastPage(), false);
    showPicture(pagePicture(1));
}

void Form2::pagesFromChosenPicture(int firstPage, int lastPage, bool cover)
{
    const QString path = ChoosePicture();
    // A cancelled dialog gives an empty path and leaves without a message.
    const QImage picture = path.isEmpty() ? QImage() : chosenPicture(path);
    if (picture.isNull())
        return;
    Form1& hidden = hiddenWindow();
    // The picture is stretched to the page through the hidden canvas into Picture6, which is what
    // the pages are written from.
    StretchPictureToPage(hidden.Picture6(), hidden.PageCanvas(), picture);
    if (const Status s = WritePicturePages(hidden.Picture6(), firstPage, lastPage, cover); !s)
        tell(s.message());
}

void Form2::Command19_Click()
{
    BookSession& book = Book();
    // One more page would not fit the page count; refusing keeps every page.
    if (book.lastPage() == 32767) {
        tell(QStringLiteral("书本已经有 32768 页，不能再插入页。"));
        return;
    }
    // The count grows and is written to the open book file, and the pages are shifted up from the
    // current page, before a picture is chosen. Cancelling the choice keeps the larger count and
    // the shift.
    book.setLastPage(book.lastPage() + 1);
    combo7_->setEditText(QString::number(book.lastPage()));
    if (book.file())
        book.file()->writeLastPage(book.lastPage());
    fillPageList();
    combo3_->setEditText(QString::number(book.currentPage()));
    // Shifts the pages from the current page up before anything is written to the current page.
    ShiftPagesUp(book.currentPage());
    showPicture(pagePicture(book.currentPage()));

    const QString path = ChoosePicture();
    const QImage picture = path.isEmpty() ? QImage() : chosenPicture(path);
    if (!picture.isNull()) {
        Form1& hidden = hiddenWindow();
        // Only a readable picture is written as the inserted current page.
        WriteInsertedPage(hidden.Picture6(), hidden.PageCanvas(), picture, book.currentPage());
    }
    showPicture(pagePicture(book.currentPage()));
}

void Form2::Command22_Click()
{
    bindingStrip(BindingSide::Left);
}

void Form2::Command26_Click()
{
    bindingStrip(BindingSide::Right);
}

void Form2::bindingStrip(BindingSide side)
{
    const int page = Book().currentPage();
    // The strip is drawn for the current page on the hidden canvas, and the view is then reloaded
    // from the page file.
    DrawBindingStrip(hiddenWindow().PageCanvas(), side, page);
    hiddenWindow().Label12().setText(QString::number(page));
    showPicture(pagePicture(page));
}
