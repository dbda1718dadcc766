/*
 * Builds the reader window: four buttons and a help button placed in twips, plus a page-flip view
 * added once a book is shown. It shows either the book the editor has open, with files written
 * into that book's own folder, or a standalone book opened from a file, with its pages extracted
 * into a temporary folder owned by this window. writeMovieFolder writes the page count, the movie
 * and, for a standalone book, the pages; LoadMovie then points the view at that folder. The own
 * folder is removed at program quit, on destruction and on exit, and removal is a no-op once it is
 * done.
 */
#include "reader/form3.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/filedialogs.h"
#include "bookstore/booksession.h"
#include "bookstore/pagefiles.h"
#include "bookstore/programfolder.h"
#include "bookstore/workfolder.h"
#include "platform/artwork.h"
#include "platform/atomicfile.h"
#include "platform/form8.h"
#include "platform/helpbutton.h"
#include "platform/programend.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "platform/windowowner.h"
#include "reader/moviefolder.h"
#include "reader/pageflipview.h"

Form3* Form3::create()
{
    auto* form = new Form3;
    form->Form_Load();
    return form;
}

Form3::Form3() : BorderlessWindow(QStringLiteral("读书器"), QSize(9000, 7275))
{
    setObjectName(QStringLiteral("Form3"));

    struct ButtonPlace {
        const char* name;
        const char* caption;
        int left;
        int width;
        void (Form3::*click)();
    };
    // At 15 twips to a pixel, the first button lands at x 248 and is 89 pixels wide; all buttons
    // sit at y 448 and are 25 pixels high.
    const ButtonPlace buttons[] = {{"Command1", "打开书本文件", 3720, 1335, &Form3::Command1_Click},
                                   {"Command2", "打开swf文件", 5160, 1215, &Form3::Command2_Click},
                                   {"Command3", "重载", 6480, 1095, &Form3::Command3_Click},
                                   {"Command4", "退出", 7680, 1095, &Form3::Command4_Click}};
    for (const ButtonPlace& place : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(place.caption), this);
        button->setObjectName(QString::fromLatin1(place.name));
        button->setGeometry(TwipsRect(place.left, 6720, place.width, 375));
        // The keys belong to the pages.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, place.click);
    }

    auto* image2 = new HelpButton(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setGeometry(TwipsRect(600, 6720, 1815, 375));
    connect(image2, &HelpButton::clicked, this, &Form3::Image2_Click);

    // Windows are not destroyed when the program ends, so the own work folder goes here.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Form3::removeOwnBookDir);
}

Form3::~Form3()
{
    removeOwnBookDir();
}

void Form3::Form_Load()
{
    // Beside the editor when it is open; the reader never brings it into being itself.
    if (WindowOwner::isLoaded(QStringLiteral("Form2"))) {
        const QWidget* editor = WindowOwner::window(QStringLiteral("Form2"));
        // 10 twips divide down to 0 pixels, so the reader starts exactly at the editor's right
        // edge.
        move(editor->x() + editor->width() - TwipsToPixels(10), editor->y());
    } else {
        move(screen()->availableGeometry().center() - rect().center());
    }
    const BookSession& book = Book();
    const bool bookOpen = !book.bookPath().isEmpty();
    if (bookOpen) {
        // A failure is reported, but the player is still built; the movie is loaded only when a
        // book is open.
        if (Status s = writeMovieFolder(book.bookPath(), book.bookDir(), false); !s)
            tell(s.message());
    }
    BuildPlayer();
    if (bookOpen)
        LoadMovie(MovieFile(book.workDir()));
}

Status Form3::OpenReaderBook(const QString& bookPath)
{
    // The folder is made once and reused when another book is opened.
    Status s = makeOwnBookDir();
    if (s)
        s = writeMovieFolder(bookPath, ownBookDir_, true);
    if (!s)
        return s;
    BuildPlayer();
    LoadMovie(MovieFile(WorkDirOf(ownBookDir_)));
    // Marks the reader as standalone, so exit ends the program instead of only hiding the window.
    Book().ReaderStandalone = 1;
    return Status::Ok();
}

Status Form3::WriteToTextFile(const QString& FileUrl, const QString& str, const QString& CharSet)
{
    // The encoder writes a byte-order mark, so a UTF-8 file starts with EF BB BF.
    QStringEncoder encoder(CharSet.toLatin1().constData(), QStringConverter::Flag::WriteBom);
    if (!encoder.isValid())
        return Status::Error(QStringLiteral("不认识字符集“%1”。").arg(CharSet));
    const QByteArray bytes = encoder.encode(str);
    return WriteFileAtomically(FileUrl, bytes);
}

void Form3::Command1_Click()
{
    const QString chosen = Dialogs().OpenReaderBookDialog(this);
    if (chosen.isEmpty())
        return;
    if (Status s = OpenReaderBook(chosen); !s)
        tell(s.message());
}

void Form3::Command2_Click()
{
    BuildPlayer();
    const QString chosen = Dialogs().OpenMovieDialog(this);
    if (chosen.isEmpty())
        return;
    QFile file(chosen);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The view stands in for the book's own page-flip movie only; nothing here plays others.
    if (movie_.isEmpty() || bytes != movie_) {
        tell(QStringLiteral("“%1”不是这本书的翻页动画。这台电脑上没有Flash播放器，不能放映别的swf文件。")
                 .arg(QFileInfo(chosen).fileName()));
        return;
    }
    LoadMovie(chosen);
}

void Form3::Command3_Click()
{
    BuildPlayer();
    if (!MoviePath_.isEmpty())
        LoadMovie(MoviePath_);
}

void Form3::Command4_Click()
{
    // A standalone reader deletes the book's work folder and its own folder before ending the
    // program.
    if (Book().ReaderStandalone != 0) {
        DeleteFolder(Book().workDir());
        removeOwnBookDir();
        EndProgram();
        return;
    }
    // Unloaded once this click is over; the next preview loads the reader afresh.
    hide();
    deleteLater();
}

void Form3::Image2_Click()
{
    Form8::ShowHelp(this);
}

void Form3::closeEvent(QCloseEvent* event)
{
    // Closing takes the same path as the exit button, so the window is never closed directly.
    event->ignore();
    Command4_Click();
}

void Form3::paintEvent(QPaintEvent*)
{
    // The artwork without the window's name, which the view would cut in half.
    QPainter painter(this);
    PaintWindowArtwork(painter, rect(), QString());
}

void Form3::BuildPlayer()
{
    // The view is created once; its geometry and visibility are reapplied on every call.
    if (!FlashPlayer_) {
        FlashPlayer_ = new PageFlipView(this);
        FlashPlayer_->setObjectName(QStringLiteral("Flash"));
    }
    FlashPlayer_->setGeometry(TwipsRect(200, 160, 8625, 5940));
    FlashPlayer_->show();
}

void Form3::LoadMovie(const QString& moviePath)
{
    // The view takes the folder that holds the movie, with a trailing slash.
    FlashPlayer_->showBook(QFileInfo(moviePath).path() + QLatin1Char('/'));
    MoviePath_ = moviePath;
}

Status Form3::writeMovieFolder(const QString& bookPath, const QString& bookDir, bool withPages)
{
    std::unique_ptr<BookFile> book;
    qint16 lastPage = 0;
    QByteArray movie;
    Status s = BookFile::open(bookPath, BookPassword(), book);
    if (s)
        s = book->readLastPage(lastPage);
    if (s)
        s = book->readMovie(movie);
    if (!s)
        return s;
    // Fields are only updated after the book has been read and the work folder prepared, so a
    // failure leaves the earlier book's values in place.
    if (!PrepareWorkFolder(bookDir, true))
        return Status::Error(QStringLiteral("不能建立工作文件夹“%1”。").arg(WorkDirOf(bookDir)));
    ReaderLastPage_ = lastPage;
    movie_ = movie;

    const QString folder = WorkDirOf(bookDir);
    // The stored value is the last page index, so the count written is one more.
    s = WriteToTextFile(PageCountFile(folder), PageCountText(lastPage + 1), QStringLiteral("UTF-8"));
    if (s)
        s = WriteFileAtomically(MovieFile(folder), movie);
    if (s && withPages) {
        ExtractReport report;
        s = ExtractPages(*book, lastPage, folder, {PageFileName}, report);
        if (s && report.damaged())
            tell(report.damageMessage());
    }
    return s;
}

Status Form3::makeOwnBookDir()
{
    if (!ownBookDir_.isEmpty())
        return Status::Ok();
    // One folder per reader, so two readers never share their pages.
    QTemporaryDir dir(ProgramFolder() + QStringLiteral("/reader-XXXXXX"));
    if (!dir.isValid())
        return Status::Error(QStringLiteral("不能在“%1”里建立读书器的工作文件夹。").arg(ProgramFolder()));
    // Without this, the folder would be deleted when dir goes out of scope at the end of this
    // method.
    dir.setAutoRemove(false);
    ownBookDir_ = dir.path();
    return Status::Ok();
}

void Form3::removeOwnBookDir()
{
    if (ownBookDir_.isEmpty())
        return;
    // rmdir only removes an empty folder, so the work folder and the hidden file go first.
    DeleteFolder(WorkDirOf(ownBookDir_));
    QFile::remove(ownBookDir_ + QStringLiteral("/.hidden"));
    QDir().rmdir(ownBookDir_);
    // Clearing the path makes the later calls, from quit and from the destructor, do nothing.
    ownBookDir_.clear();
}

void Form3::tell(const QString& text)
{
    Services::messages().showMessage(this, text);
}
