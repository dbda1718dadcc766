#pragma once

#include <QString>

#include "bookstore/pagefiles.h"
#include "platform/status.h"

// Converts the old Windows book file at jetPath (see JetBook) into a new book file of ours at
// newPath: pages 0 … ys1 in stored order with their stored bytes, ys1, the edit lock and the
// movie as they were, and our reader program in place of the old one: the new book starts as
// a copy of the template book, as "新建" makes one. The old file is only read, and only in a
// process of its own (JetBookProcess). The new book is written under another name beside
// newPath and takes that name only when it is whole; a failure leaves nothing of it, and says
// what failed on newPath with the system's reason. A file already at newPath is refused with
// "有同名文件！" and kept.
// A book that is damaged is converted as one of ours is opened: pages the old file lacks, or
// whose bytes cannot be read whole, are written blank and listed in report.blankPages, pages
// that are no picture are written blank and listed in report.notPictures, and rows past ys1
// are counted in report.pagesPastLast and left out.
Status ConvertJetBook(const QString& jetPath, const QString& newPath, ExtractReport& report);
