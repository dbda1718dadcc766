/*
 * Hands out two-byte codes to characters as words meet them, and writes the composite font those
 * codes index. That font is a Type0 font over a CIDFontType2 whose codes all map to one empty
 * TrueType glyph. Its widths come from GbkByteWidth, and a ToUnicode CMap turns codes back into
 * characters. glyph() grows codes_ and characters_ together, and write() builds every map from
 * characters_, so write() must follow the last glyph() call for the maps to cover every code
 * handed out.
 */
#include "editions/pdftextfont.h"

#include <QChar>

#include "bookstore/codepage.h"
#include "editions/emptytruetype.h"
#include "editions/pdfflate.h"
#include "editions/pdfwriter.h"

namespace {

constexpr char kFontName[] = "/FolvennWords";
// A full-width advance in thousandths of the font size; it is also /DW, the width of any code not
// listed in /W.
constexpr int kWideAdvance = 1000;
// A ToUnicode map's sections hold at most 100 ranges each.
constexpr qsizetype kRangesPerSection = 100;

} // namespace

PdfTextFont::Glyph PdfTextFont::glyph(char32_t character)
{
    const auto found = codes_.constFind(character);
    if (found != codes_.cend())
        return {*found, advance(character)};
    // Codes must fit a quint16 and code 0 is kept. Once 65,535 characters hold codes 1 to 65535, a
    // new character gets code 0 and a full advance, and it is not recorded.
    if (characters_.size() >= 0xFFFF)
        return {0, kWideAdvance};
    characters_.append(character);
    // The new code is the list's size after the append: the first character gets 1, and
    // characters_[code - 1] holds it.
    const quint16 code = quint16(characters_.size());
    codes_.insert(character, code);
    return {code, advance(character)};
}

int PdfTextFont::advance(char32_t character)
{
    // Half of kWideAdvance for each byte GbkByteWidth reports: a width of 1 gives 500, and 2 gives
    // 1000.
    return kWideAdvance / 2 * GbkByteWidth(character);
}

void PdfTextFont::write(PdfWriter& pdf, PdfFlater& flater, int number) const
{
    // All five numbers are reserved before anything is written, because the Type0 font and its
    // descendant refer to objects written after them.
    const int descendant = pdf.reserve();
    const int descriptor = pdf.reserve();
    const int program = pdf.reserve();
    const int glyphs = pdf.reserve();
    const int unicode = pdf.reserve();
    pdf.writeObject(number, QByteArray("<< /Type /Font /Subtype /Type0 /BaseFont ") + kFontName +
                                " /Encoding /Identity-H /DescendantFonts [" + PdfReference(descendant) +
                                "] /ToUnicode " + PdfReference(unicode) + " >>");
    pdf.writeObject(descendant, QByteArray("<< /Type /Font /Subtype /CIDFontType2 /BaseFont ") + kFontName +
                                    " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                    " /FontDescriptor " + PdfReference(descriptor) + " /DW " +
                                    QByteArray::number(kWideAdvance) + " /W [" + narrowWidths() + "] /CIDToGIDMap " +
                                    PdfReference(glyphs) + " >>");
    // kAscent 0.8 and kDescent 0.2 become 800 and -200, so the bounding box is [0 -200 1000 800].
    const QByteArray ascent = QByteArray::number(qRound(kAscent * 1000));
    const QByteArray descent = QByteArray::number(-qRound(kDescent * 1000));
    pdf.writeObject(descriptor, QByteArray("<< /Type /FontDescriptor /FontName ") + kFontName +
                                    " /Flags 4 /FontBBox [0 " + descent + ' ' + QByteArray::number(kWideAdvance) +
                                    ' ' + ascent + "] /ItalicAngle 0 /Ascent " + ascent + " /Descent " + descent +
                                    " /CapHeight " + ascent + " /StemV 0 /FontFile2 " + PdfReference(program) +
                                    " >>");
    const QByteArray font = EmptyTrueTypeFont();
    // The program is written unfiltered, so /Length1, its uncompressed size, equals the stream's
    // /Length.
    pdf.writeStream(program, "/Length1 " + QByteArray::number(font.size()), font);
    pdf.writeStream(glyphs, "/Filter /FlateDecode", flater.compress(glyphMap()));
    pdf.writeStream(unicode, "/Filter /FlateDecode", flater.compress(unicodeMap()));
}

// The codes whose glyphs are half an em wide, in runs "first last 500"; the others take /DW.
QByteArray PdfTextFont::narrowWidths() const
{
    // Groups consecutive codes of equal advance and lists only the runs that differ from
    // kWideAdvance. For example, advances 500, 500, 1000, 500 for codes 1 to 4 give "1 2 500 4 4
    // 500". With no narrow runs the result is empty and /W is [].
    QByteArray widths;
    for (qsizetype n = 0; n < characters_.size();) {
        const int width = advance(characters_[n]);
        qsizetype end = n + 1;
        while (end < characters_.size() && advance(characters_[end]) == width)
            ++end;
        if (width != kWideAdvance)
            widths += QByteArray::number(n + 1) + ' ' + QByteArray::number(end) + ' ' + QByteArray::number(width) + ' ';
        n = end;
    }
    // Drops the trailing space left by the last run; on an empty array this changes nothing.
    widths.chop(1);
    return widths;
}

// Every code shows glyph 1, which draws nothing; code 0 keeps .notdef.
QByteArray PdfTextFont::glyphMap() const
{
    // Two big-endian bytes per code, from 0 to the last code, all zero at first. Setting the low
    // byte of each code from 1 makes, say, code 5 the bytes 10 and 11, 00 01: glyph 1.
    QByteArray map(2 * (characters_.size() + 1), '\0');
    for (qsizetype code = 1; code <= characters_.size(); ++code)
        map[2 * code + 1] = 1;
    return map;
}

// Each run of codes that share their first byte as one range, with the characters in an
// array: a range may not cross such a boundary.
QByteArray PdfTextFont::unicodeMap() const
{
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    QList<QByteArray> ranges;
    // Ranges follow the first byte: first goes 1, 256, 512, and last stops at the next multiple of
    // 256 minus one, or at the last code. With 300 codes this gives 1-255 and 256-300. With no
    // codes there are no ranges and no bfrange section.
    for (qsizetype first = 1; first <= characters_.size(); first = (first / 256 + 1) * 256) {
        const qsizetype last = std::min(characters_.size(), (first / 256 + 1) * 256 - 1);
        QByteArray range = "<";
        // The last code never exceeds 65,535, because glyph() stops adding characters there, so
        // the cast keeps it whole.
        AppendHexCode(range, quint16(first));
        range += "> <";
        AppendHexCode(range, quint16(last));
        range += "> [";
        for (qsizetype code = first; code <= last; ++code) {
            // UTF-16BE: a character past the BMP as its surrogate pair.
            const char32_t character = characters_[code - 1];
            range += '<';
            // U+20000, for example, becomes <d840dc00>.
            if (QChar::requiresSurrogates(character)) {
                AppendHexCode(range, QChar::highSurrogate(character));
                AppendHexCode(range, QChar::lowSurrogate(character));
            } else {
                AppendHexCode(range, quint16(character));
            }
            range += '>';
        }
        ranges.append(range + "]\n");
    }
    // The ranges are split into sections of at most kRangesPerSection each: 250 ranges would give
    // sections of 100, 100 and 50.
    for (qsizetype first = 0; first < ranges.size(); first += kRangesPerSection) {
        const qsizetype count = std::min(kRangesPerSection, ranges.size() - first);
        map += QByteArray::number(count) + " beginbfrange\n";
        for (qsizetype n = first; n < first + count; ++n)
            map += ranges[n];
        map += "endbfrange\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}
