#pragma once

#include <QString>

// Page numbers as a reader sees them, the same in the reader and in every edition: the cover
// (page 0) is "封面" and the pages after it are numbered from 1, so a book's page n is page n
// everywhere and its count is the number of its last page.

// "封面" for the cover, else the number: "12". The editions' own words, Chinese in every
// language of the program.
QString PageName(int page);
// "封面" for the cover, else "第 12 页".
QString PageTitle(int page);
// The same in the language the program speaks, for its windows and command line.
QString ShownPageName(int page);
QString ShownPageTitle(int page);
// The pages after the cover among pageCount pages.
int NumberedPageCount(int pageCount);
// The page named by what a reader typed (a number, "封面" or the cover's shown name), -1 for
// anything else.
int PageNamed(const QString& typed);
