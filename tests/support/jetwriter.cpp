// A Jet 4 writer for test fixtures only: just the structures readers walk (header, catalog,
// table definitions, usage maps, data and long-value pages), no indexes and no free-space
// bookkeeping beyond what a reader checks.
#include "tests/support/jetwriter.h"

#include <QFile>
#include <QtEndian>
#include <optional>

namespace {

// Pages are joined back to back, so page n starts at byte n * 4096 of the file.
constexpr int kPageSize = 4096;
constexpr int kRowCountAt = 12;  // data pages: row count, then the row offsets
// Map rows are referred to as page << 8 | row, as long-value rows are.
constexpr int kMapsPage = 1;     // the usage-map rows of every table
constexpr int kCatalogPage = 2;  // MSysObjects' table definition: fixed by the format
constexpr int kLongValueHeader = 12;
// The bytes at the start of each chain link that hold the next link's place.
constexpr int kChainLink = 4;
// A long-value row that fills a page on its own.
constexpr int kLongRowMax = kPageSize - kRowCountAt - 2 - 2;

enum ColumnType : quint8 { Integer = 0x03, Long = 0x04, Text = 0x0a, LongBinary = 0x0b };

struct Column {
    QString name;
    ColumnType type;
};

// Integer and Long go in a row's fixed area; every other type is stored as a variable field.
bool isFixed(ColumnType type)
{
    return type == Integer || type == Long;
}

// Only meaningful for fixed types; anything not Integer counts as 4 bytes.
int fixedSize(ColumnType type)
{
    return type == Integer ? 2 : 4;
}

// A stored value: fixed bytes or variable bytes; nullopt is NULL.
using Field = std::optional<QByteArray>;

// rows hold one Field per column, in column order; flags go to the table's catalog row, and system
// picks the type byte on its definition page.
struct Table {
    QString name;
    QList<Column> columns;
    QList<QList<Field>> rows;
    quint32 flags = 0;
    bool system = false;
};

void put16(QByteArray& bytes, int at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void put32(QByteArray& bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    put16(bytes, 0, value);
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    put32(bytes, 0, value);
    return bytes;
}

// Two bytes per UTF-16 unit in the host's byte order, with no length or terminator.
QByteArray ucs2(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Standard RC4: key schedule, then the keystream is XORed over data in place, so running it again
// with the same key restores the bytes.
void rc4(const QByteArray& key, char* data, int size)
{
    quint8 s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = quint8(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + quint8(key[i % key.size()])) & 0xff;
        std::swap(s[i], s[j]);
    }
    for (int k = 0, i = 0, j = 0; k < size; ++k) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        data[k] = char(quint8(data[k]) ^ s[(s[i] + s[j]) & 0xff]);
    }
}

// A page that holds rows, filled from its end towards its header.
QByteArray rowPage(quint32 owner)
{
    // The owner at offset 4 is the definition page for table data, "LVAL" for long values and 0
    // for the maps page. The free count at offset 2 starts at 4096 - 12 - 2 = 4082, leaving room
    // for the row count.
    QByteArray page(kPageSize, '\0');
    page[0] = 0x01;
    page[1] = 0x01;
    put32(page, 4, owner);
    put16(page, 2, kPageSize - kRowCountAt - 2);
    return page;
}

int freeSpace(const QByteArray& page)
{
    return qFromLittleEndian<quint16>(page.constData() + 2);
}

// Adds row to page and gives its number on the page, or -1 when it does not fit.
int addRow(QByteArray& page, const QByteArray& row)
{
    // Each row also costs a 2-byte offset. On a fresh page a 100-byte row needs 102 of the 4082
    // bytes: it goes at 3996, its offset goes at 14, the count becomes 1 and the free count 3980.
    const int free = freeSpace(page);
    if (row.size() + 2 > free)
        return -1;
    const int count = qFromLittleEndian<quint16>(page.constData() + kRowCountAt);
    // Rows grow downward: a new row ends where the latest one starts, and that start is the last
    // offset in the table.
    const int end = count == 0 ? kPageSize : qFromLittleEndian<quint16>(page.constData() + kRowCountAt + 2 * count);
    const int start = end - row.size();
    page.replace(start, row.size(), row);
    put16(page, kRowCountAt + 2 + 2 * count, quint16(start));
    put16(page, kRowCountAt, quint16(count + 1));
    put16(page, 2, quint16(free - row.size() - 2));
    return count;
}

class JetFileBuilder {
public:
    explicit JetFileBuilder(const JetBookContent& content) : content_(content)
    {
        // Page 0 is reserved here and replaced by the header at the end of build; page 1 is the
        // maps page, created before any map row is placed.
        pages_.append(QByteArray(kPageSize, '\0'));
        pages_.append(rowPage(0));
    }

    QByteArray build(QList<Table> tables)
    {
        // Definitions first, at pages the catalog can name before any data is laid out.
        const int firstDefinition = kCatalogPage + 1;
        // With five tables, the catalog's definition is page 2, the tables' definitions are pages
        // 3 to 7, and every page appended later starts at 8.
        pages_.append(QByteArray(kPageSize, '\0'));
        for (int t = 0; t < tables.size(); ++t)
            pages_.append(QByteArray(kPageSize, '\0'));

        Table catalog = catalogTable();
        catalog.rows.append(catalogRow(kCatalogPage, catalog.name, catalog.flags));
        for (int t = 0; t < tables.size(); ++t)
            catalog.rows.append(catalogRow(firstDefinition + t, tables[t].name, tables[t].flags));

        // The catalog is laid out first, so its data pages come straight after the definitions.
        writeTable(catalog, kCatalogPage);
        for (int t = 0; t < tables.size(); ++t)
            writeTable(tables[t], firstDefinition + t);

        pages_[0] = headerPage();
        // Encoding runs last because RC4 must see each page's final bytes.
        if (content_.encodingKey != 0)
            encodePages();
        return pages_.join();
    }

private:
    static Table catalogTable()
    {
        return {QStringLiteral("MSysObjects"),
                {{QStringLiteral("Id"), Long},
                 {QStringLiteral("Name"), Text},
                 {QStringLiteral("Type"), Integer},
                 {QStringLiteral("Flags"), Long},
                 {QStringLiteral("LvProp"), LongBinary}},
                {},
                0x80000002u,
                true};
    }

    static QList<Field> catalogRow(quint32 definitionPage, const QString& name, quint32 flags)
    {
        // Every catalog row has Type 1 and a NULL LvProp.
        return {le32(definitionPage), ucs2(name), le16(1), le32(flags), std::nullopt};
    }

    // Lays out a table: its data pages come first, then the long values their rows point to,
    // as a database that appended the rows in order would hold them.
    void writeTable(const Table& table, int definitionPage)
    {
        // First pass: decide which long values stay in their row and predict each row's size
        // before any page is touched.
        QList<QList<bool>> inline_;
        QList<int> rowSizes;
        for (const QList<Field>& row : table.rows) {
            QList<bool> kept;
            int size = 0;
            for (int c = 0; c < table.columns.size(); ++c) {
                // With inlineLimit 64, a 50-byte LongBinary value stays in the row and a 100-byte
                // one moves to a long-value page; a NULL one counts as in the row.
                const bool inRow = table.columns[c].type != LongBinary || !row[c] ||
                                   row[c]->size() <= content_.inlineLimit;
                kept.append(inRow);
                size += fieldSize(table.columns[c], row[c], inRow);
            }
            inline_.append(kept);
            rowSizes.append(size + rowOverhead(table));
        }

        // The data pages the rows fill, reserved before the long values take pages after them.
        QList<int> dataPages;
        QList<int> rowPageIndex;
        int free = 0;
        for (int size : rowSizes) {
            // This packing repeats addRow's fit test, so every row fits the page it is given. The
            // first row always opens a page, and a table without rows gets no data page.
            if (dataPages.isEmpty() || size + 2 > free) {
                dataPages.append(int(pages_.size()));
                pages_.append(rowPage(quint32(definitionPage)));
                free = freeSpace(pages_.last());
            }
            free -= size + 2;
            rowPageIndex.append(int(dataPages.size()) - 1);
        }

        // Encoding places long values, which appends their pages only now, after all of the
        // table's data pages.
        for (int r = 0; r < table.rows.size(); ++r) {
            QByteArray row = encodeRow(table, table.rows[r], inline_[r]);
            // A wrong prediction would have sent the row to a page it may not fit, and addRow
            // would silently drop it.
            Q_ASSERT(row.size() == rowSizes[r]);
            addRow(pages_[dataPages[rowPageIndex[r]]], row);
        }

        // Written last because the usage map needs the final list of data pages.
        pages_[definitionPage] = definitionPageFor(table, mapRow(dataPages), emptyMapRow());
    }

    static int fieldSize(const Column& column, const Field& field, bool inRow)
    {
        // A NULL fixed field still takes its full size, because encodeRow writes zeros there.
        if (isFixed(column.type))
            return fixedSize(column.type);
        if (!field)
            return 0;
        if (column.type != LongBinary)
            return int(field->size());
        // An out-of-row long value keeps only its 12-byte header in the row.
        return kLongValueHeader + (inRow ? int(field->size()) : 0);
    }

    static int variableCount(const Table& table)
    {
        int count = 0;
        for (const Column& column : table.columns)
            count += isFixed(column.type) ? 0 : 1;
        return count;
    }

    // Column count, end of data, offsets, variable count and null mask.
    static int rowOverhead(const Table& table)
    {
        const int variables = variableCount(table);
        // For MSysObjects (five columns, two of them variable) this is 2 + 2 + 4 + 2 + 1 = 11
        // bytes.
        return 2 + 2 + 2 * variables + 2 + (int(table.columns.size()) + 7) / 8;
    }

    QByteArray encodeRow(const Table& table, const QList<Field>& row, const QList<bool>& inRow)
    {
        QByteArray fixed;
        QList<QByteArray> variables;
        QByteArray nullMask((table.columns.size() + 7) / 8, '\0');
        for (int c = 0; c < table.columns.size(); ++c) {
            const Column& column = table.columns[c];
            const Field& field = row[c];
            // A set bit in the null mask means the value is present.
            if (field)
                nullMask[c / 8] = char(nullMask[c / 8] | (1 << (c % 8)));
            if (isFixed(column.type))
                fixed += field ? *field : QByteArray(fixedSize(column.type), '\0');
            else if (!field)
                variables.append(QByteArray());
            else if (column.type == LongBinary)
                variables.append(longValueField(*field, inRow[c]));
            else
                variables.append(*field);
        }

        // Layout: column count, fixed bytes, variable bytes, end of data, variable offsets last
        // column first, variable count, null mask. The first catalog row has 12 bytes of count and
        // fixed data, its 22-byte name at 12, an empty LvProp at 34, then 34, offsets 34 and 12,
        // count 2 and mask 0x0f: 43 bytes in all.
        QByteArray bytes = le16(quint16(table.columns.size())) + fixed;
        QList<quint16> offsets;
        for (const QByteArray& value : variables) {
            offsets.append(quint16(bytes.size()));
            bytes += value;
        }
        bytes += le16(quint16(bytes.size()));
        for (qsizetype i = offsets.size() - 1; i >= 0; --i)
            bytes += le16(offsets[i]);
        bytes += le16(quint16(variables.size()));
        return bytes + nullMask;
    }

    // The 12-byte long-value header: length and where the bytes are, then inline bytes.
    QByteArray longValueField(const QByteArray& value, bool inRow)
    {
        QByteArray field(kLongValueHeader, '\0');
        // With hugeLengths, 0x3fffffff is stored in place of the real length, whatever the value's
        // size.
        quint32 lengthAndKind = content_.hugeLengths ? 0x3fffffffu : quint32(value.size());
        // The two top bits give the kind: 0x80000000 for bytes in the row, 0x40000000 for one row
        // elsewhere, and neither for a chain.
        if (inRow) {
            put32(field, 0, lengthAndKind | 0x80000000u);
            return field + value;
        }
        // Values up to 4080 bytes fit one long-value row, which then fills an empty page exactly.
        if (value.size() <= kLongRowMax) {
            put32(field, 0, lengthAndKind | 0x40000000u);
            put32(field, 4, placeLongRow(value));
            return field;
        }
        put32(field, 0, lengthAndKind);
        put32(field, 4, placeChain(value));
        return field;
    }

    // Each link holds the next link's place, 0 for the last, then its share of the bytes. The
    // links are placed last first so that each knows where its successor went.
    quint32 placeChain(const QByteArray& value)
    {
        // By default a link's 4 bytes plus its share make up a full 4080-byte row.
        const int share = content_.chainLinkBytes > 0 ? content_.chainLinkBytes : kLongRowMax - kChainLink;
        quint32 next = 0;
        quint32 last = 0;
        // A 10000-byte value with share 4076 is placed as the links at 8152 (1848 bytes), 4076 and
        // 0, and the place of the link at 0 is returned.
        for (qsizetype start = (value.size() - 1) / share * share; start >= 0; start -= share) {
            next = placeLongRow(le32(next) + value.mid(start, share));
            last = last == 0 ? next : last;
        }
        // last is the tail link, placed first with a next of 0; its row's offset is looked up and
        // that 0 is overwritten with the head's place, so the chain loops back to its start.
        if (content_.loopingChains) {
            QByteArray& page = pages_[last >> 8];
            put32(page, qFromLittleEndian<quint16>(page.constData() + kRowCountAt + 2 + 2 * (last & 0xff)), next);
        }
        return next;
    }

    // Page and row number of a new long-value row, packed onto the last long-value page.
    quint32 placeLongRow(const QByteArray& row)
    {
        // A row's place keeps its number in one byte.
        if (longValuePage_ < 0 || freeSpace(pages_[longValuePage_]) < row.size() + 2 ||
            qFromLittleEndian<quint16>(pages_[longValuePage_].constData() + kRowCountAt) > 0xff) {
            longValuePage_ = int(pages_.size());
            pages_.append(rowPage(qFromLittleEndian<quint32>("LVAL")));
        }
        const int index = addRow(pages_[longValuePage_], row);
        Q_ASSERT(index >= 0);
        // Row 3 on page 7 becomes 0x703.
        return quint32(longValuePage_) << 8 | quint32(index);
    }

    // A usage map that lists the table's data pages, kept on the maps page.
    quint32 mapRow(const QList<int>& dataPages)
    {
        // A type byte 0, the first page, then one bit per page from it: data pages 9 and 10 give
        // first 9 and the single byte 0x03.
        const int first = dataPages.isEmpty() ? 0 : dataPages.first();
        const int span = dataPages.isEmpty() ? 0 : dataPages.last() - first + 1;
        QByteArray map = QByteArray(1, '\0') + le32(quint32(first)) + QByteArray((span + 7) / 8, '\0');
        for (int page : dataPages)
            map[5 + (page - first) / 8] = char(map[5 + (page - first) / 8] | (1 << ((page - first) % 8)));
        return placeMapRow(map);
    }

    quint32 emptyMapRow()
    {
        // Placed once on first use and shared by every table as its free-space map.
        if (!emptyMap_)
            emptyMap_ = placeMapRow(QByteArray(1, '\0') + le32(0));
        return *emptyMap_;
    }

    quint32 placeMapRow(const QByteArray& map)
    {
        // Every map row goes on page 1, so they must all fit its 4082 bytes.
        const int index = addRow(pages_[kMapsPage], map);
        Q_ASSERT(index >= 0);
        return quint32(kMapsPage) << 8 | quint32(index);
    }

    QByteArray definitionPageFor(const Table& table, quint32 usageMap, quint32 freeMap) const
    {
        QByteArray page(kPageSize, '\0');
        page[0] = 0x02;
        page[1] = 0x01;
        put32(page, 16, quint32(table.rows.size()));
        page[40] = table.system ? 0x53 : 0x4e;
        put16(page, 41, quint16(table.columns.size()));
        put16(page, 43, quint16(variableCount(table)));
        put16(page, 45, quint16(table.columns.size()));
        put32(page, 55, usageMap);
        put32(page, 59, freeMap);

        // Column descriptors are 25 bytes each from offset 63; fixed columns get running offsets
        // in column order and variable ones a running index. In MSysObjects, Id, Type and Flags
        // sit at fixed offsets 0, 4 and 6, and Name and LvProp are variables 0 and 1.
        int at = 63;
        int fixedOffset = 0;
        int variableIndex = 0;
        for (int c = 0; c < table.columns.size(); ++c) {
            const Column& column = table.columns[c];
            const bool fixed = isFixed(column.type);
            page[at] = char(column.type);
            put16(page, at + 5, quint16(c));
            put16(page, at + 7, quint16(fixed ? 0 : variableIndex));
            put16(page, at + 9, quint16(c));
            if (column.type == Text)
                put16(page, at + 11, 0x0409);  // general sort order
            page[at + 15] = char(fixed ? 0x03 : 0x02);
            put16(page, at + 21, quint16(fixed ? fixedOffset : 0));
            put16(page, at + 23, quint16(fixed ? fixedSize(column.type) : column.type == Text ? 510 : 0));
            if (fixed)
                fixedOffset += fixedSize(column.type);
            else
                ++variableIndex;
            at += 25;
        }
        // Names follow the descriptors, each as a 2-byte byte length and then its UCS-2 text.
        for (const Column& column : table.columns) {
            const QByteArray name = ucs2(column.name);
            page.replace(at, 2 + name.size(), le16(quint16(name.size())) + name);
            at += 2 + int(name.size());
        }
        put16(page, at, 0xffff);  // no per-column usage maps follow
        at += 2;
        // Offset 8 holds where the definition ends, and offset 2 the bytes left after it less 8.
        put32(page, 8, quint32(at));
        put16(page, 2, quint16(kPageSize - at - 8));
        return page;
    }

    QByteArray headerPage() const
    {
        QByteArray page(kPageSize, '\0');
        page[1] = 0x01;
        page.replace(4, 15, "Standard Jet DB");
        put32(page, 0x14, 1);  // Jet 4
        put16(page, 0x3c, 1252);
        put32(page, 0x3e, content_.encodingKey);
        put16(page, 0x6e, 0x0409);
        // 2000-01-01 as a day count; it also masks the password.
        const double created = 36526.0;
        qToLittleEndian(created, page.data() + 0x72);
        const QByteArray mask = le32(quint32(created));
        // At most 20 characters; shorter passwords are padded with zero bytes, so all 40 bytes are
        // masked, each XORed with the mask byte at its index mod 4.
        const QByteArray password = ucs2(content_.password.left(20));
        for (int i = 0; i < 40; ++i) {
            const char plain = i < password.size() ? password[i] : '\0';
            page[0x42 + i] = char(plain ^ mask[i % 4]);
        }
        // These 128 bytes from 0x18 cover the version, code page, encoding key and masked password
        // written above, so this must come after them.
        rc4(QByteArray("\xc7\xda\x39\x6b", 4), page.data() + 0x18, 128);
        return page;
    }

    void encodePages()
    {
        // Page 0 stays plain; each other page uses its own key, the encoding key XORed with its
        // page number, so page 3 uses key ^ 3.
        for (qsizetype p = 1; p < pages_.size(); ++p)
            rc4(le32(content_.encodingKey ^ quint32(p)), pages_[p].data(), kPageSize);
    }

    // Held by reference: content must outlive the builder.
    const JetBookContent& content_;
    QList<QByteArray> pages_;
    // -1 until the first long value opens a long-value page.
    int longValuePage_ = -1;
    std::optional<quint32> emptyMap_;
};

} // namespace

QByteArray JetBookBytes(const JetBookContent& content)
{
    // With lastPage negative, the index of the last page is used; with no pages either, -1 is
    // stored as 0xffff.
    const int lastPage = content.lastPage >= 0 ? content.lastPage : int(content.pages.size()) - 1;
    Table pages{QStringLiteral("tupian"), {{QStringLiteral("tp"), LongBinary}}, {}};
    for (const QByteArray& page : content.pages)
        pages.rows.append({page});
    // The pages last, as a book whose pages were added after its other rows.
    const QList<Table> tables = {
        {QStringLiteral("yeshu"), {{QStringLiteral("ys1"), Integer}}, {{le16(quint16(lastPage))}}},
        {QStringLiteral("bianji"), {{QStringLiteral("bianji"), Text}}, {{ucs2(content.editLock)}}},
        {QStringLiteral("cheng"), {{QStringLiteral("cheng"), LongBinary}}, {{content.program}}},
        {QStringLiteral("swf"), {{QStringLiteral("swf"), LongBinary}}, {{content.movie}}},
        pages,
    };
    return JetFileBuilder(content).build(tables);
}

bool WriteJetBook(const QString& path, const JetBookContent& content)
{
    QFile file(path);
    // True only when the file opens, the write does not fail and the flush succeeds; each step
    // runs only if the one before succeeded.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(JetBookBytes(content)) >= 0 &&
           file.flush();
}
