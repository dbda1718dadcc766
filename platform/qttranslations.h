#pragma once

// Makes Chinese, the language of the program, the language of Qt's own texts (file dialogs,
// message box buttons, text box menus) and the program's locale (sizes, dates and numbers),
// whatever the desktop's language. Call once after the application object exists.
void InstallChineseLocale();
