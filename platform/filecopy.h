#pragma once

#include <QString>

#include "platform/status.h"

// Replaces the file at to with a copy of from. The target is replaced in one step, so it is
// either the old file or the whole copy; a source that cannot be read leaves it untouched.
Status CopyFileOver(const QString& from, const QString& to);
