#pragma once

#include <QByteArray>
#include <QString>

// What the page-flip movie reads, side by side in one folder, and so the view in its place:
// "test.txt" with the page count as "hao=" + pages, the pages "ye<n>.jpg", and the movie
// "dedarudor.swf" itself. Folders are given with their trailing "/".

QString PageCountFile(const QString& folder);
QString MovieFile(const QString& folder);

// "hao=" + pages.
QString PageCountText(int pages);
// The page count a "test.txt" holds (after its byte-order mark, if any); -1 when it holds none.
int PageCountFrom(const QByteArray& bytes);
