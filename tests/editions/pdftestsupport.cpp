/*
 * Helpers for the PDF tests: encoding a QImage into bytes, making a filled picture, running an
 * external tool and returning its output, and two readers built on that runner. One reader takes
 * the page boxes from pdfinfo; the other takes the objects as text from qpdf.
 */
#include "tests/editions/pdftestsupport.h"

#include <QBuffer>
#include <QProcess>
#include <gtest/gtest.h>

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into `bytes`, so whatever image.save writes is what is returned.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage filled(QSize size, const QColor& colour, QImage::Format format)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

QString tool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Passing -1 waits without a timeout. A failed start or a non-zero exit fails the test with
    // the program name and its stderr, yet stdout is still returned.
    EXPECT_TRUE(p.waitForFinished(-1)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pageSizes(const QString& pdf)
{
    // Passing -f 1 -l 9999 makes pdfinfo print a "Page N size:" line for every page up to 9999.
    const QStringList lines = tool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                               QStringLiteral("-l"), QStringLiteral("9999"), pdf})
                                  .split(QLatin1Char('\n'));
    QStringList sizes;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("Page")) && line.contains(QLatin1String(" size: ")))
            sizes << line.section(QStringLiteral(" size: "), 1).section(QStringLiteral(" pts"), 0, 0).trimmed();
    }
    return sizes;
}

QString pdfObjects(const QString& pdf)
{
    // --qdf writes streams uncompressed, object streams are disabled so every object appears as
    // text, and "-" sends the output to stdout.
    return tool(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf,
                                         QStringLiteral("-")});
}
