#pragma once

// Puts Qt's own texts (file dialogs, message box buttons, text box menus) into Chinese, the
// language of the program, whatever the desktop's language. Without Qt's translation files
// they stay in English. Call once after the application object exists.
void InstallQtChineseTranslations();
