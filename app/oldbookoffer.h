#pragma once

#include <QString>
#include <optional>

#include "app/startcommands.h"

// What the converted book is opened for: editing refuses a book locked against it ("1111")
// before offering anything, reading converts it all the same.
enum class OldBookUse { Editing, Reading };

// A free name for the converted book beside the old one: "NAME 新.gc", else "NAME 新2.gc", …
QString ConvertedBookPath(const QString& oldBookPath);

// When bookPath is a book file of the old Windows program, asks "这是旧版书本文件，要转换成新的
// 书本文件吗？" ("转换" / "取消"). Converted, bookPath names the new book beside the old one and
// what the conversion found damaged is shown; the caller goes on with it, as with a book of
// ours (nullopt). Otherwise the outcome to end the command with: a cancel does nothing and
// writes nothing, a refusal or a failure says why.
std::optional<StartOutcome> OfferOldBookConversion(QString& bookPath, OldBookUse use);
