#pragma once

#include <QByteArray>
#include <QString>

#include "platform/status.h"

// Replaces the file at path with bytes through a temporary file in the same folder,
// so a crash or a full disk leaves either the old file or the new one, never half of one.
Status WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The same for files that live only while a book is open, such as the pages in its work
// folder: ext4 is not made to write them to disk at once, as it does for a file renamed over
// another, since they are deleted long before that would help, and a file that is not there
// yet is written in place.
Status WriteScratchFileAtomically(const QString& path, const QByteArray& bytes);

// Makes a rename or removal in the folder holding path survive a power cut: the folder's
// entries are written to disk. False when the folder cannot be synced.
bool SyncFolderOf(const QString& path);
