#pragma once

#include <QString>

#include "platform/status.h"

// Replaces the file at to with a copy of from. The target is replaced in one step, so it is
// either the old file or the whole copy; a source that cannot be read leaves it untouched.
Status CopyFileOver(const QString& from, const QString& to);

// Makes a new file at to, where no file may be yet, a copy of from.
Status CopyToNewFile(const QString& from, const QString& to);

// The same as CopyFileOver for a copy the user keeps: once this returns, it survives a power cut.
Status CopyFileDurably(const QString& from, const QString& to);
