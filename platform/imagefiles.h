#pragma once

#include <QImage>
#include <QString>

#include "platform/jpegencoder.h"
#include "platform/status.h"

// Reads a picture, recognising the format from the file's bytes rather than its name.
// An empty path gives the empty picture. A drawing without pixels of its own (SVG) is
// rendered at vectorSize when one is given, so that it stays sharp at the size it is used.
Status LoadPicture(const QString& path, QImage& picture, QSize vectorSize = {});
// The same for a picture held in memory; name is what a failure calls it.
Status DecodePicture(const QByteArray& bytes, const QString& name, QImage& picture);

// Whether bytes hold a picture of a format Qt reads, by their content.
bool IsPicture(const QByteArray& bytes);

// Replaces the file at path with a 24-bit Windows bitmap of image, whatever the extension.
Status SavePicture(const QImage& image, const QString& path);

// Replaces the file at path with a JPEG of image at the given quality (0 to 100).
Status SaveJpeg(const QImage& image, const QString& path, int quality,
                const JpegEncoder& encoder = defaultJpegEncoder());

// What SaveJpeg and the page write report when the encoder fails with errorStatus.
Status JpegEncodeFailure(int errorStatus);
