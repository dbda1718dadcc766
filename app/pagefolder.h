#pragma once

#include <QString>
#include <optional>

#include "bookstore/pagefiles.h"

// The page a file of a page folder holds: "ye<n>.jpg", as extract writes and pack reads them.
std::optional<int> PageNumberOf(const QString& fileName);

// Writes pages 0 … lastPage of book into folder as "ye<n>.jpg", never mixing them with the pages
// of another book. A new folder, or one holding nothing but the pages of an earlier extraction,
// is written beside it and put in its place whole, so a failure leaves it as it was. A folder
// holding no pages gets them, and a failure takes them away again; one holding pages and other
// files is refused.
Status ExtractIntoFolder(const BookFile& book, qint16 lastPage, const QString& folder, ExtractReport& report);
