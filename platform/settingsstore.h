#pragma once

#include <QString>
#include <QVariant>

// The per-user settings store: values by application, section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QVariant value(const QString& application, const QString& section, const QString& key,
                           const QVariant& defaultValue) const = 0;
    virtual void setValue(const QString& application, const QString& section, const QString& key,
                          const QVariant& value) = 0;
};
