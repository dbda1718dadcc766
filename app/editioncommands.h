#pragma once

#include <QStringList>
#include <QTextStream>

// "export-html BOOK DIR [--title T] [--rtl]": the book's web edition written into DIR, which
// must not exist yet. args exclude the program name. Returns the exit code.
int ExportHtmlCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// "export-pdf BOOK OUT.pdf [--paper page|A4|A5] [--margin MM] [--title T] [--lang L] [--rtl]
// [--linearize] [--force]": the book as one PDF, written as OUT.pdf whole or not at all; an
// existing OUT.pdf is replaced only with --force. Returns the exit code.
int ExportPdfCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// "export-epub BOOK OUT.epub [--title T] [--author A] [--language L] [--rtl]": the book as a
// fixed-layout EPUB 3, written as OUT.epub whole or not at all (an earlier OUT.epub stays as
// it was when the write fails). Without --rtl the book goes the way the reader last read it.
// Returns the exit code.
int ExportEpubCommand(const QStringList& args, QTextStream& out, QTextStream& err);
