/*
 * Keeps earlier contents of page files as numbered versions in a folder of their own. keep looks
 * up a file's inode, size and modification time in versions_, so unchanged content gets back the
 * number it already has; new content is linked or copied in under the next number. restore places
 * a kept file under a temporary name and renames it over the page file, so the page file is
 * replaced in one step. drop removes a version's file and forgets every identity that led to it.
 */
#include "editor/pagefilestore.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Removes the folder and what it holds; a link in its place is removed as a link.
void removeFolder(const QString& folder)
{
    if (QFileInfo(folder).isSymLink())
        QFile::remove(folder);
    else
        QDir(folder).removeRecursively();
}

// Links from as to, or copies it where links cannot be made; false when neither works.
bool placeFile(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    ::unlink(target.constData());
    // The target was unlinked first because link() will not replace a name that already exists.
    if (::link(source.constData(), target.constData()) == 0)
        return true;
    // ENOENT means the source is gone, so copying would fail as well; any other failure, such as a
    // file system without hard links, falls back to a copy.
    return errno != ENOENT && QFile::copy(from, to);
}

} // namespace

std::optional<PageFileStore::Identity> PageFileStore::identityOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    // The modification time is counted in nanoseconds: 3 s and 250 ns give 3000000250.
    return Identity{st.st_ino, st.st_size, qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

PageFileStore::PageFileStore(QString folder) : folder_(std::move(folder))
{
    // Whatever a session that ended without tidying up left there is nobody's.
    removeFolder(folder_);
}

PageFileStore::~PageFileStore()
{
    if (folderMade_)
        removeFolder(folder_);
}

QString PageFileStore::keptFile(Version version) const
{
    return folder_ + QLatin1Char('/') + QString::number(version);
}

PageFileStore::Version PageFileStore::keep(const QString& path)
{
    const std::optional<Identity> identity = identityOf(path);
    if (!identity)
        return 0;
    // An identity already seen returns its number, so keeping an unchanged file again adds nothing
    // to the folder.
    if (const auto found = versions_.constFind(*identity); found != versions_.cend())
        return *found;
    if (!folderMade_)
        folderMade_ = QDir().mkpath(folder_);
    const Version version = next_++;
    const QString file = keptFile(version);
    // next_ has already moved on, so the failed number stays unique: if version 4 cannot be
    // placed, keep returns -4 and the next version is 5.
    if (!placeFile(path, file))
        return -version;
    kept_.insert(version, {file, qint64(identity->size)});
    versions_.insert(*identity, version);
    return version;
}

bool PageFileStore::restore(Version version, const QString& path)
{
    if (version == 0)
        return !QFile::exists(path) || QFile::remove(path);
    if (version < 0)
        return false;
    const auto kept = kept_.constFind(version);
    if (kept == kept_.cend())
        return false;
    const QString temporary = folder_ + QStringLiteral("/restoring");
    if (!placeFile(kept->file, temporary))
        return false;
    // rename over an existing path replaces it whole; on failure the temporary file is removed so
    // the next restore starts clean.
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    // A copy is a new inode holding the same version.
    if (const std::optional<Identity> identity = identityOf(path))
        versions_.insert(*identity, version);
    return true;
}

qint64 PageFileStore::size(Version version) const
{
    // An unknown version reads as a default Kept, size 0.
    return kept_.value(version).size;
}

void PageFileStore::drop(Version version)
{
    const auto kept = kept_.constFind(version);
    if (kept == kept_.cend())
        return;
    QFile::remove(kept->file);
    kept_.erase(kept);
    // restore can map several identities to one version, so every entry holding it is removed.
    versions_.removeIf([version](const auto& entry) { return entry.value() == version; });
}
