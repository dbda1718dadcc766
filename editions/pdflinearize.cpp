/*
 * Reads the finished PDF at source with qpdf and writes it linearized to target through a pipeline
 * into a DurableFileWriter. The file is committed only when qpdf returns without an exception. A
 * failed write is also raised as an exception, and in that case the handler reports the file's own
 * status rather than qpdf's message.
 */
#include "editions/pdflinearize.h"

#include <QCoreApplication>
#include <QFile>
#include <exception>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/atomicfile.h"

namespace {

// qpdf's output into the file being written; a failed write stops qpdf.
class FilePipeline : public Pipeline {
public:
    explicit FilePipeline(DurableFileWriter& file) : Pipeline("folvenn file", nullptr), file_(file) {}

    void write(unsigned char const* data, size_t length) override
    {
        // Throwing is the only way to stop qpdf partway through a write. The catch below returns
        // the file's status in place of this text.
        if (!file_.write(reinterpret_cast<const char*>(data), qsizetype(length)))
            throw std::runtime_error(file_.status().message().toStdString());
    }
    void finish() override {}

private:
    DurableFileWriter& file_;
};

} // namespace

Status LinearizePdf(const QString& source, const QString& target)
{
    DurableFileWriter file(target);
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(source).constData());
        FilePipeline output(file);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&output);
        writer.setLinearization(true);
        // Streams are copied as they are: the pictures stay byte for byte.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setStreamDataMode(qpdf_s_preserve);
        writer.write();
    } catch (const std::exception& e) {
        if (!file.status())
            return file.status();
        return Status::Error(QCoreApplication::translate("Editions", "不能生成 PDF：%1").arg(QString::fromStdString(e.what())));
    }
    return file.commit();
}
