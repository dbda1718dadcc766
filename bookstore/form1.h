#pragma once

#include <QWidget>

#include "platform/pagecanvases.h"

class QLabel;

// The hidden window that holds the page canvases and the page-number label; never shown.
// It is unloaded when the program receives SIGTERM or SIGHUP or the desktop session ends.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // A page-sized canvas in pixels whose drawing persists.
    Surface& PageCanvas() { return canvases_.page(); }
    // A 4000 × 5200-twip picture box's inside, in twips; its drawing is not persistent at first.
    Surface& Picture6() { return canvases_.fitting(); }
    PageCanvases& canvases() { return canvases_; }
    // Mirrors the editor's current page for the other windows.
    QLabel& Label12() { return *Label12_; }

    // Deletes the open book's work folder and ends the program at once, without saving.
    void Form_Unload();

private:
    PageCanvases canvases_;
    QLabel* Label12_;
};
