#pragma once

#include <QString>
#include <QStringList>

// The languages the program speaks: Chinese, its own, and English.
enum class Language { Chinese, English };

// The language for a user whose languages are these, most wanted first (as
// QLocale::system().uiLanguages() gives them from LANGUAGE, LC_ALL, LC_MESSAGES and LANG): the
// first Chinese or English one decides; other languages alone get English; no language at all
// (the C locale) gets Chinese.
Language LanguageFor(const QStringList& userLanguages);

// The program's English texts, built beside it (share/folvenn/translations); empty when missing.
QString EnglishTranslationFile();

// Makes Chinese, the language of the program, the language of Qt's own texts (file dialogs,
// message box buttons, text box menus) and the program's locale (sizes, dates and numbers),
// whatever the desktop's language. Call once after the application object exists.
void InstallChineseLocale();

// Speaks the user's language: English (the program's English texts, Qt's own texts and an
// English locale) when LanguageFor chooses it and the English texts are there, else Chinese as
// InstallChineseLocale. Call once after the application object exists; returns the language.
Language InstallUserLanguage();
