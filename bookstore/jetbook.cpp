#include "bookstore/jetbook.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstdlib>
#include <mdbtools.h>
#include <vector>

namespace {

constexpr qint64 kJetPageBytes = 4096;

QString damaged(const QString& path, const QString& what)
{
    return QCoreApplication::translate("BookStore", "书本文件“%1”已损坏：%2").arg(path, what);
}

QString notOpenedMessage(const QString& path)
{
    const qint64 size = QFileInfo(path).size();
    if (IsJetBookFile(path) && size % kJetPageBytes != 0)
        return damaged(path, QCoreApplication::translate("BookStore", "文件不完整（%1 字节）。").arg(size));
    return QCoreApplication::translate("BookStore", "打不开书本文件“%1”：它不是书本文件。").arg(path);
}

// One column of one table, read row by row: the library copies each row's value of the
// column into the bound buffer, as text, or for a long binary value as its 12-byte header.
class ColumnCursor {
public:
    ~ColumnCursor()
    {
        if (table_)
            mdb_free_tabledef(table_);
    }

    bool open(MdbHandle* mdb, const char* tableName, const char* columnName)
    {
        mdb_ = mdb;
        if (MdbCatalogEntry* entry = mdb_get_catalogentry_by_name(mdb, tableName))
            table_ = mdb_read_table(entry);
        if (!table_ || !mdb_read_columns(table_))
            return false;
        bound_.assign(std::max<size_t>(mdb->bind_size, MDB_BIND_SIZE), '\0');
        const int number = mdb_bind_column_by_name(table_, const_cast<gchar*>(columnName), bound_.data(), &length_);
        if (number < 1)
            return false;
        column_ = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, number - 1));
        mdb_rewind_table(table_);
        return true;
    }

    // Once past the last row the library would start over on its last page: it stays past.
    bool next()
    {
        ended_ = ended_ || mdb_fetch_row(table_) == 0;
        return !ended_;
    }
    bool isNull() const { return length_ == 0; }
    QString text() const { return QString::fromUtf8(bound_.data(), length_); }

    // The long binary value of the current row, NULL as empty; false when fewer bytes could be
    // read than its header says it holds.
    bool longValue(QByteArray& bytes)
    {
        bytes.clear();
        if (isNull())
            return true;
        // The top two bits say where the bytes are kept; the rest is their count.
        const quint32 declared = qFromLittleEndian<quint32>(bound_.data()) & 0x3fffffffu;
        size_t size = 0;
        void* data = mdb_ole_read_full(mdb_, column_, &size);
        if (!data)
            return false;
        bytes = QByteArray(static_cast<const char*>(data), qsizetype(size));
        std::free(data);
        return size == declared;
    }

private:
    MdbHandle* mdb_ = nullptr;
    MdbTableDef* table_ = nullptr;
    MdbColumn* column_ = nullptr;
    std::vector<char> bound_;
    int length_ = 0;
    bool ended_ = false;
};

} // namespace

bool IsJetBookFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(0x18);
    return header.size() == 0x18 && header.mid(4, 15) == "Standard Jet DB" && header[0x14] == 1;
}

struct JetBook::Library {
    ~Library()
    {
        pages.reset();
        if (mdb)
            mdb_close(mdb);
    }
    MdbHandle* mdb = nullptr;
    std::unique_ptr<ColumnCursor> pages;
};

JetBook::JetBook(std::unique_ptr<Library> library) : library_(std::move(library)) {}

JetBook::~JetBook() = default;

Status JetBook::open(const QString& path, std::unique_ptr<JetBook>& book)
{
    book.reset();
    if (!QFileInfo(path).isFile())
        return Status::Error(QCoreApplication::translate("BookStore", "找不到书本文件“%1”。").arg(path));
    auto library = std::make_unique<Library>();
    library->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!library->mdb || !mdb_read_catalog(library->mdb, MDB_TABLE))
        return Status::Error(notOpenedMessage(path));

    std::unique_ptr<JetBook> opened(new JetBook(std::move(library)));
    MdbHandle* mdb = opened->library_->mdb;

    ColumnCursor lastPage;
    bool counted = false;
    const int value = lastPage.open(mdb, "yeshu", "ys1") && lastPage.next() ? lastPage.text().toInt(&counted) : -1;
    if (!counted || value < 0 || value > 32767)
        return Status::Error(damaged(path, QCoreApplication::translate("BookStore", "页数不对。")));
    opened->lastPage_ = qint16(value);

    ColumnCursor lock;
    if (!lock.open(mdb, "bianji", "bianji") || !lock.next())
        return Status::Error(damaged(path, QCoreApplication::translate("BookStore", "读不到编辑锁。")));
    opened->editLock_ = lock.text();

    ColumnCursor movie;
    if (!movie.open(mdb, "swf", "swf") || !movie.next() || !movie.longValue(opened->movie_))
        return Status::Error(damaged(path, QCoreApplication::translate("BookStore", "读不到 swf。")));

    // The pages are read last: the library keeps the current page of the walk in one buffer
    // that reading another table would overwrite.
    opened->library_->pages = std::make_unique<ColumnCursor>();
    if (!opened->library_->pages->open(mdb, "tupian", "tp"))
        return Status::Error(damaged(path, QCoreApplication::translate("BookStore", "没有页面表。")));
    book = std::move(opened);
    return Status::Ok();
}

JetBook::PageRead JetBook::readNextPage(QByteArray& bytes)
{
    bytes.clear();
    ColumnCursor& pages = *library_->pages;
    if (!pages.next())
        return PageRead::End;
    return pages.longValue(bytes) ? PageRead::Read : PageRead::Unreadable;
}
