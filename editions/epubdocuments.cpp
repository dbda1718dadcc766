/*
 * Builds the text documents of a fixed-layout EPUB: the container pointer, a style sheet, one
 * XHTML document per page, the navigation document and the package document. Each page document
 * lays the page's JPEG under its invisible words, which are absolutely placed paragraphs sized in
 * pixels. Entry names come from EpubPageDocumentName and EpubPagePictureName under OEBPS/ and are
 * made relative by relativeToPackage, so the page documents, the navigation and the manifest all
 * point at the same entries. The book's title, language, identifier and author, and each line's
 * words, go through xmlText before they enter markup.
 */
#include "editions/epubdocuments.h"

#include <cmath>

#include "bookstore/pagenumbers.h"

namespace {

// Text for XML: escaped, and without the characters XML 1.0 cannot hold.
QString xmlText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    // Works on whole code points, so a character beyond U+FFFF is tested as one value, not as two
    // halves.
    for (const char32_t c : text.toUcs4()) {
        // These are the ranges of XML 1.0's Char production; control characters such as U+0001,
        // and U+FFFE, are dropped.
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (allowed)
            kept += QString::fromUcs4(&c, 1);
    }
    // Escaping comes after filtering: "a<b" followed by U+0001 becomes "a&lt;b".
    return kept.toHtmlEscaped();
}

QString relativeToPackage(const QString& name)
{
    // Strips the 6-character prefix: "OEBPS/page-00003.xhtml" becomes "page-00003.xhtml", which
    // resolves from content.opf and from the other documents in OEBPS.
    return name.mid(QStringLiteral("OEBPS/").size());
}

// A printed book's page sides: the cover alone on the right, then each spread's first page on
// the left; mirrored when the book is read from the right.
QString spreadSide(const EpubBook& book, int page)
{
    // Page 0 is even as well, so every even page counts as right. rightToLeft flips the answer:
    // left to right gives 0 right, 1 left, 2 right, and right to left gives the reverse.
    const bool right = page == 0 || page % 2 == 0;
    return right != book.rightToLeft ? QStringLiteral("page-spread-right") : QStringLiteral("page-spread-left");
}

// Whole pixels as they are, others to a hundredth: "40px", "13.33px".
QString pixels(double value)
{
    // 'g' with 10 digits drops trailing zeros: 13.333 rounds to 13.33, and 40.0 prints as 40.
    return QString::number(std::round(value * 100) / 100, 'g', 10) + QStringLiteral("px");
}

QString lineElement(const PrintedLine& line)
{
    // A downward line gets the extra class down, which the style sheet sets to vertical writing.
    const bool down = line.direction == PrintedLine::Direction::Down;
    // Points become CSS pixels at 96 per 72, so a line of 12 points gets font-size 16px.
    return QStringLiteral("<p class=\"%1\" style=\"left:%2;top:%3;width:%4;height:%5;font-size:%6\">%7</p>\n")
        .arg(down ? QStringLiteral("line down") : QStringLiteral("line"), pixels(line.box.x()), pixels(line.box.y()),
             pixels(line.box.width()), pixels(line.box.height()), pixels(line.points * 96 / 72), xmlText(line.text));
}

QString documentHead(const EpubBook& book, const QString& title)
{
    // Escaped once and used for both xml:lang and lang.
    const QString language = xmlText(book.language);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
                          "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
                          "xml:lang=\"%1\" lang=\"%1\">\n<head>\n<meta charset=\"UTF-8\"/>\n<title>%2</title>\n")
        .arg(language, xmlText(title));
}

} // namespace

QString EpubPageDocumentName(int page)
{
    // Padded to five digits, page 7 giving "OEBPS/page-00007.xhtml", so names sort in page order
    // up to page 99999.
    return QStringLiteral("OEBPS/page-%1.xhtml").arg(page, 5, 10, QLatin1Char('0'));
}

QString EpubPagePictureName(int page)
{
    return QStringLiteral("OEBPS/images/page-%1.jpg").arg(page, 5, 10, QLatin1Char('0'));
}

QByteArray EpubContainer()
{
    // Points readers at OEBPS/content.opf, the name the package document must be stored under.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
           "<rootfiles>\n"
           "<rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>\n"
           "</rootfiles>\n"
           "</container>\n";
}

QByteArray EpubStyleSheet()
{
    // The words lie over the picture where they were printed: invisible, but there to be
    // found, selected and read aloud.
    return "html, body { margin: 0; padding: 0; }\n"
           ".page { position: relative; overflow: hidden; }\n"
           // A press on the picture starts a selection of the words, not a drag of the picture.
           ".page img { position: absolute; left: 0; top: 0; width: 100%; height: 100%; pointer-events: none; }\n"
           ".line { position: absolute; margin: 0; padding: 0; line-height: 1; white-space: pre;"
           " color: transparent; }\n"
           ".down { writing-mode: vertical-rl; }\n";
}

QByteArray EpubPageDocument(const EpubBook& book, const EpubPage& page)
{
    // The cover is titled by the book, and other pages by PageTitle.
    const QString title = page.page == 0 ? book.title : PageTitle(page.page);
    // The words speak for a page that has them; a page without words is named.
    const QString alt = page.page == 0 ? book.title : (page.words.isEmpty() ? PageTitle(page.page) : QString());
    QString document = documentHead(book, title);
    // The viewport and the page div both take the page's size, and the picture stretches to fill
    // the div, so the pixel boxes of the lines are measured against the picture's own size.
    document += QStringLiteral("<meta name=\"viewport\" content=\"width=%1, height=%2\"/>\n"
                               "<link rel=\"stylesheet\" type=\"text/css\" href=\"book.css\"/>\n"
                               "</head>\n<body>\n<div class=\"page\" style=\"width:%1px;height:%2px\">\n"
                               "<img src=\"%3\" alt=\"%4\"/>\n")
                    .arg(page.size.width())
                    .arg(page.size.height())
                    .arg(relativeToPackage(EpubPagePictureName(page.page)), xmlText(alt));
    for (const PrintedLine& line : page.words)
        document += lineElement(line);
    document += QStringLiteral("</div>\n</body>\n</html>\n");
    return document.toUtf8();
}

QByteArray EpubNavigation(const EpubBook& book)
{
    QString contents, pageList;
    // Every page from the cover (0) to lastPage is listed twice: by PageTitle in the table of
    // contents and by PageName in the page list.
    for (int page = 0; page <= book.lastPage; ++page) {
        const QString href = relativeToPackage(EpubPageDocumentName(page));
        contents += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n").arg(href, PageTitle(page));
        pageList += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n").arg(href, PageName(page));
    }
    QString landmarks = QStringLiteral("<li><a epub:type=\"cover\" href=\"%1\">封面</a></li>\n")
                            .arg(relativeToPackage(EpubPageDocumentName(0)));
    // A book that is only a cover gets no body-matter landmark, since it has no page 1.
    if (book.lastPage > 0) {
        landmarks += QStringLiteral("<li><a epub:type=\"bodymatter\" href=\"%1\">正文</a></li>\n")
                         .arg(relativeToPackage(EpubPageDocumentName(1)));
    }
    QString document = documentHead(book, book.title);
    // Only the table of contents is shown; the page list and the landmarks carry hidden.
    document += QStringLiteral("</head>\n<body>\n"
                               "<nav epub:type=\"toc\" role=\"doc-toc\" id=\"toc\">\n<h1>目录</h1>\n<ol>\n%1</ol>\n</nav>\n"
                               "<nav epub:type=\"page-list\" role=\"doc-pagelist\" id=\"page-list\" hidden=\"hidden\">\n<h1>页码</h1>\n<ol>\n%2</ol>\n</nav>\n"
                               "<nav epub:type=\"landmarks\" id=\"landmarks\" hidden=\"hidden\">\n<h1>导航</h1>\n<ol>\n%3</ol>\n</nav>\n"
                               "</body>\n</html>\n")
                    .arg(contents, pageList, landmarks);
    return document.toUtf8();
}

QByteArray EpubPackage(const EpubBook& book)
{
    // The cover, page 0, is named by the title, so only lastPage other pages need words: lastPage
    // 10 with 10 worded pages counts as all.
    const bool allHaveWords = book.pagesWithWords >= book.lastPage; // the cover is named by the title
    QString metadata = QStringLiteral("<dc:identifier id=\"book-id\">%1</dc:identifier>\n"
                                      "<dc:title>%2</dc:title>\n<dc:language>%3</dc:language>\n")
                           .arg(xmlText(book.identifier), xmlText(book.title), xmlText(book.language));
    if (!book.author.isEmpty())
        metadata += QStringLiteral("<dc:creator>%1</dc:creator>\n").arg(xmlText(book.author));
    // The time is converted to UTC before it is formatted with a trailing Z.
    metadata += QStringLiteral("<meta property=\"dcterms:modified\">%1</meta>\n")
                    .arg(book.modified.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
    metadata += QStringLiteral("<meta property=\"rendition:layout\">pre-paginated</meta>\n"
                               "<meta property=\"rendition:spread\">auto</meta>\n"
                               "<meta property=\"schema:accessMode\">visual</meta>\n");
    // Textual becomes an access mode once any page has words, but a sufficient one only when all
    // of them do.
    if (book.pagesWithWords > 0)
        metadata += QStringLiteral("<meta property=\"schema:accessMode\">textual</meta>\n");
    metadata += QStringLiteral("<meta property=\"schema:accessModeSufficient\">visual</meta>\n");
    if (allHaveWords)
        metadata += QStringLiteral("<meta property=\"schema:accessModeSufficient\">textual</meta>\n");
    metadata += QStringLiteral("<meta property=\"schema:accessibilityFeature\">readingOrder</meta>\n"
                               "<meta property=\"schema:accessibilityFeature\">tableOfContents</meta>\n"
                               "<meta property=\"schema:accessibilityFeature\">pageNavigation</meta>\n"
                               "<meta property=\"schema:accessibilityHazard\">none</meta>\n");
    QString summary;
    // There are three summaries: no page with words, every page with words, or counts, where
    // lastPage 10 with 4 worded pages fills in 4 and 6.
    if (book.pagesWithWords == 0) {
        summary = QStringLiteral("这是一本图画书，每一页都是图片，页面上没有可以朗读或搜索的文字。");
    } else if (allHaveWords) {
        summary = QStringLiteral("这是一本图画书，每一页都是图片；页面上印的文字也以文本的形式放在图片上，可以朗读、搜索和复制。");
    } else {
        summary = QStringLiteral("这是一本图画书，每一页都是图片；%1 页上印的文字也以文本的形式放在图片上，可以朗读、搜索和复制，"
                                 "其余 %2 页只有图片。")
                      .arg(book.pagesWithWords)
                      .arg(book.lastPage - book.pagesWithWords);
    }
    metadata += QStringLiteral("<meta property=\"schema:accessibilitySummary\">%1</meta>\n").arg(summary);

    QString manifest = QStringLiteral("<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n"
                                      "<item id=\"css\" href=\"book.css\" media-type=\"text/css\"/>\n");
    QString spine;
    // Each page adds its document and its picture under the same number, and only page 0's picture
    // is marked as the cover image. The spine lists the documents in page order, each with its
    // spread side.
    for (int page = 0; page <= book.lastPage; ++page) {
        manifest += QStringLiteral("<item id=\"page-%1\" href=\"%2\" media-type=\"application/xhtml+xml\"/>\n"
                                   "<item id=\"picture-%1\" href=\"%3\" media-type=\"image/jpeg\"%4/>\n")
                        .arg(page)
                        .arg(relativeToPackage(EpubPageDocumentName(page)), relativeToPackage(EpubPagePictureName(page)),
                             page == 0 ? QStringLiteral(" properties=\"cover-image\"") : QString());
        spine += QStringLiteral("<itemref idref=\"page-%1\" properties=\"%2\"/>\n").arg(page).arg(spreadSide(book, page));
    }
    // Only a right-to-left book states a progression direction.
    const QString direction = book.rightToLeft ? QStringLiteral(" page-progression-direction=\"rtl\"") : QString();
    const QString document =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"book-id\" "
                       "xml:lang=\"%1\">\n"
                       "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n%2</metadata>\n"
                       "<manifest>\n%3</manifest>\n"
                       "<spine%4>\n%5</spine>\n"
                       "</package>\n")
            .arg(xmlText(book.language), metadata, manifest, direction, spine);
    return document.toUtf8();
}
