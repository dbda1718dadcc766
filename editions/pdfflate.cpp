/*
 * Keeps one zlib deflate stream for the object's life and resets it on each call, so every result
 * is a complete, independent zlib stream. Content mode only switches the strategy to Z_FILTERED.
 */
#include "editions/pdfflate.h"

#include <zlib.h>

PdfFlater::PdfFlater() : stream_(std::make_unique<z_stream_s>())
{
    if (deflateInit(stream_.get(), Z_DEFAULT_COMPRESSION) != Z_OK)
        qFatal("zlib cannot start a compressor");
}

PdfFlater::~PdfFlater()
{
    deflateEnd(stream_.get());
}

QByteArray PdfFlater::deflate(const QByteArray& data, bool content)
{
    z_stream& z = *stream_;
    deflateReset(&z);
    deflateParams(&z, Z_DEFAULT_COMPRESSION, content ? Z_FILTERED : Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    // deflateBound leaves room for all of it: one call finishes the stream.
    if (::deflate(&z, Z_FINISH) != Z_STREAM_END)
        qFatal("zlib cannot compress");
    // deflateReset zeroed total_out, so it counts exactly this call's output.
    out.truncate(qsizetype(z.total_out));
    return out;
}
