#pragma once

#include "platform/settingsstore.h"

// Settings through QSettings: one native settings file per application name.
class QtSettingsStore : public SettingsStore {
public:
    QVariant value(const QString& application, const QString& section, const QString& key,
                   const QVariant& defaultValue) const override;
    void setValue(const QString& application, const QString& section, const QString& key,
                  const QVariant& value) override;
};
