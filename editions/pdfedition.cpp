#include "editions/pdfedition.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QSizeF>
#include <deque>
#include <map>

#include "bookstore/pagenumbers.h"
#include "bookstore/pageshuttle.h"
#include "editions/jpegframe.h"
#include "editions/languagetag.h"
#include "editions/pdfflate.h"
#include "editions/pdflinearize.h"
#include "editions/pdfmetadata.h"
#include "editions/pdftextfont.h"
#include "editions/pdfwords.h"
#include "editions/pdfwordsthread.h"
#include "editions/pdfwriter.h"
#include "platform/atomicfile.h"
#include "platform/pagesize.h"

namespace {

// A page pixel is a 96 dpi pixel, as the page looks on the screen.
constexpr double kPointsPerPixel = 72.0 / 96.0;
constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kPaperMargin = 5;

// Portrait sheets; a landscape page gets the sheet turned.
QSizeF sheetSize(PdfPaper paper)
{
    switch (paper) {
    case PdfPaper::A4:
        return {595, 842};
    case PdfPaper::A5:
        return {420, 595};
    case PdfPaper::Page:
        break;
    }
    return {};
}

// Where a picture of size pixels goes: the sheet and the picture's place on it, in points.
struct PageLayout {
    QSizeF sheet;
    QRectF picture;
};

PageLayout layoutFor(QSize pixels, PdfPaper paper, double margin)
{
    const QSizeF picture = QSizeF(pixels) * kPointsPerPixel;
    if (paper == PdfPaper::Page)
        return {picture + QSizeF(2 * margin, 2 * margin), QRectF(QPointF(margin, margin), picture)};
    QSizeF sheet = sheetSize(paper);
    if (picture.width() > picture.height())
        sheet.transpose();
    const QSizeF room = sheet - QSizeF(2 * margin, 2 * margin);
    const QSizeF shown = picture.scaled(room, Qt::KeepAspectRatio);
    return {sheet, QRectF(QPointF((sheet.width() - shown.width()) / 2, (sheet.height() - shown.height()) / 2), shown)};
}

QByteArray rectangle(QSizeF size)
{
    return "[0 0 " + PdfNumber(size.width()) + ' ' + PdfNumber(size.height()) + ']';
}

class PdfEditionWriter {
    // A page as it is written: on the sheet as layout says, showing image (0 for none), with
    // content object contents (0 for none), as object number.
    struct Page {
        PageLayout layout;
        int image;
        int contents;
        int number;
    };

public:
    PdfEditionWriter(DurableFileWriter& file, const PdfEditionOptions& options, double margin, ExtractReport& report)
        : pdf_(file), options_(options), margin_(margin), report_(report), catalog_(pdf_.reserve()),
          pageTree_(pdf_.reserve())
    {
    }

    // The page's picture, with the words of layerJson (text layer JSON) over it.
    void addPage(int page, const QByteArray& bytes, const QByteArray& layerJson)
    {
        JpegFrame frame;
        if (ReadJpegFrame(bytes, frame)) {
            static const char* const spaces[] = {"", "/DeviceGray", "", "/DeviceRGB", "/DeviceCMYK"};
            QByteArray entries = imageEntries({frame.width, frame.height}, spaces[frame.components]) + " /Filter /DCTDecode";
            if (frame.adobeCmyk)
                entries += " /Decode [1 0 1 0 1 0 1 0]";
            addPicture({frame.width, frame.height}, entries, bytes, layerJson);
            return;
        }
        const QImage picture = QImage::fromData(bytes);
        if (picture.isNull()) {
            report_.notPictures.append(page);
            addBlank(layerJson);
            return;
        }
        addPicture(picture.size(), imageEntries(picture.size(), "/DeviceRGB") + " /Filter /FlateDecode",
                   flatePixels(picture), layerJson);
    }
    // A page without its picture still carries its words, where they were printed.
    void addBlank(const QByteArray& layerJson)
    {
        const QSize pixels(kPageWidth, kPageHeight);
        addPage(layoutFor(pixels, options_.paper, margin_), pixels, 0, layerJson);
    }
    // The page tree, outline, labels, metadata, catalog and the closing tables.
    void finish()
    {
        writeWordPages(0);
        QByteArray kids;
        for (int page : pages_)
            kids += PdfReference(page) + ' ';
        pdf_.writeObject(pageTree_, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                        QByteArray::number(qsizetype(pages_.size())) + " >>");
        const int outline = writeOutline();
        if (fontObject_ != 0)
            font_.write(pdf_, flater_, fontObject_);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const int metadata = pdf_.reserve();
        pdf_.writeStream(metadata, "/Type /Metadata /Subtype /XML",
                         XmpMetadata({options_.title, options_.language, now}));
        const int info = pdf_.reserve();
        const QByteArray date = PdfText(QString::fromLatin1(PdfDate(now)));
        pdf_.writeObject(info, "<< /Title " + PdfText(options_.title) + " /Creator (Folvenn) /Producer " +
                                   PdfText(PdfProducerName()) + " /CreationDate " + date + " /ModDate " + date + " >>");
        QByteArray preferences = "/DisplayDocTitle true";
        if (options_.rightToLeft)
            preferences += " /Direction /R2L";
        pdf_.writeObject(catalog_, "<< /Type /Catalog /Pages " + PdfReference(pageTree_) + " /Outlines " +
                                       PdfReference(outline) + " /PageLabels " + pageLabels() + " /Metadata " +
                                       PdfReference(metadata) + " /Lang (" + options_.language.toLatin1() +
                                       ") /ViewerPreferences << " + preferences + " >> >>");
        pdf_.finish(catalog_, info);
    }

private:
    static QByteArray imageEntries(QSize size, const char* colourSpace)
    {
        return "/Type /XObject /Subtype /Image /Width " + QByteArray::number(size.width()) + " /Height " +
               QByteArray::number(size.height()) + " /ColorSpace " + colourSpace + " /BitsPerComponent 8";
    }
    // The picture's pixels as they are, Flate compressed.
    QByteArray flatePixels(const QImage& picture)
    {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        const qsizetype row = qsizetype(rgb.width()) * 3;
        QByteArray pixels;
        pixels.reserve(row * rgb.height());
        for (int y = 0; y < rgb.height(); ++y)
            pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), row);
        return flater_.compress(pixels);
    }
    // The image, then the content showing it and its page.
    void addPicture(QSize pixels, const QByteArray& imageEntries, const QByteArray& data, const QByteArray& layerJson)
    {
        const int image = pdf_.reserve();
        pdf_.writeStream(image, imageEntries, data);
        addPage(layoutFor(pixels, options_.paper, margin_), pixels, image, layerJson);
    }
    // The page of image (0 for none) and the words of layerJson, placed as layout says, written
    // at once when it has no words, and otherwise once the words thread has made its content.
    // The objects are numbered and written in the same order however fast the thread is.
    void addPage(const PageLayout& layout, QSize pixels, int image, const QByteArray& layerJson)
    {
        if (!layerJson.isEmpty() && fontObject_ == 0)
            fontObject_ = pdf_.reserve();
        const int contents = image != 0 || !layerJson.isEmpty() ? pdf_.reserve() : 0;
        const Page page{layout, image, contents, pdf_.reserve()};
        pages_.push_back(page.number);
        if (layerJson.isEmpty()) {
            writePage(page, QByteArray());
        } else {
            // Page pixels onto the picture's place: the picture fills them and the words lie
            // where they were printed on it, however the page is scaled and placed on the sheet.
            const QRectF& at = layout.picture;
            QByteArray picture = "q " + PdfNumber(at.width() / pixels.width(), 6) + " 0 0 " +
                                 PdfNumber(at.height() / pixels.height(), 6) + ' ' + PdfNumber(at.x()) + ' ' +
                                 PdfNumber(layout.sheet.height() - at.bottom()) + " cm\n";
            if (image != 0)
                picture += "q " + QByteArray::number(pixels.width()) + " 0 0 " + QByteArray::number(pixels.height()) +
                           " 0 0 cm /Im0 Do Q\n";
            waitingForWords_.push_back(page);
            words_.add(layerJson, pixels.height(), picture);
        }
        writeWordPages(kPagesAhead);
    }
    // The pages given to the words thread but those last ahead.
    void writeWordPages(size_t ahead)
    {
        while (waitingForWords_.size() > ahead) {
            writePage(waitingForWords_.front(), words_.take());
            waitingForWords_.pop_front();
        }
    }
    // A page as a page object and its content, if it shows anything: its picture, and
    // wordsContent (compressed, with the picture) when it has words.
    void writePage(const Page& page, const QByteArray& wordsContent)
    {
        QByteArray resources = "<<";
        if (page.image != 0)
            resources += " /XObject << /Im0 " + PdfReference(page.image) + " >>";
        QByteArray content;
        QByteArray filter;
        if (!wordsContent.isEmpty()) {
            resources += QByteArray(" /Font << ") + kPdfWordsFont + ' ' + PdfReference(fontObject_) + " >>";
            content = wordsContent;
            filter = "/Filter /FlateDecode";
        } else if (page.image != 0) {
            const QRectF& at = page.layout.picture;
            content = "q " + PdfNumber(at.width()) + " 0 0 " + PdfNumber(at.height()) + ' ' + PdfNumber(at.x()) + ' ' +
                      PdfNumber(page.layout.sheet.height() - at.bottom()) + " cm /Im0 Do Q";
        }
        QByteArray dictionary = "<< /Type /Page /Parent " + PdfReference(pageTree_) + " /MediaBox " +
                                rectangle(page.layout.sheet) + " /Resources " + resources + " >>";
        if (page.contents != 0) {
            pdf_.writeStream(page.contents, filter, content);
            dictionary += " /Contents " + PdfReference(page.contents);
        }
        pdf_.writeObject(page.number, dictionary + " >>");
    }
    // One entry a page, named as the reader names it.
    int writeOutline()
    {
        const int outline = pdf_.reserve();
        std::vector<int> entries;
        entries.reserve(pages_.size());
        for (size_t n = 0; n < pages_.size(); ++n)
            entries.push_back(pdf_.reserve());
        for (size_t n = 0; n < pages_.size(); ++n) {
            QByteArray entry = "<< /Title " + PdfText(PageTitle(int(n))) + " /Parent " + PdfReference(outline) +
                               " /Dest [" + PdfReference(pages_[n]) + " /Fit]";
            if (n > 0)
                entry += " /Prev " + PdfReference(entries[n - 1]);
            if (n + 1 < pages_.size())
                entry += " /Next " + PdfReference(entries[n + 1]);
            pdf_.writeObject(entries[n], entry + " >>");
        }
        QByteArray root = "<< /Type /Outlines";
        if (!entries.empty())
            root += " /First " + PdfReference(entries.front()) + " /Last " + PdfReference(entries.back()) +
                    " /Count " + QByteArray::number(qsizetype(entries.size()));
        pdf_.writeObject(outline, root + " >>");
        return outline;
    }
    // The cover named, then decimal numbers from 1.
    QByteArray pageLabels() const
    {
        QByteArray labels = "<< /Nums [0 << /P " + PdfText(PageName(0)) + " >>";
        if (pages_.size() > 1)
            labels += " 1 << /S /D /St 1 >>";
        return labels + "] >>";
    }

    PdfWriter pdf_;
    const PdfEditionOptions& options_;
    double margin_;
    ExtractReport& report_;
    int catalog_;
    int pageTree_;
    std::vector<int> pages_;
    PdfFlater flater_;
    PdfTextFont font_;
    int fontObject_ = 0; // reserved with the first page that has a layer
    // How many pages the words thread may be behind before a page waits for it.
    static constexpr size_t kPagesAhead = 64;
    PdfWordsThread words_{font_};
    std::deque<Page> waitingForWords_;
};


} // namespace

bool PdfPaperNamed(const QString& name, PdfPaper& paper)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("page"))
        paper = PdfPaper::Page;
    else if (lower == QLatin1String("a4"))
        paper = PdfPaper::A4;
    else if (lower == QLatin1String("a5"))
        paper = PdfPaper::A5;
    else
        return false;
    return true;
}

Status ExportPdfEdition(const BookFile& book, qint16 lastPage, const QString& target,
                        const PdfEditionOptions& options, ExtractReport& report)
{
    report = ExtractReport();
    if (Status s = CheckLanguageTag(options.language); !s)
        return s;
    const double margin = options.marginMillimetres.value_or(options.paper == PdfPaper::Page ? 0 : kPaperMargin);
    const QSizeF sheet = sheetSize(options.paper);
    if (margin < 0 || (options.paper != PdfPaper::Page && 2 * margin * kPointsPerMillimetre >= sheet.width()))
        return Status::Error(QCoreApplication::translate("Editions", "页边距 %1 毫米太大，纸上放不下图片。").arg(margin));

    // The layers are read first, as they are stored: they are small beside the pictures.
    std::map<int, QByteArray> layers;
    Status status = book.walkTextLayers([&](int page, const QByteArray& json) {
        if (page >= 0 && page <= lastPage)
            layers.emplace(page, json);
        return Status::Ok();
    });
    if (!status)
        return status;
    // Each layer is let go once its page has it.
    const auto words = [&](int page) {
        auto layer = layers.extract(page);
        return layer ? std::move(layer.mapped()) : QByteArray();
    };

    DurableFileWriter file(target);
    PdfEditionWriter writer(file, options, margin * kPointsPerMillimetre, report);
    status = WalkPagesAhead(book, [&](int n, const QByteArray& bytes) {
        if (n > lastPage) {
            ++report.pagesPastLast;
        } else {
            report.storedPages = n + 1;
            writer.addPage(n, bytes, words(n));
        }
        return file.status();
    });
    if (!status)
        return status;
    for (int n = report.storedPages; n <= lastPage; ++n) {
        report.blankPages.append(n);
        writer.addBlank(words(n));
    }
    writer.finish();
    if (!options.linearize)
        return file.commit();
    if (!file.flush())
        return file.status();
    return LinearizePdf(file.temporaryPath(), target);
}
