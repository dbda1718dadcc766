#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// Shared by the PDF edition's tests: pictures for pages, and what poppler's and qpdf's tools
// say about a PDF.

QByteArray encoded(const QImage& image, const char* format);
QImage filled(QSize size, const QColor& colour, QImage::Format format = QImage::Format_RGB32);

// What a poppler or qpdf tool prints; a failed run fails the test.
QString tool(const QString& program, const QStringList& args);

// The page boxes pdfinfo reports, "W x H" in points.
QStringList pageSizes(const QString& pdf);

// The document's objects as text, streams uncompressed.
QString pdfObjects(const QString& pdf);
