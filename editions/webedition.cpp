/*
 * Exports a book as a folder a browser can read. Each page's picture is written under pages/, and
 * a blank stands in for pages that are not pictures and for missing pages up to lastPage. Page
 * sizes and words go into book.js and into the filled index.html template, and the other asset
 * files are copied beside them. ExportWebEdition drives WebEditionWriter in a fixed order:
 * pictures, then text layers, then the page list, the filled template, the assets and finish(). A
 * failing Status skips each later step.
 */
#include "editions/webedition.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "bookstore/pagenumbers.h"
#include "editions/editionfolder.h"
#include "platform/textlayer.h"

namespace {

const QString kTemplate = QStringLiteral("index.html");
const QString kPageList = QStringLiteral("book.js");

QString pageFile(int page)
{
    // Page 7 becomes pages/7.jpg whatever the bytes' format. The same name is used in the folder,
    // in book.js and in plainPages.
    return QStringLiteral("pages/%1.jpg").arg(page);
}

// The picture's size from its header alone; invalid when the bytes are no picture.
QSize pictureSize(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // When canRead() fails the result is an invalid QSize, which addPage takes to mean the bytes
    // are no picture.
    return reader.canRead() ? reader.size() : QSize();
}

// Fills the template's {{NAME}}s in one pass: text put in never becomes a placeholder itself,
// whatever braces a title or a page's words hold.
QString fillTemplate(const QString& page, const QHash<QString, QString>& values)
{
    // Placeholder names are capitals and underscores. A {{NAME}} with no value is left in place,
    // because from does not move past it.
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{([A-Z_]+)\\}\\}"));
    QString filled;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(page)) {
        const auto value = values.constFind(match.captured(1));
        if (value == values.cend())
            continue;
        // Copies the template's text since the last filled placeholder, then the value. Matches
        // come only from the template, so inserted text is never searched.
        filled += QStringView(page).mid(from, match.capturedStart() - from);
        filled += *value;
        from = match.capturedEnd();
    }
    filled += QStringView(page).mid(from);
    return filled;
}

// A page's picture size, and its words, which stay empty until addWords fills them.
struct Page {
    int width;
    int height;
    TextLayer words;
};

class WebEditionWriter {
public:
    WebEditionWriter(EditionFolder& folder, ExtractReport& report) : folder_(folder), report_(report) {}

    // Bytes that are no picture are listed in notPictures and replaced by the blank, so each page
    // number still gets one picture.
    Status addPage(int page, const QByteArray& bytes)
    {
        QSize size = pictureSize(bytes);
        if (!size.isValid()) {
            report_.notPictures.append(page);
            return addBlank(page);
        }
        pages_.append({size.width(), size.height(), {}});
        return folder_.write(pageFile(page), bytes);
    }
    Status addBlank(int page)
    {
        // The blank is made once and reused for every blank page.
        if (blank_.isEmpty())
            blank_ = BlankPageJpeg();
        const QSize size = pictureSize(blank_);
        pages_.append({size.width(), size.height(), {}});
        return folder_.write(pageFile(page), blank_);
    }
    // The words printed on a page already added; a layer that is no layer gives none.
    void addWords(int page, const QByteArray& json)
    {
        // addWords indexes pages_ by page number, so a layer for a number with no added page is
        // dropped.
        if (page >= 0 && page < pages_.size())
            TextLayerFromJson(json, pages_[page].words);
    }
    QByteArray pageList(const WebEditionOptions& options) const
    {
        QJsonArray pages;
        for (qsizetype n = 0; n < pages_.size(); ++n) {
            QJsonObject page{{QStringLiteral("file"), pageFile(int(n))},
                             {QStringLiteral("width"), pages_[n].width},
                             {QStringLiteral("height"), pages_[n].height}};
            // The reader searches, outlines and reads aloud the lines: their text and box suffice.
            QJsonArray lines;
            for (const PrintedLine& line : pages_[n].words) {
                const QRect& box = line.box;
                lines.append(QJsonObject{{QStringLiteral("text"), line.text},
                                         {QStringLiteral("box"), QJsonArray{box.x(), box.y(), box.width(), box.height()}}});
            }
            // Pages without words carry no "lines" key at all.
            if (!lines.isEmpty())
                page.insert(QStringLiteral("lines"), lines);
            pages.append(page);
        }
        const QJsonObject book{{QStringLiteral("title"), options.title},
                               {QStringLiteral("rtl"), options.rightToLeft},
                               {QStringLiteral("pages"), pages}};
        // The list is a script that sets window.folvennBook, with its JSON on one compact line.
        return "window.folvennBook = " + QJsonDocument(book).toJson(QJsonDocument::Compact) + ";\n";
    }
    // The plain pages a browser shows with scripts off, loaded as they come near, each in a box of
    // its own size from the start. A picture is read as its words, or else by its name (封面 for
    // page 0, the others by their numbers); the words show under it too, for the eyes only, as the
    // picture already says them.
    QString plainPages() const
    {
        QStringList lines;
        for (qsizetype n = 0; n < pages_.size(); ++n) {
            // The words are escaped once, quotes included, so they are safe both in the alt
            // attribute and in the paragraph.
            const QString words = TextLayerWords(pages_[n].words).toHtmlEscaped();
            lines << QStringLiteral("<img src=\"%1\" alt=\"%2\" width=\"%3\" height=\"%4\" loading=\"lazy\" "
                                    "decoding=\"async\">")
                         .arg(pageFile(int(n)),
                              words.isEmpty() ? PageTitle(int(n)) : words,
                              QString::number(pages_[n].width),
                              QString::number(pages_[n].height));
            if (!words.isEmpty())
                lines << QStringLiteral("<p class=\"plain-words\" aria-hidden=\"true\">%1</p>").arg(words);
        }
        return lines.join(QLatin1Char('\n'));
    }

private:
    EditionFolder& folder_;
    ExtractReport& report_;
    QList<Page> pages_;
    QByteArray blank_;
};

} // namespace

Status ExportWebEdition(const BookFile& book, qint16 lastPage, const QString& target, bool replace,
                        const WebEditionOptions& options, const QString& assetsFolder, ExtractReport& report)
{
    // The report is reset so that counts from an earlier export do not carry over.
    report = ExtractReport();
    QFile page(assetsFolder + QLatin1Char('/') + kTemplate);
    // The empty folder is tested before open(), so "/index.html" is never tried.
    if (assetsFolder.isEmpty() || !page.open(QIODevice::ReadOnly))
        return Status::Error(QCoreApplication::translate("Editions", "找不到网页版的阅读页（share/folvenn/web），请重新安装 Folvenn。"));
    const QString pageTemplate = QString::fromUtf8(page.readAll());

    EditionFolder folder;
    if (Status s = folder.begin(target, replace); !s)
        return s;
    WebEditionWriter writer(folder, report);
    Status status = book.walkPages([&](int n, const QByteArray& bytes) {
        // Pages past lastPage are counted and skipped; returning Ok lets the walk go on.
        if (n > lastPage) {
            ++report.pagesPastLast;
            return Status::Ok();
        }
        // With pages 0 to 9 stored, storedPages ends at 10. If lastPage is 12, pages 10, 11 and 12
        // are then added blank.
        report.storedPages = n + 1;
        return writer.addPage(n, bytes);
    });
    for (int n = report.storedPages; status && n <= lastPage; ++n) {
        report.blankPages.append(n);
        status = writer.addBlank(n);
    }
    if (status)
        status = book.walkTextLayers([&](int n, const QByteArray& json) {
            writer.addWords(n, json);
            return Status::Ok();
        });
    if (status)
        status = folder.write(kPageList, writer.pageList(options));
    if (status) {
        // TITLE is escaped here, and plainPages escapes its own words; both are filled in one
        // pass, so neither can create a placeholder.
        const QString index = fillTemplate(pageTemplate, {{QStringLiteral("PLAIN_PAGES"), writer.plainPages()},
                                                          {QStringLiteral("TITLE"), options.title.toHtmlEscaped()}});
        status = folder.write(kTemplate, index.toUtf8());
    }
    // QDir::Files lists only files, so subfolders of the assets folder are not copied.
    const QStringList assets = QDir(assetsFolder).entryList(QDir::Files);
    for (const QString& asset : assets) {
        // The template, which was written filled above, README files and dot files are not copied.
        // After a failure the loop still runs but copies nothing.
        if (status && asset != kTemplate && !asset.startsWith(QLatin1String("README")) && !asset.startsWith(QLatin1Char('.')))
            status = folder.copy(assetsFolder + QLatin1Char('/') + asset, asset);
    }
    if (status)
        status = folder.finish();
    return status;
}

bool IsWebEdition(const QString& folder)
{
    // A folder counts as a web edition when both index.html and book.js are files in it.
    return QFileInfo(folder + QLatin1Char('/') + kTemplate).isFile() &&
           QFileInfo(folder + QLatin1Char('/') + kPageList).isFile();
}
