#include "bookstore/pagestore.h"

#include <QFile>
#include <array>
#include <optional>
#include <sys/stat.h>

#include "bookstore/pagelayers.h"
#include "bookstore/workfolder.h"
#include "platform/atomicfile.h"
#include "platform/filecopy.h"
#include "platform/imagefiles.h"
#include "platform/pagewrite.h"
#include "platform/surface.h"

namespace {

// What tells one content of a file from another: every page file is replaced whole through a
// rename, so a change gives a new inode, and a removed file has none.
struct Identity {
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> identityOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return Identity{st.st_ino, st.st_size, qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

using PageIdentity = std::array<std::optional<Identity>, PageStore::kFileCount>;

PageIdentity identityOf(const PageStore& store, int page)
{
    PageIdentity identity;
    for (int file = 0; file < PageStore::kFileCount; ++file)
        identity[file] = identityOf(store.path(page, PageStore::File(file)));
    return identity;
}

} // namespace

PageStore::PageStore(QObject* parent) : QObject(parent) {}

QString PageStore::path(int page, File file) const
{
    switch (file) {
    case File::Picture:
        return folder_ + PageFileName(page);
    case File::Pristine:
        return folder_ + PristineFileName(page);
    case File::Words:
        return folder_ + LayerFileName(page);
    case File::PristineWords:
        break;
    }
    return folder_ + PristineLayerFileName(page);
}

bool PageStore::holdsPicture(int page) const
{
    return QFile::exists(path(page));
}

bool PageStore::holdsPages() const
{
    return !folder_.isEmpty() && WorkFolderHoldsPages(folder_);
}

QImage PageStore::picture(int page) const
{
    QImage image;
    readPicture(page, image);
    return image;
}

Status PageStore::readPicture(int page, QImage& picture) const
{
    return LoadPicture(path(page), picture);
}

Status PageStore::readWords(int page, TextLayer& words) const
{
    return ReadPageLayer(path(page, File::Words), words);
}

Status PageStore::change(int page, const std::function<Status()>& work)
{
    const PageIdentity before = identityOf(*this, page);
    const Status done = work();
    if (identityOf(*this, page) != before)
        emit pageChanged(page);
    return done;
}

Status PageStore::writePage(Surface& surface, int page, const TextLayer& addedWords, const JpegEncoder& encoder)
{
    return change(page, [&] {
        if (Status s = WritePageImage(surface, path(page), encoder); !s)
            return s;
        return AddToPageLayer(path(page, File::Words), addedWords);
    });
}

Status PageStore::writePrintedPage(Surface& surface, int page)
{
    const TextLayer printed = surface.takePrintedLines();
    return writePage(surface, page, printed);
}

Status PageStore::replacePage(Surface& surface, int page)
{
    return change(page, [&] {
        const Status written = WritePageImage(surface, path(page));
        return written ? WritePageLayer(path(page, File::Words), {}) : written;
    });
}

Status PageStore::writeFile(int page, File file, const QByteArray& bytes)
{
    return change(page, [&] { return WriteFileAtomically(path(page, file), bytes); });
}

Status PageStore::makePristine(int page)
{
    return change(page, [&] {
        // Each step is tried: the first failure is what the caller hears.
        Status failure = CopyFileOver(path(page), path(page, File::Pristine));
        for (File words : {File::Words, File::PristineWords}) {
            const Status cleared = WritePageLayer(path(page, words), {});
            if (failure && !cleared)
                failure = cleared;
        }
        return failure;
    });
}

Status PageStore::restorePage(int page)
{
    return change(page, [&] {
        const Status copied = CopyFileOver(path(page, File::Pristine), path(page));
        return copied ? CopyPageLayer(path(page, File::PristineWords), path(page, File::Words)) : copied;
    });
}

Status PageStore::clearWords(int page)
{
    return change(page, [&] { return WritePageLayer(path(page, File::Words), {}); });
}

Status PageStore::insertPage(int page, int lastPage)
{
    Status failure = Status::Ok();
    const auto keep = [&failure](const Status& s) {
        if (failure && !s)
            failure = s;
    };
    for (int i = lastPage; i >= page; --i) {
        change(i, [&] {
            if (holdsPicture(i))
                keep(CopyFileOver(path(i), folder_ + QStringLiteral("guodu.jpg")));
            if (i > 0) {
                keep(CopyFileOver(path(i - 1), path(i)));
                keep(CopyPageLayer(path(i - 1, File::Words), path(i, File::Words)));
            }
            return Status::Ok();
        });
    }
    emit pagesChanged();
    return failure;
}

bool PageStore::putBack(int page, File file, const std::function<bool(const QString& path)>& place)
{
    bool placed = false;
    change(page, [&] {
        placed = place(path(page, file));
        return Status::Ok();
    });
    return placed;
}

void PageStore::announceAllPages()
{
    emit pagesChanged();
}
