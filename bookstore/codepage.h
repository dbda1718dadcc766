#pragma once

#include <QByteArray>
#include <QString>

// Text files are plain text in the legacy Chinese code page (GBK). Files written as
// UTF-8 elsewhere are recognised and read as such.

// Bytes of a text file as text: UTF-8 when they are valid UTF-8 or start with its
// byte-order mark (which is dropped), otherwise the legacy code page. Bytes that
// cannot be read become U+FFFD.
QString DecodeText(const QByteArray& bytes);

// Text as bytes of the legacy code page: the GBK bytes for every GBK character, and
// GB18030 codes for the others. The few characters without a code become "?".
QByteArray EncodeText(const QString& text);

// Bytes a character takes in GBK, the width line cutting counts with:
// 1 for ASCII, 2 for everything else.
int GbkByteWidth(char32_t codePoint);
