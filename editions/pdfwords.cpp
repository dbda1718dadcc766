#include "editions/pdfwords.h"

#include "editions/pdftextfont.h"
#include "editions/pdfwriter.h"

namespace {

QByteArray matrix(double a, double b, double c, double d, double e, double f)
{
    return PdfNumber(a) + ' ' + PdfNumber(b) + ' ' + PdfNumber(c) + ' ' + PdfNumber(d) + ' ' + PdfNumber(e) + ' ' +
           PdfNumber(f) + " Tm ";
}

QByteArray hexCode(quint16 code)
{
    return QByteArray::number(code, 16).rightJustified(4, '0');
}

// With a font size of 1, a glyph spans kDescent below the baseline to kAscent above it: the
// text matrix stretches that to the box's height and the run's advances to its width.
QByteArray acrossLine(const QList<PdfTextFont::Glyph>& glyphs, QRectF box)
{
    int advances = 0;
    QByteArray codes;
    for (const PdfTextFont::Glyph& glyph : glyphs) {
        advances += glyph.advance;
        codes += hexCode(glyph.code);
    }
    return matrix(box.width() * 1000 / advances, 0, 0, box.height(), box.left(),
                  box.top() + PdfTextFont::kDescent * box.height()) +
           '<' + codes + "> Tj\n";
}

// Each character in a cell of its own, the cells stacked from the box's top (box.bottom() with
// y upwards); turned so that the glyph's advance runs down the cell and its height across the box.
QByteArray downLine(const QList<PdfTextFont::Glyph>& glyphs, QRectF box)
{
    const double cell = box.height() / glyphs.size();
    QByteArray operators;
    for (qsizetype n = 0; n < glyphs.size(); ++n)
        operators += matrix(0, -cell * 1000 / glyphs[n].advance, box.width(), 0,
                            box.left() + PdfTextFont::kDescent * box.width(), box.bottom() - n * cell) +
                     '<' + hexCode(glyphs[n].code) + "> Tj\n";
    return operators;
}

} // namespace

QByteArray PdfWordsOperators(const TextLayer& layer, int pageHeight, PdfTextFont& font)
{
    if (layer.isEmpty())
        return {};
    // Render mode 3: neither filled nor stroked, yet there to find and select.
    QByteArray operators = QByteArray("BT 3 Tr ") + kPdfWordsFont + " 1 Tf\n";
    for (const PrintedLine& line : layer) {
        QList<PdfTextFont::Glyph> glyphs;
        for (char32_t character : line.text.toUcs4())
            glyphs.append(font.glyph(character));
        if (glyphs.isEmpty())
            continue;
        // The box with y upwards: top() is its lower edge.
        const QRectF box(line.box.x(), pageHeight - line.box.y() - line.box.height(), line.box.width(),
                         line.box.height());
        operators += line.direction == PrintedLine::Direction::Down ? downLine(glyphs, box) : acrossLine(glyphs, box);
    }
    return operators + "ET";
}
