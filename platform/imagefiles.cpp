/*
 * Loads, decodes and saves pictures through Qt's image reader and writer, turning each failure
 * into a translated Status. Reading lets the bytes decide the format and can scale vector pictures
 * to a requested size. Saving builds the whole file in memory, then replaces the target in one
 * step through WriteFileAtomically.
 */
#include "platform/imagefiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include "platform/atomicfile.h"

namespace {

// Reads one picture, its format told by its bytes; name is what a failure calls it.
Status readPicture(QImageReader& reader, const QString& name, QImage& picture, QSize vectorSize)
{
    // Going by content lets a misnamed file still read, and makes format() below report what the
    // bytes are.
    reader.setDecideFormatFromContent(true);
    // Only SVG-type formats are scaled: raster pictures ignore vectorSize, and an empty size keeps
    // the picture's own size.
    if (!vectorSize.isEmpty() && reader.format().startsWith("svg"))
        reader.setScaledSize(vectorSize);
    if (!reader.read(&picture))
        return Status::Error(QCoreApplication::translate("Platform", "不能读取图像：%1（%2）").arg(name, reader.errorString()));
    return Status::Ok();
}

} // namespace

Status LoadPicture(const QString& path, QImage& picture, QSize vectorSize)
{
    // picture is emptied first so a failure never leaves an older image in it. An empty path means
    // no picture and is not an error.
    picture = QImage();
    if (path.isEmpty())
        return Status::Ok();
    // Checked before reading so a missing file gets its own message rather than the reader's.
    if (!QFileInfo(path).isFile())
        return Status::Error(QCoreApplication::translate("Platform", "找不到文件：%1").arg(path));
    QImageReader reader(path);
    return readPicture(reader, path, picture, vectorSize);
}

Status DecodePicture(const QByteArray& bytes, const QString& name, QImage& picture)
{
    picture = QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    return readPicture(reader, name, picture, {});
}

Status SavePicture(const QImage& image, const QString& path)
{
    // Qt writes indexed images as 8-bit bitmaps; the file must be 24-bit.
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(rgb))
        return Status::Error(QCoreApplication::translate("Platform", "不能保存图像：%1（%2）").arg(path, writer.errorString()));
    return WriteFileAtomically(path, bytes);
}

Status SaveJpeg(const QImage& image, const QString& path, int quality, const JpegEncoder& encoder)
{
    QByteArray bytes;
    int errorStatus = 0;
    // The encoder reports a status number on failure, and the message shows it as is.
    if (!encoder.encode(image, quality, bytes, errorStatus))
        return JpegEncodeFailure(errorStatus);
    return WriteFileAtomically(path, bytes);
}

Status JpegEncodeFailure(int errorStatus)
{
    return Status::Error(QCoreApplication::translate("Platform", "不能保存这个图像：") + QString::number(errorStatus));
}

bool IsPicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    // canRead only asks whether a handler recognises the bytes, without decoding the image.
    return QImageReader(&buffer).canRead();
}
