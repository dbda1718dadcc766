#include "platform/systemerror.h"

#include <cerrno>
#include <cstring>

QString SystemErrorText(int errorNumber)
{
    if (errorNumber == ENOSPC || errorNumber == EDQUOT)
        return QStringLiteral("磁盘已满");
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}
