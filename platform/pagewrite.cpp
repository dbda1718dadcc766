#include "platform/pagewrite.h"

#include "platform/atomicfile.h"
#include "platform/imagefiles.h"
#include "platform/surface.h"

Status WritePageImage(Surface& surface, const QString& path, const JpegEncoder& encoder)
{
    // The composed page becomes the Picture in memory; the file is written once.
    surface.setPicture(surface.Image());
    const QImage& page = surface.Picture();
    QByteArray jpeg;
    int errorStatus = 0;
    if (encoder.encode(page, 80, jpeg, errorStatus))
        return WriteScratchFileAtomically(path, jpeg);
    const Status bitmap = SavePicture(page, path);
    return bitmap.ok() ? JpegEncodeFailure(errorStatus) : bitmap;
}
