#pragma once

#include <QWidget>

class QLabel;
class Surface;

// The hidden window that holds the page canvases and the page-number label; never shown.
// It is unloaded when the program receives SIGTERM or SIGHUP or the desktop session ends.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // A page-sized canvas in pixels whose drawing persists.
    Surface& PageCanvas() { return *PageCanvas_; }
    // A 4000 × 5200-twip picture box's inside, in twips; its drawing is not persistent at first.
    Surface& Picture6() { return *Picture6_; }
    // Mirrors the editor's current page for the other windows.
    QLabel& Label12() { return *Label12_; }

    // Deletes the open book's work folder and ends the program at once, without saving.
    void Form_Unload();

private:
    Surface* PageCanvas_;
    Surface* Picture6_;
    QLabel* Label12_;
};
