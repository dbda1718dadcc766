#include "reader/openreader.h"

#include <QDir>
#include <QFileInfo>

#include "bookstore/booksession.h"
#include "bookstore/pagefiles.h"
#include "bookstore/workfolder.h"
#include "platform/form8.h"
#include "platform/services.h"
#include "platform/windowowner.h"
#include "reader/form3.h"

namespace {

const QString kReader = QStringLiteral("Form3");

// The reader owns the program from now on. The hidden window comes into being too: it
// removes the work folder and ends the program when the session ends.
void takeOverProgram()
{
    WindowOwner::window(QStringLiteral("Form1"));
    Book().ReaderStandalone = 1;
}

void showReader()
{
    QWidget* reader = WindowOwner::window(kReader);
    reader->show();
    reader->raise();
    reader->activateWindow();
}

} // namespace

void RegisterReaderWindows()
{
    WindowOwner::registerWindow(kReader, &Form3::create);
    WindowOwner::registerWindow(QStringLiteral("Form8"), [] { return new Form8; });
}

Status ReadBookFromStartWindow(const QString& bookPath)
{
    if (!bookPath.endsWith(QStringLiteral(".gc")))
        return Status::Error(QString());
    ExtractReport report;
    if (Status s = Book().openForReading(bookPath, report); !s)
        return s;
    takeOverProgram();
    showReader();
    if (report.damaged())
        Services::messages().showMessage(WindowOwner::window(kReader), report.damageMessage());
    return Status::Ok();
}

void PreviewOpenBook()
{
    showReader();
}

QString ReaderBookPath(const QStringList& arguments, const QString& programFolder)
{
    if (!arguments.isEmpty())
        return QFileInfo(arguments.first()).absoluteFilePath();
    const QStringList books =
        QDir(programFolder).entryList({QStringLiteral("*.gc")}, QDir::Files | QDir::Readable, QDir::Name);
    return books.isEmpty() ? QString() : QDir(programFolder).filePath(books.first());
}

Status StartStandaloneReader(const QString& bookPath)
{
    takeOverProgram();
    auto* reader = WindowOwner::get<Form3>(kReader);
    const Status s = bookPath.isEmpty()
                         ? Status::Error(QStringLiteral("没有找到书本文件（.gc）：请用“打开书本文件”选一本书。"))
                         : reader->OpenReaderBook(bookPath);
    showReader();
    return s;
}
