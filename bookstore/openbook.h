#pragma once

#include <QString>
#include <memory>

#include "bookstore/bookfile.h"

// The program-wide state of the open book, one set per running program; every window
// reads it directly.
struct OpenBook {
    QString BookPath;            // the open book file
    QString BookDir;             // its folder, without a trailing "/"
    QString WorkDir;             // BookDir + "/dzs/", where the pages live while the book is open
    std::unique_ptr<BookFile> BookDb;  // connection to BookPath, replaced by every ConnecTion()
    qint16 LastPage = 0;         // index of the last page: the book has LastPage + 1 pages
    int CurrentPage = 0;         // the page the editor shows
    int EditorReady = 0;         // 1 once the editor has filled its page list
    int ReaderStandalone = 0;    // 1 when the reader window owns the program
    qint32 TextColor = 0;        // colour of printed text
    qint32 PaletteColor = qint32(0x80000009);  // palette and drawing colour: caption text

    // BookPath = bookPath; BookDir = its folder; WorkDir = BookDir + "/dzs/".
    void setBookPath(const QString& bookPath);
    // WorkDir + "ye<n>.jpg" and WorkDir + "ye<n>W.jpg".
    QString pagePath(int page) const;
    QString pristinePath(int page) const;
};

// The open book.
OpenBook& Book();

// Connects BookDb to BookPath with the book password, replacing the previous connection.
// On failure BookDb is empty and the status says why.
Status ConnecTion();
