/*
 * Maps both Song face names to two installed faces, tried in the order listed, through Qt's
 * process-wide substitution table.
 */
#include "platform/fontsubstitutions.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutions()
{
    const QStringList song = {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")};
    for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("SimSun")})
        QFont::insertSubstitutions(name, song);
}
