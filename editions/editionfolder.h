#pragma once

#include <QByteArray>
#include <QString>

#include "platform/status.h"

// A folder written whole or not at all: its files go into a hidden folder beside the target,
// which takes the target's name only once everything is written. Gone unfinished (a failure,
// a full disk), it leaves nothing behind and the target as it was.
class EditionFolder {
public:
    EditionFolder() = default;
    ~EditionFolder();
    EditionFolder(const EditionFolder&) = delete;
    EditionFolder& operator=(const EditionFolder&) = delete;

    // Starts a folder for target, in a folder that must be there. A target that is there already
    // is refused, unless replacing is allowed: then it is replaced when the new folder is finished.
    // Messages name target and the files in it, never the hidden folder.
    Status begin(const QString& target, bool replace);
    // Writes bytes as the file at relative path in the new folder, making its folders.
    Status write(const QString& relative, const QByteArray& bytes);
    // Copies a file into the new folder.
    Status copy(const QString& from, const QString& relative);
    // The hidden folder the files go into, until finished; empty before begin.
    QString path() const { return building_; }
    // The new folder takes the target's name.
    Status finish();

private:
    QString target_;
    QString building_; // empty when there is nothing to clean up
};
