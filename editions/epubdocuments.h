#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>

#include "platform/textlayer.h"

// The text documents of a fixed-layout EPUB: one XHTML page for each book page, the
// navigation document, the package document, the style sheet and the container.

struct EpubBook {
    QString title;
    QString author;  // none when empty
    QString language = QStringLiteral("zh-CN");
    bool rightToLeft = false;
    QString identifier;  // "urn:uuid:…"
    QDateTime modified;
    int lastPage = 0;
    int pagesWithWords = 0;
};

struct EpubPage {
    int page = 0;
    QSize size;  // the picture's, in pixels
    TextLayer words;
};

// Where each part lives in the archive.
QString EpubPageDocumentName(int page);  // "OEBPS/page-00012.xhtml"
QString EpubPagePictureName(int page);   // "OEBPS/images/page-00012.jpg"

QByteArray EpubContainer();
QByteArray EpubStyleSheet();
// The page's picture with its words over it as transparent text at their boxes, in print
// order; the page's viewport is its picture's size.
QByteArray EpubPageDocument(const EpubBook& book, const EpubPage& page);
// The table of contents, the page list and the landmarks.
QByteArray EpubNavigation(const EpubBook& book);
QByteArray EpubPackage(const EpubBook& book);
