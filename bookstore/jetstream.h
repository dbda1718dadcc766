#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// What the old-book reading process (folvenn-oldbook) writes to its output: the old book as
// records of a kind byte, a 32-bit little-endian length and that many bytes. First either
// Failed (why JetBook::open refused the file, UTF-8) or LastPage (ys1, 16 bits), EditLock
// (UTF-8) and Movie; then a Page or an Unreadable (no bytes) for each row of tupian in stored
// order, and End.
enum class JetRecord : char {
    Failed = 'F',
    LastPage = 'Y',
    EditLock = 'L',
    Movie = 'M',
    Page = 'P',
    Unreadable = 'U',
    End = 'E',
};

// The reading process's work: the old book at path written to out as records. False when out
// cannot take them (the reader went away); a file JetBook refuses is a Failed record and true.
bool WriteJetBookRecords(const QString& path, QIODevice& out);

// Takes the first record off the front of buffered; false while buffered holds no whole one.
bool TakeJetRecord(QByteArray& buffered, JetRecord& kind, QByteArray& bytes);
