#pragma once

#include <QByteArray>
#include <QString>

// The files of a book's page folder, side by side, which the page view reads: "test.txt" with
// the page count as "hao=" + pages, the pages "ye<n>.jpg", and the book's page-flip movie
// "dedarudor.swf". Folders are given with their trailing "/".

QString PageCountFile(const QString& folder);
QString MovieFile(const QString& folder);

// "hao=" + pages.
QString PageCountText(int pages);
// The page count a "test.txt" holds (after its byte-order mark, if any); -1 when it holds none.
int PageCountFrom(const QByteArray& bytes);
