// libFuzzer target for the text import: reading a text file of any bytes (GBK, UTF-8 with or
// without its mark, or neither) and cutting it into lines as the line editor (ImportLines) and
// the text panel (WrapParagraphs) do; bench/fuzz.sh import builds and runs it. The input's last
// byte picks the line width. Besides sanitizer reports it stops when a line is wider than the
// width without being a single character too wide on its own.

#include <fuzzer/FuzzedDataProvider.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "fuzzcheck.h"
#include "bookstore/codepage.h"
#include "bookstore/textfiles.h"
#include "typeset/lineimport.h"
#include "typeset/textwrap.h"

namespace {

QTemporaryDir* scratch = nullptr;

void CheckLine(const QString& line, int width)
{
    Check(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    Check(GetTXT(line, width) == line || line.size() <= 2);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    scratch = new QTemporaryDir();
    Check(scratch->isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int width = input.ConsumeIntegralInRange(-2, 120);
    const std::vector<char> bytes = input.ConsumeRemainingBytes<char>();

    const QString path = scratch->filePath(QStringLiteral("导入.txt"));
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()));
    file.close();

    const QString text = FileContent(path);
    Check(text == DecodeText(QByteArray(bytes.data(), qsizetype(bytes.size()))));
    EncodeText(text);

    const QString imported = ImportLines(text, width);
    Check(imported.endsWith(QStringLiteral("\r\n")));
    QStringList lines = imported.split(QStringLiteral("\r\n"));
    lines.removeLast();
    for (const QString& line : lines)
        CheckLine(line, width);

    lines = WrapParagraphs(text, width);
    Check(!lines.isEmpty() && lines.last().isEmpty());
    for (const QString& line : lines)
        CheckLine(line, width);
    return 0;
}
