#include "editions/pdfwords.h"

#include <QPointF>

#include "editions/pdftextfont.h"
#include "editions/pdfwriter.h"

namespace {

QByteArray hexCodes(const QList<PdfTextFont::Glyph>& glyphs, qsizetype from, qsizetype to)
{
    QByteArray codes;
    codes.reserve(4 * (to - from) + 8);
    codes += '<';
    for (qsizetype n = from; n < to; ++n)
        AppendHexCode(codes, glyphs[n].code);
    return codes + "> Tj\n";
}

// Writes runs of glyphs, saying only what changed since the run before: the text state stays
// the same from line to line of a page, and a line under the last moves by the same step, so
// the operators repeat and compress to little.
class RunWriter {
public:
    // A run whose origin (the baseline's start) is at, size the font size (the glyphs' height,
    // kAscent + kDescent of it) and scale the advance's stretch in percent; turned runs go
    // down the page, their glyphs' tops to the right.
    void write(QPointF at, double size, double scale, bool turned, const QByteArray& codes)
    {
        // A line across moves from the last one's start (or, the first, from the origin); after a
        // turned run the text matrix is set afresh.
        if (turned || turned_)
            operators_ += turned ? "0 -1 1 0 " + PdfNumber(at.x()) + ' ' + PdfNumber(at.y()) + " Tm "
                                 : "1 0 0 1 " + PdfNumber(at.x()) + ' ' + PdfNumber(at.y()) + " Tm ";
        else
            operators_ += PdfNumber(at.x() - at_.x()) + ' ' + PdfNumber(at.y() - at_.y()) + " Td ";
        if (size != size_)
            operators_ += QByteArray(kPdfWordsFont) + ' ' + PdfNumber(size) + " Tf ";
        if (scale != scale_)
            operators_ += PdfNumber(scale) + " Tz ";
        operators_ += codes;
        at_ = at;
        size_ = size;
        scale_ = scale;
        turned_ = turned;
    }
    // The runs as a text object, or nothing for none.
    QByteArray textObject() const { return operators_.size() > kStart.size() ? operators_ + "ET" : QByteArray(); }

private:
    // Render mode 3: neither filled nor stroked, yet there to find and select.
    static constexpr QByteArrayView kStart = "BT 3 Tr\n";

    QByteArray operators_ = kStart.toByteArray();
    QPointF at_;
    double size_ = 0;
    double scale_ = 100;
    bool turned_ = false;
};

// One run over the box (y upwards: top() is its lower edge), its advances stretched to the
// box's width.
void acrossLine(const QList<PdfTextFont::Glyph>& glyphs, QRectF box, RunWriter& runs)
{
    int advances = 0;
    for (const PdfTextFont::Glyph& glyph : glyphs)
        advances += glyph.advance;
    const double size = box.height();
    runs.write({box.left(), box.top() + PdfTextFont::kDescent * size}, size,
               100 * box.width() * 1000 / (advances * size), false, hexCodes(glyphs, 0, glyphs.size()));
}

// Each character in a cell of its own, the cells stacked from the box's top (bottom() with y
// upwards), the glyphs turned so that their advance runs down the cells and their height
// across the box: one run for each stretch of glyphs as wide as each other.
void downLine(const QList<PdfTextFont::Glyph>& glyphs, QRectF box, RunWriter& runs)
{
    const double cell = box.height() / glyphs.size();
    const double size = box.width();
    for (qsizetype start = 0, end = 0; start < glyphs.size(); start = end) {
        end = start + 1;
        while (end < glyphs.size() && glyphs[end].advance == glyphs[start].advance)
            ++end;
        runs.write({box.left() + PdfTextFont::kDescent * size, box.bottom() - start * cell}, size,
                   100 * cell * 1000 / (glyphs[start].advance * size), true, hexCodes(glyphs, start, end));
    }
}

} // namespace

QByteArray PdfWordsOperators(const TextLayer& layer, int pageHeight, PdfTextFont& font)
{
    RunWriter runs;
    for (const PrintedLine& line : layer) {
        QList<PdfTextFont::Glyph> glyphs;
        glyphs.reserve(line.text.size());
        for (char32_t character : line.text.toUcs4())
            glyphs.append(font.glyph(character));
        if (glyphs.isEmpty())
            continue;
        const QRectF box(line.box.x(), pageHeight - line.box.y() - line.box.height(), line.box.width(),
                         line.box.height());
        if (line.direction == PrintedLine::Direction::Down)
            downLine(glyphs, box, runs);
        else
            acrossLine(glyphs, box, runs);
    }
    return runs.textObject();
}
