#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What an old Windows book file holds: a Jet 4 (Access 2000) database with the tables tupian
// (tp: one page a row), yeshu (ys1), bianji (the edit lock), cheng (the reader program) and
// swf (the movie).
struct JetBookContent {
    QList<QByteArray> pages;
    int lastPage = -1;  // ys1; -1 stores pages.size() - 1
    QString editLock;
    QByteArray program;
    QByteArray movie;
    // Kept in the header, masked as Jet 4 keeps it; readers need not know it.
    QString password;
    // Non-zero: every page but the header is RC4-encoded with this key and its page number.
    quint32 encodingKey = 0;
    // Long values up to this size sit in their row; larger ones go to long-value pages, on
    // one page when they fit and in a chain of pages when they do not.
    int inlineLimit = 64;
    // Damage. Every long value's header claims 0x3fffffff bytes, whatever it holds.
    bool hugeLengths = false;
    // The last link of every chain of long-value pages leads back to its first: the chain never
    // ends.
    bool loopingChains = false;
    // Bytes of a value each link of a chain holds; 0: as many as fit on a page.
    int chainLinkBytes = 0;
};

// The file's bytes: header page, catalog (MSysObjects), one table definition page per table,
// each table's data pages and then the long-value pages its values need.
QByteArray JetBookBytes(const JetBookContent& content);

// JetBookBytes written to path; false when the file cannot be written.
bool WriteJetBook(const QString& path, const JetBookContent& content);
