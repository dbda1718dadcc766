#pragma once

#include <QStringList>
#include <QTextStream>

// "publish BOOK DIR --name NAME [--lock|--unlock]": what the editor's "出版新书" does with a saved
// book: DIR/NAME.gc, a copy of BOOK carrying the edit lock ("1111" with --lock, "9999" with
// --unlock, else empty), and the reader program beside it; BOOK keeps its own lock. A book
// locked against editing is refused as opening it for editing is. Returns the exit code.
int PublishCommand(const QStringList& args, QTextStream& out, QTextStream& err);
