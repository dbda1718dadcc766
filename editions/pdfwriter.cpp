/*
 * Writes a PDF in one pass to a DurableFileWriter. reserve() hands out object numbers from 1,
 * startObject() records each object's byte offset as the object is written, and finish() turns
 * those offsets into the cross-reference table and the trailer. Every reserved number must be
 * written before finish() is called.
 */
#include "editions/pdfwriter.h"

#include <QUuid>

#include "platform/atomicfile.h"

PdfWriter::PdfWriter(DurableFileWriter& file) : file_(file)
{
    // The second line's bytes above 127 tell transfer programs the file is binary.
    file_.write(QByteArrayLiteral("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"));
}

int PdfWriter::reserve()
{
    // Number n lives at offsets_[n - 1]; -1 marks it as not yet written, and finish() asserts
    // against that.
    offsets_.push_back(-1);
    return int(offsets_.size());
}

void PdfWriter::startObject(int number)
{
    // The offset recorded is the file size before the "n 0 obj" line, which is where the table
    // must point.
    offsets_[size_t(number - 1)] = file_.size();
    file_.write(QByteArray::number(number) + " 0 obj\n");
}

void PdfWriter::writeObject(int number, const QByteArray& body)
{
    startObject(number);
    file_.write(body);
    file_.write(QByteArrayLiteral("\nendobj\n"));
}

void PdfWriter::writeStream(int number, const QByteArray& entries, const QByteArray& data)
{
    startObject(number);
    file_.write("<< " + entries + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n");
    file_.write(data);
    file_.write(QByteArrayLiteral("\nendstream\nendobj\n"));
}

void PdfWriter::finish(int root, int info)
{
    const qint64 table = file_.size();
    // Entry 0 is the free list head with generation 65535, and /Size counts it, so 5 objects give
    // 6. Each entry is exactly 20 bytes, which is what the reserve counts on.
    QByteArray xref = "xref\n0 " + QByteArray::number(qsizetype(offsets_.size()) + 1) + "\n0000000000 65535 f \n";
    xref.reserve(xref.size() + qsizetype(offsets_.size()) * 20);
    for (qint64 offset : offsets_) {
        Q_ASSERT(offset >= 0);
        xref += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    file_.write(xref);
    // One random UUID fills both halves of /ID.
    const QByteArray id = '<' + QUuid::createUuid().toRfc4122().toHex() + '>';
    file_.write("trailer\n<< /Size " + QByteArray::number(qsizetype(offsets_.size()) + 1) + " /Root " +
                PdfReference(root) + " /Info " + PdfReference(info) + " /ID [" + id + ' ' + id +
                "] >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n");
}

QByteArray PdfText(const QString& text)
{
    QByteArray utf16("\xFE\xFF", 2);
    // Each UTF-16 code unit goes in as two bytes, high byte first, so surrogate pairs pass through
    // as their two units.
    for (QChar c : text) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return '<' + utf16.toHex() + '>';
}

QByteArray PdfNumber(double value, int decimals)
{
    // Fixed notation, then trailing zeros and the point are trimmed: 12.500 becomes 12.5, and
    // 3.000 becomes 3. With 3 decimals, -0.0004 gives -0.000, then -0, then 0.
    QByteArray s = QByteArray::number(value, 'f', decimals);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s == "-0" ? QByteArray("0") : s;
}

void AppendHexCode(QByteArray& bytes, quint16 code)
{
    static const char digits[] = "0123456789abcdef";
    // Lowercase digits, most significant first: 0x4E2D gives "4e2d".
    const char hex[] = {digits[code >> 12], digits[(code >> 8) & 0xF], digits[(code >> 4) & 0xF], digits[code & 0xF]};
    bytes.append(hex, 4);
}

QByteArray PdfReference(int number)
{
    return QByteArray::number(number) + " 0 R";
}

QByteArray PdfDate(const QDateTime& time)
{
    return "D:" + time.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + 'Z';
}
