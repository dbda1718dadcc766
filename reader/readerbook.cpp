/*
 * Decides which folder of page files the reader shows and fills it: the shared session's work
 * folder, or a temporary folder of the reader's own under the program folder. Both routes end in
 * writeCountAndMovie, which records lastPage_ and movie_ and writes the page-count and movie
 * files; books read page by page also get their first kPagesWrittenAtOnce pages written at once.
 * moviePath_ marks the folder shown, and bookPathShown and pagesFromBook compare it with each
 * folder's movie file. The own folder is made lazily and removed on destruction.
 */
#include "reader/readerbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <memory>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/programfolder.h"
#include "bookstore/workfolder.h"
#include "bookstore/workfolderowner.h"
#include "platform/atomicfile.h"
#include "reader/bookpagefiles.h"
#include "reader/moviefolder.h"

namespace {
// The cover and the spreads after it.
constexpr int kPagesWrittenAtOnce = 7;
} // namespace

ReaderBook::ReaderBook(BookSession& shared) : shared_(shared) {}

// Only the own folder goes here. The shared work folder is left to removeWorkFolders.
ReaderBook::~ReaderBook()
{
    removeOwnFolder();
}

Status ReaderBook::showSharedBook()
{
    if (!shared_.hasBook())
        return Status::Ok();
    // moviePath_ is set before anything is written, so a later failure still leaves the shared
    // folder as the one shown.
    moviePath_ = MovieFile(shared_.workDir());
    if (Status prepared = PrepareWorkFolder(shared_.bookDir(), true); !prepared)
        return prepared;
    // A book opened to read has its pages written as they come near, the first spreads now.
    if (shared_.pagesWrittenOnDemand()) {
        // Each step runs only if the ones before it succeeded, and the first failing Status is
        // returned.
        std::unique_ptr<BookPageFiles> pages;
        QByteArray movie;
        Status s = BookPageFiles::open(shared_.bookPath(), shared_.workDir(), pages);
        if (s)
            s = pages->book().readMovie(movie);
        if (s)
            s = writeCountAndMovie(shared_.workDir(), pages->lastPage(), movie);
        if (s)
            s = pages->writeFirst(kPagesWrittenAtOnce);
        return s;
    }
    // Otherwise only the last page and the movie are read, through a separate BookFile with a
    // default BookPassword, and no page files are written.
    std::unique_ptr<BookFile> book;
    qint16 lastPage = 0;
    QByteArray movie;
    Status s = BookFile::open(shared_.bookPath(), BookPassword(), book);
    if (s)
        s = book->readLastPage(lastPage);
    if (s)
        s = book->readMovie(movie);
    if (!s)
        return s;
    return writeCountAndMovie(shared_.workDir(), lastPage, movie);
}

Status ReaderBook::openOwnBook(const QString& bookPath)
{
    Status s = makeOwnFolder();
    if (!s)
        return s;
    const QString workDir = WorkDirOf(ownFolder_);
    const QString ownMovie = MovieFile(workDir);
    std::unique_ptr<BookPageFiles> pages;
    QByteArray movie;
    s = BookPageFiles::open(bookPath, workDir, pages);
    if (s)
        s = pages->book().readMovie(movie);
    // The pages of a book shown before go; this book's are written as they come near.
    if (s && QFileInfo::exists(workDir) && !DeleteFolder(workDir))
        s = Status::Error(QCoreApplication::translate("Reader", "不能清空读书器的工作文件夹“%1”。").arg(workDir));
    if (s)
        s = PrepareWorkFolder(ownFolder_, true);
    if (s)
        s = ClaimWorkFolder(workDir, WorkFolderOwner::Use::Reading, bookPath);
    if (s)
        s = writeCountAndMovie(workDir, pages->lastPage(), movie);
    // The first spreads are there at once, so the cover shows as soon as the book opens.
    if (s)
        s = pages->writeFirst(kPagesWrittenAtOnce);
    if (!s) {
        // A folder that shows no book yet goes again.
        if (moviePath_ != ownMovie)
            removeOwnFolder();
        return s;
    }
    // The shown state changes only after every step has succeeded, so a failure leaves
    // bookPathShown as it was.
    moviePath_ = ownMovie;
    ownBookPath_ = bookPath;
    ownsProgram_ = true;
    return Status::Ok();
}

// Checks the own folder's movie file first, then the shared one. A movie chosen by hand from
// elsewhere matches neither and gives an empty path.
QString ReaderBook::bookPathShown() const
{
    if (moviePath_.isEmpty())
        return {};
    if (!ownFolder_.isEmpty() && moviePath_ == MovieFile(WorkDirOf(ownFolder_)))
        return ownBookPath_;
    return moviePath_ == MovieFile(shared_.workDir()) ? shared_.bookPath() : QString();
}

QString ReaderBook::pagesFromBook() const
{
    if (!ownFolder_.isEmpty() && moviePath_ == MovieFile(WorkDirOf(ownFolder_)))
        return ownBookPath_;
    // The shared book counts here only when its pages are written on demand.
    if (shared_.pagesWrittenOnDemand() && moviePath_ == MovieFile(shared_.workDir()))
        return shared_.bookPath();
    return {};
}

Status ReaderBook::chooseMovie(const QString& moviePath)
{
    QFile file(moviePath);
    // An unreadable file reads as empty bytes. With movie_ empty, meaning no book has been loaded,
    // every choice is refused.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The pages beside the book's own page-flip movie are all the view can show.
    if (movie_.isEmpty() || bytes != movie_)
        return Status::Error(
            QCoreApplication::translate("Reader", "“%1”不是这本书的翻页动画。这台电脑上没有Flash播放器，不能放映别的swf文件。")
                .arg(QFileInfo(moviePath).fileName()));
    // Only a byte-for-byte copy of the loaded movie gets this far, and its folder becomes the one
    // shown.
    moviePath_ = moviePath;
    return Status::Ok();
}

void ReaderBook::removeWorkFolders()
{
    DeleteFolder(shared_.workDir());
    removeOwnFolder();
}

void ReaderBook::removeOwnFolder()
{
    if (ownFolder_.isEmpty())
        return;
    DeleteFolder(WorkDirOf(ownFolder_));
    // The work folder, the ".hidden" file and then the folder itself go in that order, because
    // rmdir removes only an empty directory. ownFolder_ is cleared either way, so makeOwnFolder
    // will make a fresh folder.
    QFile::remove(ownFolder_ + QStringLiteral("/.hidden"));
    QDir().rmdir(ownFolder_);
    ownFolder_.clear();
}

Status ReaderBook::writeTextFile(const QString& path, const QString& text, const QString& charSet)
{
    // An unknown character set gives an invalid encoder and an error before any file is touched.
    QStringEncoder encoder(charSet.toLatin1().constData(), QStringConverter::Flag::WriteBom);
    if (!encoder.isValid())
        return Status::Error(QCoreApplication::translate("Reader", "不认识字符集“%1”。").arg(charSet));
    const QByteArray bytes = encoder.encode(text);
    return WriteFileAtomically(path, bytes);
}

Status ReaderBook::writeCountAndMovie(const QString& folder, qint16 lastPage, const QByteArray& movie)
{
    // These are taken before writing, so chooseMovie compares against this movie even if the
    // writes fail.
    lastPage_ = lastPage;
    movie_ = movie;
    // The count is lastPage + 1, counting page 0: a lastPage of 18 writes 19.
    Status s = writeTextFile(PageCountFile(folder), PageCountText(lastPage + 1), QStringLiteral("UTF-8"));
    if (s)
        s = WriteFileAtomically(MovieFile(folder), movie);
    return s;
}

Status ReaderBook::makeOwnFolder()
{
    // A folder already made is reused for every later book the reader opens.
    if (!ownFolder_.isEmpty())
        return Status::Ok();
    // One folder per reader, so two readers never share their pages.
    QTemporaryDir dir(ProgramFolder() + QStringLiteral("/reader-XXXXXX"));
    if (!dir.isValid())
        return Status::Error(QCoreApplication::translate("Reader", "不能在“%1”里建立读书器的工作文件夹。").arg(ProgramFolder()));
    // The QTemporaryDir object dies on return, so auto-removal is turned off and removeOwnFolder
    // deletes the folder instead.
    dir.setAutoRemove(false);
    ownFolder_ = dir.path();
    return Status::Ok();
}
