#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <sys/types.h>

// Keeps earlier versions of the work folder's page files for undo, in a folder of its own.
// Every page file is replaced whole through a rename, never written in place, so a file's
// inode names its content: a version is kept as a hard link to that inode, which costs no
// copying and keeps the inode from being reused. Where the file system has no hard links the
// version is copied instead.
class PageFileStore {
public:
    // A kept version; 0 stands for "no file".
    using Version = int;

    // Starts empty; the folder is made when the first version is kept and removed with the store.
    explicit PageFileStore(QString folder);
    ~PageFileStore();
    PageFileStore(const PageFileStore&) = delete;
    PageFileStore& operator=(const PageFileStore&) = delete;

    // The version the file at path holds now, kept from now on; 0 when there is no file.
    // A version that cannot be kept (the store's folder cannot be written) gets a number below
    // 0 that no other version has, so it still differs from every other, but cannot be restored.
    Version keep(const QString& path);
    // Puts version back at path, replacing the file there in one step (0 removes it).
    bool restore(Version version, const QString& path);
    // The version's size in bytes.
    qint64 size(Version version) const;
    // The version is no longer needed: its link or copy is removed.
    void drop(Version version);

private:
    // What tells one content of a file from another: with hard links the inode alone, as the
    // store holds every inode it knows; copies also need the size and the modification time.
    struct Identity {
        ino_t inode = 0;
        off_t size = 0;
        qint64 modified = 0;
        bool operator==(const Identity&) const = default;
    };
    friend size_t qHash(const Identity& id, size_t seed) { return qHashMulti(seed, id.inode, id.size, id.modified); }
    struct Kept {
        QString file;
        qint64 size = 0;
    };

    // The identity of the file at path, nothing when there is none.
    static std::optional<Identity> identityOf(const QString& path);
    QString keptFile(Version version) const;

    QString folder_;
    bool folderMade_ = false;
    Version next_ = 1;
    QHash<Identity, Version> versions_;
    QHash<Version, Kept> kept_;
};
