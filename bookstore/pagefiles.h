#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <initializer_list>

#include "bookstore/bookfile.h"

// What an extraction found: pages the book file lacks were written blank.
struct ExtractReport {
    int storedPages = 0;     // rows found in the page table, up to the last page
    QList<int> blankPages;   // pages written blank because their row is missing
    int pagesPastLast = 0;   // rows stored after the last page, which a save would drop
    QList<int> notPictures;  // pages whose stored value is no picture, where a copy needs one


    bool damaged() const { return !blankPages.isEmpty() || !notPictures.isEmpty(); }
    // A message for the user naming the missing pages and those that are no pictures; empty
    // when nothing is wrong.
    QString damageMessage() const;
    // Before any save: how many stored pages lie past the page count and would be dropped by
    // a save; empty when there are none.
    QString pagesPastLastMessage() const;
};

using PageNamer = QString (*)(int page);

// Writes pages 0 … lastPage of book into folder, once under each name the namers give
// (PageFileName, PristineFileName), exactly the stored bytes, in one walk of the page table.
// Pages beyond the stored rows are written as blank white pages and listed in report.
Status ExtractPages(const BookFile& book, qint16 lastPage, const QString& folder,
                    std::initializer_list<PageNamer> namers, ExtractReport& report);

// Writes the text layer of each page 0 … lastPage that has words into folder, once under each
// name the namers give (LayerFileName, PristineLayerFileName). With Remove, every other layer
// file there goes, so the folder's layers are the book's; Keep leaves them (a folder of the
// user's, where such a file is not ours).
enum class StaleLayers { Remove, Keep };
Status ExtractTextLayers(const BookFile& book, qint16 lastPage, const QString& folder,
                         std::initializer_list<PageNamer> namers, StaleLayers stale = StaleLayers::Remove);

// Stores folder's page files 0 … lastPage ("ye<n>.jpg") and their text layers ("ye<n>.json",
// none for a page without words) as the book's pages and lastPage as ys1, in one transaction. A page file that cannot be read stops the save and the book keeps
// its old pages.
Status SavePagesFromFolder(BookFile& book, qint16 lastPage, const QString& folder);

// Stores folder's page files of changedPages and their text layers in place and lastPage as ys1, in one transaction
// (BookFile::savePageChanges): changedPages must list every page the book file does not hold
// yet. A page file that cannot be read stops the save and the book keeps its old pages.
Status SaveChangedPagesFromFolder(BookFile& book, qint16 lastPage, const QList<int>& changedPages,
                                  const QString& folder);

// Writes page of book into folder as "ye<page>.jpg", exactly the stored bytes, and its text
// layer as "ye<page>.json"; rows come from book.readPageRows().
Status ExtractPage(const BookFile& book, const BookFile::PageRows& rows, int page, const QString& folder);

// Writes page into folder as the editor keeps it: bytes as "ye<page>.jpg" and as its pristine
// copy (one file under both names), and the page's text layer from book under both layer names
// (no file for a page without words).
Status WriteEditorPage(const BookFile& book, int page, const QByteArray& bytes, const QString& folder);

// Removes every page file, pristine copy and text layer from folder: a file there afterwards
// was written since.
Status RemovePageFiles(const QString& folder);

// Reads folder's page file "ye<page>.jpg" to be saved; a file that cannot be read gives a
// message saying the book was not saved.
Status ReadPageFile(const QString& folder, int page, QByteArray& bytes);
// Reads folder's text layer "ye<page>.json" to be saved, as the book file keeps it: empty for
// a page without words.
Status ReadLayerFile(const QString& folder, int page, QByteArray& json);

// A blank white page as JPEG bytes.
QByteArray BlankPageJpeg();
