/*
 * Helpers for editor tests: books whose page n is one flat colour, readers of a book file's stored
 * rows and last page, and the EditorTest fixture that opens a real PageEditorWindow over a book in
 * a temp folder. Tests tell which page is on screen by sampling the centre pixel of the page view
 * and matching it against the page colours, allowing for JPEG loss.
 */
#include "tests/editor/editorfixture.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/filedialogs.h"
#include "bookstore/workfolder.h"
#include "editor/pageeditorwindow.h"
#include "platform/jpegencoder.h"
#include "platform/pagesize.h"
#include "platform/programend.h"
#include "widgets/picturebox.h"

namespace {
// The number of distinct hues; page colours repeat after 12 pages, and shownPage searches only
// pages 0 … 11.
constexpr int kPagesTold = 12;
}

QColor pageColour(int page)
{
    // The hue steps 30° per page, for example page 4 gives 120.
    return QColor::fromHsv(page * 360 / kPagesTold, 220, 230);
}

QByteArray pageJpeg(const QColor& colour)
{
    QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    int status = 0;
    // Uses the program's default encoder and page quality rather than QImage::save.
    EXPECT_TRUE(defaultJpegEncoder().encode(image, kPageJpegQuality, bytes, status));
    return bytes;
}

void makeColouredBook(const QString& path, int lastPage, int storedLastPage)
{
    std::unique_ptr<BookFile> book;
    ASSERT_TRUE(BookFile::create(path, DefaultBookPassword(), book).ok());
    // Stores pages 0 … storedLastPage and then writes lastPage on its own, so a test can make the
    // recorded last page differ from the pages stored.
    const Status saved = book->savePages(qint16(storedLastPage), [](int page, QByteArray& bytes) {
        bytes = pageJpeg(pageColour(page));
        return Status::Ok();
    });
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    ASSERT_TRUE(book->writeLastPage(qint16(lastPage)).ok());
}

QList<QByteArray> rowsOf(const QString& bookPath)
{
    std::unique_ptr<BookFile> book;
    EXPECT_TRUE(BookFile::open(bookPath, DefaultBookPassword(), book).ok());
    QList<QByteArray> rows;
    if (book) {
        book->walkPages([&](int, const QByteArray& bytes) {
            rows.append(QByteArray(bytes.constData(), bytes.size()));
            return Status::Ok();
        });
    }
    return rows;
}

qint16 ys1Of(const QString& bookPath)
{
    std::unique_ptr<BookFile> book;
    EXPECT_TRUE(BookFile::open(bookPath, DefaultBookPassword(), book).ok());
    // Stays -1 when the book cannot be opened.
    qint16 ys1 = -1;
    if (book)
        book->readLastPage(ys1);
    return ys1;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool sameColour(const QColor& a, const QColor& b)
{
    // A tolerance of 6 per channel absorbs JPEG loss, while hues 30° apart at this saturation and
    // value differ by far more.
    return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 && qAbs(a.blue() - b.blue()) <= 6;
}

EditorTest::EditorTest()
{
    Dialogs() = FileDialogs();
    // Counts requests to end the program in programEnds instead of ending, so a test can check
    // them.
    SetProgramEndHandler([this] { ++programEnds; });
}

EditorTest::~EditorTest()
{
    delete form;
    // Clears the handler so that no later call reaches this fixture after it is destroyed.
    SetProgramEndHandler({});
}

PageEditorWindow& EditorTest::openBook(int lastPage)
{
    makeColouredBook(bookPath(), lastPage);
    return openEditor(bookPath());
}

PageEditorWindow& EditorTest::openEditor(const QString& path)
{
    book.setBookPath(path);
    // The work folder must be prepared before the editor is created over the session.
    EXPECT_TRUE(PrepareWorkFolder(book.bookDir(), true));
    form = PageEditorWindow::create(book, colours, canvases, windows);
    return *form;
}

QString EditorTest::workFile(const QString& name) const
{
    return book.workDir() + name;
}

PictureBox& EditorTest::pageView()
{
    return *form->findChild<PictureBox*>(QStringLiteral("Picture10"));
}

QComboBox& EditorTest::combo(const char* name)
{
    return *form->findChild<QComboBox*>(QString::fromLatin1(name));
}

void EditorTest::click(const char* button)
{
    auto* b = form->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

int EditorTest::shownNumber()
{
    return form->model().shownPageNumber();
}

QColor EditorTest::shownColour()
{
    const QImage shown = pageView().grab().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

int EditorTest::shownPage()
{
    const QColor shown = shownColour();
    for (int page = 0; page < kPagesTold; ++page) {
        if (sameColour(shown, pageColour(page)))
            return page;
    }
    // -1 when the centre pixel matches no page colour.
    return -1;
}
