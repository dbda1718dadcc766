/*
 * Reads a stored slot colour from its decimal text, white when that fails to parse.
 */
#include "colour/slotvalue.h"

namespace {

constexpr qint32 white = 16777215;

} // namespace

qint32 SlotValueToColour(const QVariant& stored)
{
    bool ok = false;
    const qint32 value = stored.toString().toInt(&ok, 10);
    return ok ? value : white;
}
