// folvenn-oldbook OLD.gc: reads an old Windows book file for the program, which runs it with
// limits on its memory and time (JetBookProcess), and writes the book to its output as
// records (jetstream.h). Exits with 0 when every record is written.
#include <QFile>
#include <unistd.h>

#include "bookstore/jetstream.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    QFile out;
    if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    return WriteJetBookRecords(QFile::decodeName(argv[1]), out) ? 0 : 1;
}
