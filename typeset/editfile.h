#pragma once

#include <QString>

#include "platform/status.h"

// The line editor's edit files (".bj") keep its text to be opened again later: the text
// without its outer spaces, then one CR LF. Opening one reads it back as it is, so every
// save and open adds a line end.
Status WriteEditFile(const QString& path, const QString& text);
