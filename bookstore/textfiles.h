#pragma once

#include <QString>
#include <QStringView>

#include "platform/status.h"

// Text files of the program: imported texts, the line editor's temporary files and edit files.

// The whole file as text (see DecodeText). A file that cannot be opened or read gives
// an empty text; the callers treat that as "nothing to import".
QString FileContent(const QString& Filename);

// The longest beginning of InTXT that fits in OutLen bytes, counting each character
// with its GBK width. A negative OutLen gives an empty text.
QString GetTXT(QStringView InTXT, int OutLen);

// Creates or replaces the file with the text in the legacy code page (see EncodeText).
// The file is replaced in one step, so a failed write leaves the old one.
Status WriteTextFile(const QString& path, const QString& text);
