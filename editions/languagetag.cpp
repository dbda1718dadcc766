/*
 * Accepts one to eight letters, then any number of hyphenated parts made of one to eight letters
 * or digits.
 */
#include "editions/languagetag.h"

#include <QCoreApplication>
#include <QRegularExpression>

Status CheckLanguageTag(const QString& language)
{
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z]{1,8}(-[A-Za-z0-9]{1,8})*$"));
    if (tag.match(language).hasMatch())
        return Status::Ok();
    return Status::Error(QCoreApplication::translate("Editions", "“%1”不是语言代码（例如 zh-CN、en）。").arg(language));
}
