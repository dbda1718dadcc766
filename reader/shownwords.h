#pragma once

#include <QString>

#include "bookstore/textsearch.h"
#include "platform/status.h"

// Reads the words printed on pages 0 … lastPage of the book the reader shows from folder
// (given with its trailing "/"): from the book file at bookPath when the pages come from it,
// else from the layer files beside the folder's pages, as a book open in the editor keeps
// its words before they are saved. A layer file that cannot be read leaves its page without
// words.
Status ReadShownWords(const QString& folder, const QString& bookPath, int lastPage, BookText& text);
