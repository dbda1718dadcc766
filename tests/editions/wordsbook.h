#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "bookstore/bookfile.h"
#include "platform/textlayer.h"

// A book of real JPEG pages for the editions' tests: page n is a flat picture of size in its
// own colour, with the words words(n) printed on it (none where it gives none).
struct WordsBook {
    int lastPage = 0;
    QSize size{265, 347};
    std::function<TextLayer(int page)> words = [](int) { return TextLayer(); };
};

QByteArray WordsBookPage(const WordsBook& book, int page);
std::unique_ptr<BookFile> MakeWordsBook(const QString& path, const WordsBook& book);

// Two lines a page, the second in a column down the right edge: "第 n 页的字 Hello" and "竖排".
TextLayer TwoLinesOfWords(int page);
