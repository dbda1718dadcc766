#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What a PDF says about itself, for the document information and its XMP metadata alike.
struct PdfDocumentFacts {
    QString title;
    QString language;
    QDateTime made;
};

// "Folvenn" and its version: the creator and producer of the document.
QString PdfProducerName();

// The XMP packet of the document's metadata stream: title, language, format, producer, creator
// tool and dates, saying what the document information says.
QByteArray XmpMetadata(const PdfDocumentFacts& facts);
