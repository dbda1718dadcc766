#pragma once

#include <QString>

// The line editor's import of a text file's content: every field (see FieldReader) is a
// paragraph, cut into lines of at most BytesPerLine GBK bytes by WrapParagraph, each line
// followed by CR LF. Unlike the text panel's import the result keeps its first indent.
QString ImportLines(const QString& fileText, int BytesPerLine);
