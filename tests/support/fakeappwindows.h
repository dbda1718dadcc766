#pragma once

#include <QList>
#include <QPoint>
#include <QStringList>

#include "widgets/appwindows.h"

// Notes what a window asked of the program's other windows instead of opening them.
// pageEditor, when set, stands in for an open page editor.
class FakeAppWindows : public AppWindows {
public:
    QStringList asked;          // one entry per call, e.g. "openLineEditor"
    QList<int> printedPages;    // showPrintedPage's pages, in order
    QList<QPoint> places;       // where showPageEditor and openFreeTextPrinter were asked to show
    QWidget* pageEditor = nullptr;

    void showPageEditor(const QPoint* at = nullptr) override;
    QWidget* pageEditorIfOpen() override { return pageEditor; }
    void showPrintedPage(int page) override;
    void pagesEdited() override { asked << QStringLiteral("pagesEdited"); }
    void openLineEditor() override { asked << QStringLiteral("openLineEditor"); }
    void openFreeTextPrinter(const QPoint& at) override;
    void openTextColourPicker(bool afresh) override;
    void openPaletteColourPicker() override { asked << QStringLiteral("openPaletteColourPicker"); }
    void previewBook() override { asked << QStringLiteral("previewBook"); }
    void showHelp(QWidget*) override { asked << QStringLiteral("showHelp"); }
};
