#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

class PdfFlater;
class PdfWriter;

// The font a PDF's invisible words are written in: a composite font (Identity-H, two-byte
// codes) over a TrueType font of our own whose glyphs draw nothing, with a ToUnicode map that
// gives each code its character, so that viewers find, select and copy the words. Codes are
// handed out per document, one for each distinct character in the order they are first met.
class PdfTextFont {
public:
    // How far a glyph reaches above and below the baseline, in parts of the font size.
    static constexpr double kAscent = 0.8;
    static constexpr double kDescent = 0.2;

    struct Glyph {
        quint16 code;
        int advance; // how far the glyph moves on, in thousandths of the font size
    };
    // The code character is written with and its glyph's advance: half an em for ASCII, an em
    // for the rest, as the line cutting counts characters. Past 65,535 distinct characters,
    // code 0, which stands for no character.
    Glyph glyph(char32_t character);

    // Writes the font as object number (reserved before), with the objects it refers to.
    void write(PdfWriter& pdf, PdfFlater& flater, int number) const;

private:
    static int advance(char32_t character);
    QByteArray narrowWidths() const;
    QByteArray glyphMap() const;
    QByteArray unicodeMap() const;

    QHash<char32_t, quint16> codes_;
    QList<char32_t> characters_; // the character of code n at n - 1
};
