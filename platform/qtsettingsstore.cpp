/*
 * Reads and writes settings through a fresh QSettings on each call, under a fixed organisation
 * name and the caller's application name.
 */
#include "platform/qtsettingsstore.h"

#include <QSettings>

namespace {
// Section and key join into one QSettings group path, for example "Window" and "Left" give
// "Window/Left".
QString settingKey(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

QVariant QtSettingsStore::value(const QString& application, const QString& section,
                                const QString& key, const QVariant& defaultValue) const
{
    QSettings settings(QStringLiteral("Folvenn"), application);
    return settings.value(settingKey(section, key), defaultValue);
}

void QtSettingsStore::setValue(const QString& application, const QString& section,
                               const QString& key, const QVariant& value)
{
    QSettings settings(QStringLiteral("Folvenn"), application);
    settings.setValue(settingKey(section, key), value);
}
