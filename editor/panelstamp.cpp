/*
 * Prints panel text onto a page surface and writes the page to its file. StampOrigin turns a panel
 * position in twips into a page position one em higher, and each stamping function first sets the
 * surface's position, font and colour through begin.
 */
#include "editor/panelstamp.h"

#include "bookstore/booksession.h"
#include "platform/imagefiles.h"
#include "platform/pagesize.h"
#include "platform/surface.h"
#include "widgets/controlplacement.h"
#include "platform/colourvalue.h"

namespace {

// The point size of the empty text drawn between stamped lines.
constexpr double kGapPoints = 8;

void begin(Surface& page, QPoint origin, const StampFont& font)
{
    page.setPersistent(true);
    page.setTextPosition(TwipsToPixelPoint(origin));
    page.setFontPointSize(font.size);
    page.setFontFamily(font.name);
    page.setPenColour(ColourValueToQColor(font.color));
}

bool isLineBreak(char32_t c)
{
    return c == U'\n' || c == U'\r' || c == U'\u2028' || c == U'\u2029';
}

} // namespace

QPoint StampOrigin(StampKind kind, QPoint panel, qint16 printFontSize)
{
    // 20 twips per point: a 12-point print font gives 240.
    const qint16 em = qint16(20 * printFontSize);
    const QPoint onPage = panel - QPoint(kPageLeftTwips, kPageTopTwips);
    // Horizontal text starts 10 twips to the left, every other kind 10 to the right.
    return {onPage.x() + (kind == StampKind::Horizontal ? -10 : 10), onPage.y() - em};
}

void StampLines(Surface& page, QPoint origin, const StampFont& font, const QStringList& lines)
{
    begin(page, origin, font);
    for (const QString& line : lines) {
        // Each line starts again at the origin's x.
        page.setTextX(TwipsToPixelLength(origin.x()));
        page.setFontPointSize(font.size);
        page.drawText(line);
        // The empty text at kGapPoints comes between lines, so the font size is set back before
        // each line.
        page.setFontPointSize(kGapPoints);
        page.drawText(QString());
    }
}

void StampHorizontal(Surface& page, QPoint origin, const StampFont& font, const QString& text)
{
    begin(page, origin, font);
    page.drawText(text);
}

void StampVertical(Surface& page, QPoint origin, const StampFont& font, const QString& text)
{
    begin(page, origin, font);
    page.setPrintDirection(PrintedLine::Direction::Down);
    // toUcs4 makes a surrogate pair a single character, so it is printed whole.
    for (const char32_t c : text.toUcs4()) {
        page.setTextX(TwipsToPixelLength(origin.x()));
        page.drawText(isLineBreak(c) ? QString() : QString::fromUcs4(&c, 1));
    }
    page.setPrintDirection(PrintedLine::Direction::Across);
}

Status WriteStampedPage(Surface& page, const BookSession& book)
{
    PageStore& pages = book.pages();
    const Status written = pages.writePrintedPage(page, book.currentPage());
    // The editor shows a page again when its file changes; a failed write changed nothing.
    QImage picture;
    // The picture is read back from the file only when the write fails, so the surface matches the
    // unchanged file; if that read also fails, the surface is left as it is.
    if (!written && pages.readPicture(book.currentPage(), picture))
        page.setBackgroundPicture(picture);
    return written;
}
