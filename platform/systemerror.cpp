/*
 * Turns an errno value into text for messages: full-disk and quota errors share one translated
 * sentence, and other values get strerror's text decoded from the local encoding.
 */
#include "platform/systemerror.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

QString SystemErrorText(int errorNumber)
{
    if (errorNumber == ENOSPC || errorNumber == EDQUOT)
        return QCoreApplication::translate("Platform", "磁盘已满");
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}
