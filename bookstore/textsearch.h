#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/status.h"
#include "platform/textlayer.h"

class BookFile;

// Text as searching compares it: Latin letters in any case, and full-width and half-width
// forms of the same character, are one.
QString FoldForSearch(const QString& text);

// The words to look for in what the user typed: the parts between spaces, folded.
QStringList SearchWords(const QString& typed);

// A line of a page's text layer that holds every word looked for.
struct TextHit {
    int page = 0;
    int line = 0;  // in the page's layer
    bool operator==(const TextHit&) const = default;
};

// The words printed on every page of a book, made ready to search at once.
class BookText {
public:
    // Reads the layers of pages 0 … lastPage from the book file.
    static Status read(const BookFile& book, qint16 lastPage, BookText& text);

    // Pages must be added in order, each once.
    void addPage(int page, const TextLayer& layer);
    void setLastPage(int lastPage) { lastPage_ = lastPage; }

    // The lines holding all of words (SearchWords), in page and print order; none for no words.
    QList<TextHit> find(const QStringList& words) const;
    const PrintedLine& line(const TextHit& hit) const;
    // The page's layer; empty for a page without words.
    TextLayer layer(int page) const;
    // How many of pages 0 … lastPage have no words to search.
    int pagesWithoutWords() const;

private:
    struct Line {
        qsizetype start = 0;  // of its folded text in folded_
        int page = 0;
        int line = 0;
        PrintedLine printed;
    };
    // The line whose folded text holds position at in folded_.
    qsizetype lineAt(qsizetype at) const;

    QString folded_;  // every line folded, each followed by a line break
    QList<Line> lines_;
    int pagesWithWords_ = 0;
    int lastPage_ = -1;
};
