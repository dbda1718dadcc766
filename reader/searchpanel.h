#pragma once

#include <QFutureWatcher>
#include <QWidget>
#include <optional>

#include "bookstore/textsearch.h"
#include "platform/status.h"

class QLabel;
class QLineEdit;
class QListView;
class SearchHitModel;

// The words read for a search, on a thread of their own.
struct LoadedWords {
    Status status = Status::Ok();
    BookText text;
};

// A strip under the pages for searching the words printed on them: a box, what was found and
// what cannot be, and a list of the lines found. Enter and F3 go to the next line found,
// Shift+F3 to the one before, a click to the one clicked; Escape closes the strip. The book's
// words are read once, off the screen's thread, the first time they are needed.
class SearchPanel : public QWidget {
    Q_OBJECT

public:
    explicit SearchPanel(QWidget* parent = nullptr);

    // Searches the pages 0 … lastPage shown from folder from now on, their words read as
    // ReadShownWords does; what was found in the book before goes.
    void showBook(const QString& folder, const QString& bookPath, int lastPage);
    // Makes the box ready for typing and starts reading the words.
    void start();
    // Lists the lines holding every word typed (SearchWords) and goes to the first; once the
    // words are read when they are still on their way.
    void search(const QString& typed);
    // The next or previous line found, round from the last to the first; what was typed since
    // the last search is searched first.
    void goToNextHit();
    void goToPreviousHit();

signals:
    // Go to page and outline the line's box there, in the page's own pixels.
    void hitChosen(int page, const QRect& box);
    // The line outlined is no longer one found.
    void outlineDropped();
    // Escape: done searching.
    void closeAsked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void step(int by);
    void goToHit(int row);
    void loadWords();
    void takeWords();
    void showStatus();

    QLineEdit* box_;
    QLabel* status_;
    QListView* list_;
    SearchHitModel* hits_;

    QString folder_;
    QString bookPath_;
    int lastPage_ = -1;
    std::optional<BookText> words_;
    QFutureWatcher<LoadedWords> loading_;
    QString loadFailure_;
    QString searched_;  // the words of the last search, as typed; empty for none
    bool searchWhenLoaded_ = false;
    int current_ = -1;  // the row gone to last
};
