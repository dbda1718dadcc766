#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

class DurableFileWriter;

// Writes a PDF file object by object as the objects are made, so that a document of thousands
// of pictures is never held whole: each object goes to the file once, and only where each one
// starts stays in memory for the cross-reference table.
class PdfWriter {
public:
    // Starts the file with the PDF header.
    explicit PdfWriter(DurableFileWriter& file);

    // A number for an object written later, so that objects may refer to it first.
    int reserve();
    // Writes object number (reserved before) with body, a PDF value such as "<< … >>".
    void writeObject(int number, const QByteArray& body);
    // Writes a stream object: dictionary entries without the "<<" ">>" and the stream's bytes,
    // whose /Length is added here.
    void writeStream(int number, const QByteArray& entries, const QByteArray& data);
    // The cross-reference table and the trailer naming root (the catalog) and info, with a
    // file identifier of its own.
    void finish(int root, int info);

private:
    void startObject(int number);

    DurableFileWriter& file_;
    std::vector<qint64> offsets_; // by object number - 1; -1 until written
};

// PDF values.
// A text string: UTF-16BE with its byte order mark, in hex, which holds any text unescaped.
QByteArray PdfText(const QString& text);
// A number with at most decimals decimals and no exponent.
QByteArray PdfNumber(double value, int decimals = 3);
// A two-byte code appended to bytes as four hex digits, as hex strings hold it.
void AppendHexCode(QByteArray& bytes, quint16 code);
// "n 0 R"
QByteArray PdfReference(int number);
// A date as the document information dictionary has it: D:YYYYMMDDHHmmSSZ (UTC).
QByteArray PdfDate(const QDateTime& time);
