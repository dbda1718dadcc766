#pragma once

#include <QString>

#include "platform/status.h"

// A document's language as editions write it: a language tag (zh-CN, en), plain ASCII, so it
// goes into a file as it is. Anything else gets a message saying so.
Status CheckLanguageTag(const QString& language);
