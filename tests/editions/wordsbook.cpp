/*
 * Builds test books whose pages are real JPEGs, each with an optional text layer stored as JSON.
 * WordsBookPage draws the picture for a page, MakeWordsBook saves pages 0 … lastPage with those
 * pictures and each page's words, and TwoLinesOfWords supplies a sample layer of one line across
 * and one line down.
 */
#include "tests/editions/wordsbook.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include "bookstore/bookpassword.h"

QByteArray WordsBookPage(const WordsBook& book, int page)
{
    QImage picture(book.size, QImage::Format_RGB32);
    // The hue steps 37° per page modulo 360, for example page 3 gives 111, so neighbouring pages
    // differ in colour.
    picture.fill(QColor::fromHsv(page * 37 % 360, 80, 230));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

std::unique_ptr<BookFile> MakeWordsBook(const QString& path, const WordsBook& book)
{
    std::unique_ptr<BookFile> file;
    EXPECT_TRUE(BookFile::create(path, BookPassword(), file));
    const Status saved = file->savePages(
        qint16(book.lastPage),
        [&](int page, QByteArray& bytes) {
            bytes = WordsBookPage(book, page);
            return Status::Ok();
        },
        [&](int page, QByteArray& json) {
            const TextLayer words = book.words(page);
            // A page with no words gets an empty array instead of the JSON of an empty layer.
            json = words.isEmpty() ? QByteArray() : TextLayerToJson(words);
            return Status::Ok();
        });
    EXPECT_TRUE(saved) << saved.message().toStdString();
    return file;
}

TextLayer TwoLinesOfWords(int page)
{
    return {{QStringLiteral("第 %1 页的字 Hello").arg(page), QRect(40, 60, 150, 14), PrintedLine::Direction::Across,
             QStringLiteral("宋体"), 10, QColor(Qt::black)},
            {QStringLiteral("竖排"), QRect(230, 40, 14, 28), PrintedLine::Direction::Down, QStringLiteral("宋体"), 10,
             QColor(Qt::black)}};
}
