#include "editions/pdfedition.h"

#include <QImage>
#include <QSizeF>
#include <exception>
#include <cstring>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/Pl_String.hh>

#include "editions/jpegframe.h"
#include "platform/atomicfile.h"
#include "platform/pagesize.h"

namespace {

using Object = QPDFObjectHandle;

// A page pixel is a 96 dpi pixel, as the page looks on the screen.
constexpr double kPointsPerPixel = 72.0 / 96.0;

std::string text(const QString& s)
{
    return s.toStdString();
}

QByteArray number(double value)
{
    return QByteArray::number(value, 'f', 3);
}

QSizeF paperSize(PdfPaper paper)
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

class PdfEditionWriter {
public:
    PdfEditionWriter(const PdfEditionOptions& options, ExtractReport& report)
        : options_(options), report_(report)
    {
        pdf_.setSuppressWarnings(true);
        pdf_.emptyPDF();
    }

    void addPage(int page, const QByteArray& bytes)
    {
        storedBytes_ += bytes.size();
        JpegFrame frame;
        if (ReadJpegFrame(bytes, frame)) {
            addPicture(page, {frame.width, frame.height}, jpegImage(bytes, frame));
            return;
        }
        const QImage picture = QImage::fromData(bytes);
        if (picture.isNull()) {
            report_.notPictures.append(page);
            addBlank(page);
            return;
        }
        addPicture(page, picture.size(), losslessImage(picture));
    }
    void addBlank(int page)
    {
        addPicture(page, {kPageWidth, kPageHeight}, Object());
    }
    // The whole document, its outline and information added, into pdf.
    void write(std::string& pdf)
    {
        addOutline();
        Object info = pdf_.makeIndirectObject(Object::newDictionary(
            {{"/Title", Object::newUnicodeString(text(options_.title))},
             {"/Creator", Object::newUnicodeString("Folvenn")}}));
        pdf_.getTrailer().replaceKey("/Info", info);
        if (options_.rightToLeft)
            pdf_.getRoot().replaceKey("/ViewerPreferences", Object::parse("<< /Direction /R2L >>"));

        // Room for the pictures and what goes around them: the buffer never grows by copying.
        pdf.reserve(size_t(storedBytes_) + 1024 * (pages_.size() + 4));
        Pl_String output("pdf", nullptr, pdf);
        QPDFWriter writer(pdf_);
        writer.setOutputPipeline(&output);
        // The pictures are written as they came; only the small page contents get compressed,
        // and the dictionaries go into compressed object streams.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.write();
    }

private:
    Object jpegImage(const QByteArray& bytes, const JpegFrame& frame)
    {
        static const char* const spaces[] = {"", "/DeviceGray", "", "/DeviceRGB", "/DeviceCMYK"};
        Object image = imageStream(frame.width, frame.height, spaces[frame.components]);
        if (frame.adobeCmyk)
            image.getDict().replaceKey("/Decode", Object::parse("[1 0 1 0 1 0 1 0]"));
        image.replaceStreamData(buffered(bytes), Object::newName("/DCTDecode"), Object::newNull());
        return image;
    }
    // The picture's pixels as they are, Flate compressed.
    Object losslessImage(const QImage& picture)
    {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        const qsizetype row = qsizetype(rgb.width()) * 3;
        QByteArray pixels;
        pixels.reserve(row * rgb.height());
        for (int y = 0; y < rgb.height(); ++y)
            pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), row);
        // qCompress gives a zlib stream behind four bytes of length.
        const QByteArray zlib = qCompress(pixels).mid(4);
        Object image = imageStream(rgb.width(), rgb.height(), "/DeviceRGB");
        image.replaceStreamData(buffered(zlib), Object::newName("/FlateDecode"), Object::newNull());
        return image;
    }
    static std::shared_ptr<Buffer> buffered(const QByteArray& bytes)
    {
        auto buffer = std::make_shared<Buffer>(size_t(bytes.size()));
        std::memcpy(buffer->getBuffer(), bytes.constData(), size_t(bytes.size()));
        return buffer;
    }
    Object imageStream(int width, int height, const char* colourSpace)
    {
        Object image = pdf_.newStream();
        image.getDict().replaceKey("/Type", Object::newName("/XObject"));
        image.getDict().replaceKey("/Subtype", Object::newName("/Image"));
        image.getDict().replaceKey("/Width", Object::newInteger(width));
        image.getDict().replaceKey("/Height", Object::newInteger(height));
        image.getDict().replaceKey("/ColorSpace", Object::newName(colourSpace));
        image.getDict().replaceKey("/BitsPerComponent", Object::newInteger(8));
        return image;
    }
    // A page showing image (none: a blank page) the size of pixels, or fitted to the paper.
    void addPicture(int page, QSize pixels, Object image)
    {
        const QSizeF picture = QSizeF(pixels) * kPointsPerPixel;
        const QSizeF paper = options_.paper == PdfPaper::Page ? picture : paperSize(options_.paper);
        const double scale = std::min(paper.width() / picture.width(), paper.height() / picture.height());
        const QSizeF shown = picture * scale;
        Object dict = Object::newDictionary(
            {{"/Type", Object::newName("/Page")},
             {"/MediaBox", Object::newArray(Object::Rectangle(0, 0, paper.width(), paper.height()))},
             {"/Resources", Object::newDictionary()}});
        if (image.isInitialized()) {
            dict.getKey("/Resources").replaceKey("/XObject", Object::newDictionary({{"/Im0", image}}));
            const QByteArray draw = "q " + number(shown.width()) + " 0 0 " + number(shown.height()) + ' ' +
                                    number((paper.width() - shown.width()) / 2) + ' ' +
                                    number((paper.height() - shown.height()) / 2) + " cm /Im0 Do Q";
            dict.replaceKey("/Contents", pdf_.newStream(draw.toStdString()));
        }
        const Object added = pdf_.makeIndirectObject(dict);
        QPDFPageDocumentHelper(pdf_).addPage(QPDFPageObjectHelper(added), false);
        pages_.push_back({page, added});
    }
    void addOutline()
    {
        Object outline = pdf_.makeIndirectObject(Object::parse("<< /Type /Outlines >>"));
        Object previous;
        for (const auto& [page, object] : pages_) {
            Object entry = pdf_.makeIndirectObject(Object::newDictionary(
                {{"/Title", Object::newUnicodeString(text(QStringLiteral("第 %1 页").arg(page)))},
                 {"/Parent", outline},
                 {"/Dest", Object::newArray({object, Object::newName("/Fit")})}}));
            if (previous.isInitialized()) {
                previous.replaceKey("/Next", entry);
                entry.replaceKey("/Prev", previous);
            } else {
                outline.replaceKey("/First", entry);
            }
            previous = entry;
        }
        if (previous.isInitialized()) {
            outline.replaceKey("/Last", previous);
            outline.replaceKey("/Count", Object::newInteger(qint64(pages_.size())));
        }
        pdf_.getRoot().replaceKey("/Outlines", outline);
    }

    const PdfEditionOptions& options_;
    ExtractReport& report_;
    QPDF pdf_;
    std::vector<std::pair<int, Object>> pages_;
    qint64 storedBytes_ = 0;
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
    std::string pdf;
    try {
        PdfEditionWriter writer(options, report);
        Status status = book.walkPages([&](int n, const QByteArray& bytes) {
            if (n > lastPage)
                ++report.pagesPastLast;
            else {
                report.storedPages = n + 1;
                writer.addPage(n, bytes);
            }
            return Status::Ok();
        });
        if (!status)
            return status;
        for (int n = report.storedPages; n <= lastPage; ++n) {
            report.blankPages.append(n);
            writer.addBlank(n);
        }
        writer.write(pdf);
    } catch (const std::exception& e) {
        return Status::Error(QStringLiteral("不能生成 PDF：%1").arg(QString::fromStdString(e.what())));
    }
    return WriteFileDurably(target, QByteArray::fromRawData(pdf.data(), qsizetype(pdf.size())));
}
