#pragma once

#include <QByteArray>
#include <QString>

// Files in folders anyone could have put something in (a book's work folder, a folder from a
// USB stick) are read only when they are what they look like: a regular file of this user.
enum class PlainFileRead {
    Done,
    Missing,
    NotPlain,  // a symbolic link, a pipe, a device, a folder, another user's, or over the limit
    Failed,    // could not be read; errno says why
};

// Reads the file at path into bytes without following a symbolic link or waiting on a pipe;
// a limit >= 0 refuses a longer file as NotPlain.
PlainFileRead ReadPlainFile(const QString& path, QByteArray& bytes, qint64 limit = -1);

// True when the entry at path itself (not what a link points to) is a folder or a regular
// file owned by this user.
bool IsOwnFileOrFolder(const QString& path);
