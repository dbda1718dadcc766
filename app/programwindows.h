#pragma once

#include <QPointer>
#include <memory>

#include "bookstore/booksession.h"
#include "colour/colourchoice.h"
#include "platform/pagecanvases.h"
#include "widgets/appwindows.h"

class FreeTextWindow;
class HelpWindow;
class LineEditorWindow;
class PageEditorWindow;
class PaletteColourPicker;
class SessionEndWatcher;
class StartWindow;
class TextColourPicker;

// The one place that knows every window of the program. It owns what the windows share (the
// book session, the colour choice, the page canvases), makes each window on first use and
// hands the features the windows they may open.
class ProgramWindows : public AppWindows {
public:
    ProgramWindows();
    ~ProgramWindows() override;

    BookSession& session() { return session_; }
    ColourChoice& colours() { return colours_; }
    PageCanvases& canvases() { return canvases_; }
    StartWindow& startWindow();
    // The windows made so far; null until first use and after they close themselves.
    PageEditorWindow* pageEditor() const;
    LineEditorWindow* lineEditor() const;
    FreeTextWindow* freeTextPrinter() const;
    TextColourPicker* textColourPicker() const;
    PaletteColourPicker* paletteColourPicker() const;
    HelpWindow* helpWindow() const;

    void showPageEditor(const QPoint* at = nullptr) override;
    QWidget* pageEditorIfOpen() override;
    void showPrintedPage(int page) override;
    void pagesEdited() override;
    void openLineEditor() override;
    void openFreeTextPrinter(const QPoint& at) override;
    void openTextColourPicker(bool afresh) override;
    void openPaletteColourPicker() override;
    void previewBook() override;
    void showHelp(QWidget* asking) override;

private:
    PageEditorWindow& pageEditorWindow();
    // From the first window that holds pages on: the end of the desktop session ends the
    // program, removing the work folder unless the editor has unsaved changes in it.
    void watchSessionEnd();
    // "看书" from the start window.
    Status readBook(const QString& bookPath);

    BookSession session_;
    ColourChoice colours_;
    PageCanvases canvases_;
    std::unique_ptr<SessionEndWatcher> sessionEnd_;
    QPointer<StartWindow> start_;
    QPointer<PageEditorWindow> editor_;
    QPointer<LineEditorWindow> lineEditor_;
    QPointer<FreeTextWindow> freeText_;
    QPointer<TextColourPicker> textPicker_;
    QPointer<PaletteColourPicker> palettePicker_;
    QPointer<HelpWindow> help_;
};
