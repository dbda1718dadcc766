#pragma once

#include <QString>

#include "platform/status.h"

// The template book that comes with the program, beside the executable (or in
// ../share/folvenn once installed). Empty when it cannot be found.
QString ShippedTemplatePath();

// Copies the shipped template into the program folder as "mhdzs" unless one is there already:
// the program folder's copy is the one "模版" edits and every new book starts from.
Status SeedTemplateBook();

// Makes a new book file from the template under the name the user typed, adding ".gc" when
// it is missing. Refuses a name that exists, with or without ".gc", with "有同名文件！".
Status CreateBookFromTemplate(const QString& typedName, QString& bookPath);
