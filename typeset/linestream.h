#pragma once

#include <QString>
#include <QStringList>

// The text being typeset, served one line at a time as a line reader serves a text file:
// the text without its trailing spaces and with CR LF added, a line ending at CR LF or at a
// lone CR. A text ending in a line end therefore has one more, empty, line. Leading spaces
// stay: they are the first paragraph's indent.
// Kept in memory: a copy of the stream is a bookmark of its reading position.
class LineStream {
public:
    void open(const QString& text);
    void close();
    // True when closed as well: a closed stream has no line to give.
    bool atEnd() const { return next_ >= lines_.size(); }
    // The next line, without its line end; an empty text at the end.
    QString readLine();

private:
    QStringList lines_;
    qsizetype next_ = 0;
};
