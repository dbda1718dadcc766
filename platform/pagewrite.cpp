#include "platform/pagewrite.h"

#include "platform/atomicfile.h"
#include "platform/imagefiles.h"
#include "platform/surface.h"

Status WritePageImage(Surface& surface, const QString& path, const JpegEncoder& encoder)
{
    // The composed page becomes the background picture in memory; the file is written once.
    surface.setBackgroundPicture(surface.image());
    const QImage& page = surface.backgroundPicture();
    QByteArray jpeg;
    int errorStatus = 0;
    if (encoder.encode(page, 80, jpeg, errorStatus))
        return WriteScratchFileAtomically(path, jpeg);
    const Status bitmap = SavePicture(page, path);
    return bitmap.ok() ? JpegEncodeFailure(errorStatus) : bitmap;
}
