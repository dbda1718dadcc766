#pragma once

#include <QByteArray>
#include <QString>

#include "platform/status.h"

// Replaces the file at path with bytes through a temporary file in the same folder,
// so a crash or a full disk leaves either the old file or the new one, never half of one.
Status WriteFileAtomically(const QString& path, const QByteArray& bytes);
