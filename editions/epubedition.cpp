/*
 * Writes a book's pages into an EPUB archive through EpubPages, whose methods are handed to the
 * archive as producers for each page's entries. A page's picture entry is added before its
 * document, because picture() records the size that document() uses as the page's viewport.
 * document() also counts the pages with words into the shared EpubBook, which the navigation and
 * package documents read at the end. After the first failure every later step is skipped, and the
 * file at written is removed.
 */
#include "editions/epubedition.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "editions/epubarchive.h"
#include "editions/epubdocuments.h"
#include "editions/jpegframe.h"
#include "editions/languagetag.h"
#include "platform/atomicfile.h"
#include "platform/jpegencoder.h"
#include "platform/pagesize.h"

namespace {

// The pages as the archive takes them: each read from its row when its entry is written, and
// only its size and words kept for the documents after it.
class EpubPages {
public:
    // sizes_ holds one entry for each page 0…lastPage; a page whose picture was not produced keeps
    // an empty QSize.
    EpubPages(const BookFile& book, const BookFile::PageRows& rows, EpubBook& meta, ExtractReport& report)
        : book_(book), rows_(rows), meta_(meta), report_(report), sizes_(meta.lastPage + 1)
    {
    }

    Status picture(int page, QByteArray& bytes)
    {
        // Rows are indexed by page, so a page past the stored rows is listed as blank and gets a
        // white picture.
        if (page >= rows_.size()) {
            report_.blankPages.append(page);
            return blank(page, bytes);
        }
        if (Status s = book_.readPage(rows_, page, bytes); !s)
            return s;
        JpegFrame frame;
        // A JPEG the frame reader accepts is kept byte for byte, and only its size is taken from
        // its markers.
        if (ReadJpegFrame(bytes, frame)) {
            sizes_[page] = {frame.width, frame.height};
            return Status::Ok();
        }
        // Other bytes are decoded. Anything Qt cannot read becomes a listed blank page, and the
        // rest is re-encoded as JPEG.
        const QImage picture = QImage::fromData(bytes);
        if (picture.isNull()) {
            report_.notPictures.append(page);
            return blank(page, bytes);
        }
        return encode(page, picture, bytes);
    }

    Status document(int page, QByteArray& bytes)
    {
        QByteArray json;
        if (Status s = book_.readTextLayer(page, json); !s)
            return s;
        EpubPage shown{page, sizes_[page], {}};
        TextLayerFromJson(json, shown.words);
        // This count must be complete before nav.xhtml and content.opf are produced, which is why
        // those are added last.
        if (!shown.words.isEmpty())
            ++meta_.pagesWithWords;
        bytes = EpubPageDocument(meta_, shown);
        return Status::Ok();
    }

private:
    Status blank(int page, QByteArray& bytes)
    {
        // A blank page goes through encode like any other picture, so its size is recorded for its
        // document.
        QImage white(kPageWidth, kPageHeight, QImage::Format_RGB32);
        white.fill(Qt::white);
        return encode(page, white, bytes);
    }
    Status encode(int page, const QImage& picture, QByteArray& bytes)
    {
        int errorStatus = 0;
        if (!defaultJpegEncoder().encode(picture, kPageJpegQuality, bytes, errorStatus))
            return Status::Error(QCoreApplication::translate("Editions", "第 %1 页不能存成 JPEG 图片（%2）。").arg(page).arg(errorStatus));
        // The viewport is the encoded picture's size, which is the size of what the archive holds.
        sizes_[page] = picture.size();
        return Status::Ok();
    }

    const BookFile& book_;
    const BookFile::PageRows& rows_;
    EpubBook& meta_;
    ExtractReport& report_;
    QList<QSize> sizes_;
};

} // namespace

Status ExportEpubEdition(BookFile& book, qint16 lastPage, const QString& target, const EpubEditionOptions& options,
                         ExtractReport& report)
{
    report = ExtractReport();
    if (Status s = CheckLanguageTag(options.language); !s)
        return s;
    EpubBook meta{options.title, options.author, options.language, options.rightToLeft, {},
                  QDateTime::currentDateTimeUtc(), lastPage, 0};
    if (Status s = book.identifier(meta.identifier); !s)
        return s;
    BookFile::PageRows rows;
    if (Status s = book.readPageRows(rows); !s)
        return s;
    // With 10 stored rows and lastPage 6, storedPages is 7 and pagesPastLast is 3. With 4 rows the
    // counts are 4 and 0, and pages 4…6 turn blank in picture().
    report.storedPages = int(std::min<qsizetype>(rows.size(), lastPage + 1));
    report.pagesPastLast = int(std::max<qsizetype>(0, rows.size() - (lastPage + 1)));

    QString written;
    if (Status s = MakeFileBeside(target, written); !s)
        return s;
    EpubPages pages(book, rows, meta, report);
    EpubArchive archive;
    Status status = archive.begin(written);
    using Compression = EpubArchive::Compression;
    // The media type first and stored, so a reader knows the file by its first bytes.
    const auto add = [&](const QString& name, Compression compression, EpubArchive::Producer produce) {
        // Once status has failed no entry is added, so the first error is the one returned.
        if (status)
            status = archive.add(name, compression, std::move(produce));
    };
    const auto fixed = [&](const QString& name, Compression compression, const QByteArray& bytes) {
        if (status)
            status = archive.add(name, compression, bytes);
    };
    fixed(QStringLiteral("mimetype"), Compression::Store, "application/epub+zip");
    fixed(QStringLiteral("META-INF/container.xml"), Compression::Deflate, EpubContainer());
    fixed(QStringLiteral("OEBPS/book.css"), Compression::Deflate, EpubStyleSheet());
    // Each page's picture goes before its document, because document() reads the size that
    // picture() stored.
    for (int page = 0; page <= lastPage; ++page) {
        add(EpubPagePictureName(page), Compression::Store,
            [&pages, page](QByteArray& bytes) { return pages.picture(page, bytes); });
        add(EpubPageDocumentName(page), Compression::Deflate,
            [&pages, page](QByteArray& bytes) { return pages.document(page, bytes); });
    }
    // Written last: they need what the pages showed.
    add(QStringLiteral("OEBPS/nav.xhtml"), Compression::Deflate, [&meta](QByteArray& bytes) {
        bytes = EpubNavigation(meta);
        return Status::Ok();
    });
    add(QStringLiteral("OEBPS/content.opf"), Compression::Deflate, [&meta](QByteArray& bytes) {
        bytes = EpubPackage(meta);
        return Status::Ok();
    });
    if (status)
        status = archive.finish();
    if (status)
        status = MoveIntoPlaceDurably(written, target);
    // Any failure, including a failed finish or move, deletes the file the archive was written to.
    if (!status)
        QFile::remove(written);
    return status;
}
