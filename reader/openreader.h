#pragma once

#include <QString>
#include <QStringList>

#include "platform/status.h"

// The ways into the page-flip reader Form3.

// Tells the window owner how to make the reader Form3 and the help window Form8.
void RegisterReaderWindows();

// The start window's "看书" after its dialog: bookPath becomes the open book, its pages go
// into its work folder, the reader owns the program (with the hidden window Form1 watching
// for the session's end) and shows. Ok when the reader shows and
// the start window may close. A path not ending in ".gc" (a cancelled dialog) fails without a
// message; a book that cannot be read fails with one and leaves no book open.
Status ReadBookFromStartWindow(const QString& bookPath);

// The editor's "预览": shows the reader beside the editor on the open book, without blocking;
// the reader loads afresh unless it is open already.
void PreviewOpenBook();

// The book the reader program opens: the path on its command line, else the ".gc" file in
// programFolder (the first in name order when there are several); empty when there is none.
QString ReaderBookPath(const QStringList& arguments, const QString& programFolder);

// The reader program's start: the hidden window Form1 (which ends the program cleanly when
// the session ends), then the reader, owning the program, on bookPath. The reader shows
// even when the book cannot be read, so another one can be opened; the status says why.
Status StartStandaloneReader(const QString& bookPath);
