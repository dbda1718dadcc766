#pragma once

#include <QByteArray>
#include <memory>

struct z_stream_s;

// Flate compression for a PDF's streams (/Filter /FlateDecode), one compressor kept for all of
// a document's: starting a new one costs more than compressing a page's words does.
class PdfFlater {
public:
    PdfFlater();
    ~PdfFlater();
    PdfFlater(const PdfFlater&) = delete;
    PdfFlater& operator=(const PdfFlater&) = delete;

    // As zlib compresses by default.
    QByteArray compress(const QByteArray& data) { return deflate(data, false); }
    // For a page's content: its operators and hex strings of codes compress better with fewer
    // and longer matches.
    QByteArray compressContent(const QByteArray& data) { return deflate(data, true); }

private:
    QByteArray deflate(const QByteArray& data, bool content);

    std::unique_ptr<z_stream_s> stream_;
};
