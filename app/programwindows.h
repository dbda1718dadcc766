#pragma once

#include "platform/appwindows.h"

// The program's windows as the features see them: each made on first use.
class ProgramWindows : public AppWindows {
public:
    void showPageEditor(const QPoint* at = nullptr) override;
    QWidget* pageEditorIfOpen() override;
    void showPrintedPage(int page) override;
    void openLineEditor() override;
    void openFreeTextPrinter(const QPoint& at) override;
    void openTextColourPicker(bool afresh) override;
    void openPaletteColourPicker() override;
    void previewBook() override;
    void showHelp(QWidget* asking) override;
};
