#pragma once

#include <QString>

// The per-user program folder: $FOLVENN_HOME when set, else ~/.local/share/folvenn.
// It holds the editable template book "mhdzs" and the reader's own work folder.
// Created when missing. No trailing slash.
QString ProgramFolder();

// ProgramFolder() + "/mhdzs".
QString TemplateBookPath();
