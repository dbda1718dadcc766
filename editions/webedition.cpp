#include "editions/webedition.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "bookstore/pagenumbers.h"
#include "editions/editionfolder.h"

namespace {

const QString kTemplate = QStringLiteral("index.html");
const QString kPageList = QStringLiteral("book.js");

QString pageFile(int page)
{
    return QStringLiteral("pages/%1.jpg").arg(page);
}

// The picture's size from its header alone; invalid when the bytes are no picture.
QSize pictureSize(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.canRead() ? reader.size() : QSize();
}

struct Page {
    int width;
    int height;
};

class WebEditionWriter {
public:
    WebEditionWriter(EditionFolder& folder, ExtractReport& report) : folder_(folder), report_(report) {}

    Status addPage(int page, const QByteArray& bytes)
    {
        QSize size = pictureSize(bytes);
        if (!size.isValid()) {
            report_.notPictures.append(page);
            return addBlank(page);
        }
        pages_.append({size.width(), size.height()});
        return folder_.write(pageFile(page), bytes);
    }
    Status addBlank(int page)
    {
        if (blank_.isEmpty())
            blank_ = BlankPageJpeg();
        const QSize size = pictureSize(blank_);
        pages_.append({size.width(), size.height()});
        return folder_.write(pageFile(page), blank_);
    }
    QByteArray pageList(const WebEditionOptions& options) const
    {
        QJsonArray pages;
        for (qsizetype n = 0; n < pages_.size(); ++n)
            pages.append(QJsonObject{{QStringLiteral("file"), pageFile(int(n))},
                                     {QStringLiteral("width"), pages_[n].width},
                                     {QStringLiteral("height"), pages_[n].height}});
        const QJsonObject book{{QStringLiteral("title"), options.title},
                               {QStringLiteral("rtl"), options.rightToLeft},
                               {QStringLiteral("pages"), pages}};
        return "window.folvennBook = " + QJsonDocument(book).toJson(QJsonDocument::Compact) + ";\n";
    }
    // The plain pages a browser shows with scripts off, loaded as they come near, each in a box of
    // its own size from the start. Page 0 is the cover; the others are named by their numbers.
    QString plainPages() const
    {
        QStringList lines;
        for (qsizetype n = 0; n < pages_.size(); ++n)
            lines << QStringLiteral("<img src=\"%1\" alt=\"%2\" width=\"%3\" height=\"%4\" loading=\"lazy\" "
                                    "decoding=\"async\">")
                         .arg(pageFile(int(n)),
                              PageTitle(int(n)),
                              QString::number(pages_[n].width),
                              QString::number(pages_[n].height));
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
    report = ExtractReport();
    QFile page(assetsFolder + QLatin1Char('/') + kTemplate);
    if (assetsFolder.isEmpty() || !page.open(QIODevice::ReadOnly))
        return Status::Error(QStringLiteral("找不到网页版的阅读页（share/folvenn/web），请重新安装 Folvenn。"));
    const QString pageTemplate = QString::fromUtf8(page.readAll());

    EditionFolder folder;
    if (Status s = folder.begin(target, replace); !s)
        return s;
    WebEditionWriter writer(folder, report);
    Status status = book.walkPages([&](int n, const QByteArray& bytes) {
        if (n > lastPage) {
            ++report.pagesPastLast;
            return Status::Ok();
        }
        report.storedPages = n + 1;
        return writer.addPage(n, bytes);
    });
    for (int n = report.storedPages; status && n <= lastPage; ++n) {
        report.blankPages.append(n);
        status = writer.addBlank(n);
    }
    if (status)
        status = folder.write(kPageList, writer.pageList(options));
    if (status) {
        QString index = pageTemplate;
        // The page list first: a title is only ever text, whatever braces it holds.
        index.replace(QStringLiteral("{{PLAIN_PAGES}}"), writer.plainPages());
        index.replace(QStringLiteral("{{TITLE}}"), options.title.toHtmlEscaped());
        status = folder.write(kTemplate, index.toUtf8());
    }
    const QStringList assets = QDir(assetsFolder).entryList(QDir::Files);
    for (const QString& asset : assets) {
        if (status && asset != kTemplate && !asset.startsWith(QLatin1String("README")) && !asset.startsWith(QLatin1Char('.')))
            status = folder.copy(assetsFolder + QLatin1Char('/') + asset, asset);
    }
    if (status)
        status = folder.finish();
    return status;
}

bool IsWebEdition(const QString& folder)
{
    return QFileInfo(folder + QLatin1Char('/') + kTemplate).isFile() &&
           QFileInfo(folder + QLatin1Char('/') + kPageList).isFile();
}
