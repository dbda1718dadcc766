/*
 * Builds a searchable copy of a book's printed words. read walks the file's text layers and hands
 * each page to addPage. addPage appends each line's folded text to the single string folded_ and
 * records in lines_ where that line starts. find looks up the first word with indexOf, maps each
 * match to its line by binary search, and keeps the line when it holds every other word too.
 * lines_ is sorted by start, and by page and line, only because pages arrive in order; line() and
 * layer() rely on that.
 */
#include "bookstore/textsearch.h"

#include <QRegularExpression>
#include <algorithm>

#include "bookstore/bookfile.h"

QString FoldForSearch(const QString& text)
{
    // NFKC can change the length (the ligature "ﬁ" becomes "fi"), so positions in folded_ never
    // map back into the printed text. For that reason hits are whole lines.
    QString folded = text.normalized(QString::NormalizationForm_KC).toCaseFolded();
    // A line break separates lines in the index; inside a line it is a space.
    folded.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return folded;
}

QStringList SearchWords(const QString& typed)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // SkipEmptyParts means spaces alone give no words, and find then returns no hits.
    QStringList words = FoldForSearch(typed).split(spaces, Qt::SkipEmptyParts);
    // The longest word first: the fewest lines hold it.
    std::stable_sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return words;
}

Status BookText::read(const BookFile& book, qint16 lastPage, BookText& text)
{
    // Starting from an empty BookText means nothing from an earlier read remains.
    text = BookText();
    text.setLastPage(lastPage);
    return book.walkTextLayers([&](int page, const QByteArray& json) {
        if (page < 0 || page > lastPage)
            return Status::Ok();
        TextLayer layer;
        TextLayerFromJson(json, layer);
        text.addPage(page, layer);
        return Status::Ok();
    });
}

void BookText::addPage(int page, const TextLayer& layer)
{
    // An empty layer adds no lines and is not counted as a page with words.
    if (layer.isEmpty())
        return;
    ++pagesWithWords_;
    lastPage_ = std::max(lastPage_, page);
    for (qsizetype n = 0; n < layer.size(); ++n) {
        // start is folded_'s length before this line is appended, so starts only grow.
        lines_.append({folded_.size(), page, int(n), layer[n]});
        folded_ += FoldForSearch(layer[n].text);
        // The break keeps a match from spanning two lines; breaks inside a line were already
        // folded to spaces.
        folded_ += QLatin1Char('\n');
    }
}

qsizetype BookText::lineAt(qsizetype at) const
{
    const auto after = std::upper_bound(lines_.cbegin(), lines_.cend(), at,
                                        [](qsizetype position, const Line& line) { return position < line.start; });
    // upper_bound finds the first line starting after at, and the line before it holds at. With
    // starts 0, 6 and 11 and at 7, after is index 2, so the result is 1.
    return (after - lines_.cbegin()) - 1;
}

QList<TextHit> BookText::find(const QStringList& words) const
{
    QList<TextHit> hits;
    if (words.isEmpty())
        return hits;
    const QString& first = words.first();
    qsizetype at = folded_.indexOf(first);
    while (at >= 0) {
        const qsizetype n = lineAt(at);
        // A line runs up to the next line's start, its own break included; the last line runs to
        // folded_'s end.
        const qsizetype end = n + 1 < lines_.size() ? lines_[n + 1].start : folded_.size();
        const QStringView text = QStringView(folded_).mid(lines_[n].start, end - lines_[n].start);
        if (std::all_of(words.cbegin() + 1, words.cend(), [&](const QString& word) { return text.contains(word); }))
            hits.append({lines_[n].page, lines_[n].line});
        // The search resumes after this line, so a line holding the first word twice is reported
        // once.
        at = folded_.indexOf(first, end);
    }
    return hits;
}

const PrintedLine& BookText::line(const TextHit& hit) const
{
    // lines_ is in page and line order, so lower_bound lands on the hit's line.
    const auto found = std::lower_bound(lines_.cbegin(), lines_.cend(), hit, [](const Line& line, const TextHit& h) {
        return line.page < h.page || (line.page == h.page && line.line < h.line);
    });
    Q_ASSERT(found != lines_.cend());
    return found->printed;
}

TextLayer BookText::layer(int page) const
{
    TextLayer layer;
    auto it = std::lower_bound(lines_.cbegin(), lines_.cend(), page,
                               [](const Line& line, int p) { return line.page < p; });
    for (; it != lines_.cend() && it->page == page; ++it)
        layer.append(it->printed);
    return layer;
}

int BookText::pagesWithoutWords() const
{
    // With lastPage 9 and 7 pages holding words, the result is 10 − 7 = 3.
    return std::max(0, lastPage_ + 1 - pagesWithWords_);
}
