#pragma once

#include <QStringList>
#include <QTextStream>

// "publish BOOK DIR --name NAME [--lock|--unlock]": what the editor's "出版新书" does with a saved
// book: DIR/NAME.gc, a copy of BOOK, and the reader program beside it, then the edit lock
// ("1111" with --lock, "9999" with --unlock, else empty) stored in BOOK. A book locked against
// editing is refused as opening it for editing is. Returns the exit code.
int PublishCommand(const QStringList& args, QTextStream& out, QTextStream& err);
