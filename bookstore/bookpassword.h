#pragma once

#include <QString>

// The key of every book file, from the settings store (application "Folvenn", section "Book",
// key "Password"); books made by the template share it. Never logged or shown.
QString BookPassword();

// The value the setting takes when it was never set: the key of the books already out there.
QString DefaultBookPassword();
