#pragma once

#include <QString>
#include <utility>

// Reads a text field by field, the way the BASIC statement `Input #` reads a sequential
// file into text variables:
// - Fields are separated by an ASCII comma or a line end: CR LF, a lone CR or a lone LF.
//   Other commas (such as the full-width "，") are ordinary characters.
// - Spaces and tabs before a field are skipped.
// - A field that starts with a double quote runs to the next double quote and comes back
//   without the quotes; commas and line ends inside it belong to it. Whatever follows the
//   closing quote up to the next separator is skipped. Without a closing quote the field
//   runs to the end of the text.
// - Any other field runs to the next separator and loses its trailing spaces and tabs;
//   a double quote inside it is an ordinary character.
// - Two separators in a row (",," or an empty line) enclose an empty field, but a line end
//   right after a comma, with at most spaces and tabs between, belongs to that comma.
// - The end of the text ends the last field; the reader is at its end once the text is used
//   up, so a text ending in a separator has no empty field after it.
class FieldReader {
public:
    explicit FieldReader(QString text) : text_(std::move(text)) {}

    bool atEnd() const { return at_ >= text_.size(); }
    // The next field and its separator; an empty text at the end.
    QString readField();

private:
    void skipSeparator();
    void skipLineEnd();
    qsizetype skipBlanks(qsizetype from) const;
    qsizetype findSeparator(qsizetype from) const;

    QString text_;
    qsizetype at_ = 0;
};
