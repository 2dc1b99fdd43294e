/*
 * Writes a Jet 4 database page by page. The constructor sets aside a definition page for each
 * table, addRow packs rows into data pages and writes a page out when the next row does not fit,
 * and finish adds what depends on the final counts and page lists: definitions, catalog, usage
 * maps and header. Long memo values go to pages shared by the tables. The catalog is tables_[0],
 * so a caller's table 0 is tables_[1]. Rows must come before finish, and finish must be called.
 */
#include "JetWriter.h"

#include "import/JetHeader.h"

#include <QtEndian>
#include <cstring>

namespace kv::jet {

namespace {

constexpr int PageSize = JetWriter::PageSize;
constexpr int DataHeader = 14; // type, 1, free space, owner, stamp, row count
constexpr int MaxRowsPerPage = 255; // a row pointer keeps the row number in one byte
// With Jet 4's pages of 4096 bytes this is 32736 pages for one map page; its first four bytes are
// a header.
constexpr std::uint32_t UsageBitsPerPage = (PageSize - 4) * 8;
constexpr int InlineMemoBytes = 1000; // longer memo values go to pages of their own
// A piece and its four-byte pointer to the next, 4004 bytes, must fit a page, which has room for a
// row of 4080.
constexpr int LongValueChunk = 4000;
// The first pages: header, the file's usage map, the catalog's definition and rows, the
// tables' usage maps; the tables' definitions follow.
constexpr std::uint32_t CatalogDefinitionPage = 2;
constexpr std::uint32_t CatalogDataPage = 3;
constexpr std::uint32_t MapsPage = 4;
// finish writes pages 0 to 4 at these set places, so numbers given out by newPage start here.
constexpr std::uint32_t FirstDefinitionPage = 5;

// Higher bits are dropped without a check, and the bytes from at onwards must already exist in b.
void put16(QByteArray& b, int at, std::uint32_t v)
{
    qToLittleEndian<quint16>(static_cast<quint16>(v), b.data() + at);
}
void put32(QByteArray& b, int at, std::uint32_t v)
{
    qToLittleEndian<quint32>(v, b.data() + at);
}
void put64(QByteArray& b, int at, std::uint64_t v)
{
    qToLittleEndian<quint64>(v, b.data() + at);
}
void putDouble(QByteArray& b, int at, double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    put64(b, at, bits);
}

// Works on UTF-16 units, so a character outside the basic plane takes four bytes.
QByteArray ucs2(const QString& text)
{
    QByteArray out;
    out.resize(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) put16(out, i * 2, text.at(i).unicode());
    return out;
}

// Jet 4's compressed form: after FF FE, characters below 256 take one byte; a zero byte
// switches to two-byte characters and back. A two-byte character whose low byte is zero
// would read as a switch, so such text stays uncompressed.
QByteArray textBytes(const QString& text)
{
    const QByteArray plain = ucs2(text);
    QByteArray packed("\xff\xfe", 2);
    bool narrow = true;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // One such character makes the whole text plain. U+0100 is an example: its bytes are 00
        // 01.
        if (u == 0 || (u > 0xff && (u & 0xff) == 0)) return plain;
        const bool fits = u <= 0xff;
        if (fits != narrow) {
            packed.append('\0');
            narrow = fits;
        }
        if (fits) {
            packed.append(static_cast<char>(u));
        } else {
            packed.append(static_cast<char>(u & 0xff));
            packed.append(static_cast<char>(u >> 8));
        }
    }
    // KAYA packs to 6 bytes against 8 and is stored packed. AŞB would need 8, with two switches
    // around the Ş, against 6 and stays plain. Plain also wins a tie, so an empty text has no
    // bytes at all.
    return packed.size() < plain.size() ? packed : plain;
}

int fixedSize(Type type)
{
    switch (type) {
    case Type::Int16:
        return 2;
    case Type::Long:
        return 4;
    case Type::Money:
    case Type::Double:
    case Type::DateTime:
        return 8;
    default:
        return 0; // yes/no lives in the null mask; text and memo are variable
    }
}

bool isVariable(Type type)
{
    return type == Type::Text || type == Type::Memo || type == Type::Ole;
}

} // namespace

// The whole part counts days from the epoch and the fraction is the time of day, which is taken
// away from a negative day count: 1 January 1900 at noon is 2.5, and 29 December 1899 at 06:00 is
// -1.25.
double jetDate(const QDateTime& when)
{
    static const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(when.date());
    const double time = when.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
}

// One page being filled with rows from its end towards its header.
struct JetWriter::Page {
    std::uint32_t number;
    QByteArray bytes;
    int rows = 0;
    int top = PageSize; // where the lowest row starts

    Page(std::uint32_t n, std::uint32_t owner, bool longValues) : number(n), bytes(PageSize, '\0')
    {
        bytes[0] = 0x01;
        bytes[1] = 0x01;
        // A page of long values carries this mark where a table's page has the number of its
        // definition page.
        if (longValues)
            std::memcpy(bytes.data() + 4, "LVAL", 4);
        else
            put32(bytes, 4, owner);
        setFree();
    }
    // Counts the two-byte pointer the new row needs as well. An empty page of 4096 bytes takes a
    // row of up to 4096 - 14 - 2 = 4080 bytes.
    bool fits(int length) const { return rows < MaxRowsPerPage && top - length >= DataHeader + 2 * (rows + 1); }
    // Does not check for room, so fits has to be asked first. The result is the row's number on
    // the page, from 0, as the long value pointers and usage map pointers need it.
    int add(const QByteArray& row)
    {
        top -= static_cast<int>(row.size());
        std::memcpy(bytes.data() + top, row.constData(), static_cast<size_t>(row.size()));
        put16(bytes, DataHeader + 2 * rows, static_cast<std::uint32_t>(top));
        ++rows;
        put16(bytes, 12, static_cast<std::uint32_t>(rows));
        setFree();
        return rows - 1;
    }
    // Free space is the gap between the end of the pointer list and the lowest row.
    void setFree() { put16(bytes, 2, static_cast<std::uint32_t>(top - DataHeader - 2 * rows)); }
};

// What the writer knows of one table while rows come in. pages holds the numbers of data pages
// already written; current joins them when it is full or at finish.
struct JetWriter::TableState {
    Table def;
    std::uint32_t definitionPage = 0;
    std::vector<std::uint32_t> pages;
    std::unique_ptr<Page> current;
    std::int64_t rows = 0;
    std::int64_t nextCounter = 1;
    std::vector<int> fixedOffset; // per column; -1 for text and memo
    std::vector<int> varIndex; // per column; -1 for fixed columns
    int fixedBytes = 0;
    int varCount = 0;

    explicit TableState(Table t) : def(std::move(t))
    {
        // Long, Text and Money give the offsets 0, -1, 4, the variable indexes -1, 0, -1 and 12
        // fixed bytes. A yes/no column gets an offset but adds no bytes.
        for (const Column& c : def.columns) {
            if (isVariable(c.type)) {
                fixedOffset.push_back(-1);
                varIndex.push_back(varCount++);
            } else {
                fixedOffset.push_back(fixedBytes);
                varIndex.push_back(-1);
                fixedBytes += fixedSize(c.type);
            }
        }
    }
    bool hasCounter() const
    {
        for (const Column& c : def.columns)
            if (c.counter) return true;
        return false;
    }
};

namespace {

// catalogRow in finish passes its values by position, so a change in the order here has to be made
// there too.
Table catalogTable()
{
    return {QStringLiteral("MSysObjects"),
            {{QStringLiteral("Id"), Type::Long},
             {QStringLiteral("ParentId"), Type::Long},
             {QStringLiteral("Name"), Type::Text, 128},
             {QStringLiteral("Type"), Type::Int16},
             {QStringLiteral("Flags"), Type::Long},
             {QStringLiteral("DateCreate"), Type::DateTime},
             {QStringLiteral("DateUpdate"), Type::DateTime},
             {QStringLiteral("LvProp"), Type::Ole}}};
}

} // namespace

JetWriter::JetWriter(const QString& path, std::vector<Table> tables, const QString& password, const QDateTime& created)
        : file_(path), password_(password), created_(created)
{
    // Twenty characters of two bytes fill the 40 bytes the header has for the password.
    if (password.size() > 20) throw WriteError("a database password has at most 20 characters");
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw WriteError("cannot write " + path.toStdString());
    tables_.emplace_back(catalogTable());
    tables_.front().definitionPage = CatalogDefinitionPage;
    // The catalog's first data page has a set number, unlike other tables' pages, which are taken
    // when a row needs one.
    tables_.front().current = std::make_unique<Page>(CatalogDataPage, CatalogDefinitionPage, false);
    nextPage_ = FirstDefinitionPage;
    for (Table& t : tables) {
        tables_.emplace_back(std::move(t));
        // Taken now because data pages name their definition page as owner, though the definition
        // itself is written in finish.
        tables_.back().definitionPage = newPage();
    }
}

// Defined here, where Page and TableState are complete, as their owning pointers need. It does not
// finish the file.
JetWriter::~JetWriter() = default;

void JetWriter::writePage(std::uint32_t number, const QByteArray& bytes)
{
    // Pages are not written in the order of their numbers, so each is placed by seeking. bytes
    // must be exactly one page long.
    if (!file_.seek(static_cast<qint64>(number) * PageSize) || file_.write(bytes) != PageSize)
        throw WriteError("cannot write page " + std::to_string(number));
}

// Values of all tables share one open page; when it is too full it is written and a new one begun.
// The pointer holds the row number in its low byte: page 300, row 2 gives 76802.
std::uint32_t JetWriter::placeLongValue(const QByteArray& bytes)
{
    if (!longValues_ || !longValues_->fits(static_cast<int>(bytes.size()))) {
        if (longValues_) writePage(longValues_->number, longValues_->bytes);
        longValues_ = std::make_unique<Page>(newPage(), 0, true);
    }
    const int row = longValues_->add(bytes);
    return (longValues_->number << 8) | static_cast<std::uint32_t>(row);
}

// The field starts with 12 bytes whose first number is the length in bytes, with a mark in its top
// bits: 80000000 for text that follows in the row, 40000000 for one piece elsewhere, none for a
// chain. Up to 500 UTF-16 units stay in the row, up to 2000 make one piece.
QByteArray JetWriter::memoField(const QString& text)
{
    const QByteArray data = ucs2(text);
    QByteArray field(12, '\0');
    const auto length = static_cast<std::uint32_t>(data.size());
    if (data.size() <= InlineMemoBytes) {
        put32(field, 0, length | 0x80000000u);
        field.append(data);
    } else if (data.size() <= LongValueChunk) {
        put32(field, 0, length | 0x40000000u);
        put32(field, 4, placeLongValue(data));
    } else {
        // A chain of pieces, each with a pointer to the next: written last piece first.
        std::uint32_t next = 0;
        // For 9000 bytes the pieces start at 8000, 4000 and 0. Writing from the back means the
        // pointer to the next piece is known, and the last pointer made is the one to the
        // beginning. The - 1 keeps a length of exactly 8000 from giving an empty piece.
        for (qsizetype end = data.size(); end > 0;) {
            const qsizetype start = ((end - 1) / LongValueChunk) * LongValueChunk;
            QByteArray piece(4, '\0');
            put32(piece, 0, next);
            piece.append(data.mid(start, end - start));
            next = placeLongValue(piece);
            end = start;
        }
        put32(field, 0, length);
        put32(field, 4, next);
    }
    return field;
}

// A row is the column count, the fixed values, the variable values, their table of starts and the
// mask of present columns. It also moves the table's counter on and may place memo text on other
// pages, so pack a row once.
QByteArray JetWriter::packRow(TableState& t, const std::vector<Value>& values)
{
    const auto& columns = t.def.columns;
    if (values.size() != columns.size()) throw WriteError("wrong number of values for " + t.def.name.toStdString());
    const int count = static_cast<int>(columns.size());
    QByteArray mask((count + 7) / 8, '\0');
    // Column 9 is bit 1 of byte 1.
    const auto setPresent = [&](int i) { mask[i / 8] = static_cast<char>(mask[i / 8] | (1 << (i % 8))); };

    QByteArray row(2 + t.fixedBytes, '\0');
    put16(row, 0, static_cast<std::uint32_t>(count));
    std::vector<int> varStart(static_cast<size_t>(t.varCount), 0);
    std::vector<const Value*> varValue(static_cast<size_t>(t.varCount), nullptr);
    for (int i = 0; i < count; ++i) {
        const Column& c = columns[static_cast<size_t>(i)];
        Value v = values[static_cast<size_t>(i)];
        if (c.counter) {
            // A missing counter value gets the next number. A given one moves the counter past it,
            // so 7 makes the next number at least 8, while a lower value does not turn it back.
            if (std::holds_alternative<std::monostate>(v)) v = t.nextCounter;
            t.nextCounter = std::max(t.nextCounter, std::get<std::int64_t>(v) + 1);
        }
        if (isVariable(c.type)) {
            // Points into the caller's values and not at v, which is gone when this pass of the
            // loop ends.
            varValue[static_cast<size_t>(t.varIndex[static_cast<size_t>(i)])] = &values[static_cast<size_t>(i)];
            continue;
        }
        // A null leaves its bytes zero and its mask bit clear; the place is kept, since the
        // offsets are the same in each row.
        if (std::holds_alternative<std::monostate>(v)) continue;
        const int at = 2 + t.fixedOffset[static_cast<size_t>(i)];
        const auto whole = [&] {
            if (const auto* n = std::get_if<std::int64_t>(&v)) return *n;
            throw WriteError("not a whole number in " + c.name.toStdString());
        };
        const auto real = [&] {
            if (const auto* d = std::get_if<double>(&v)) return *d;
            if (const auto* n = std::get_if<std::int64_t>(&v)) return static_cast<double>(*n);
            throw WriteError("not a number in " + c.name.toStdString());
        };
        switch (c.type) {
        // The mask bit is the value itself, so false and null are stored alike. The continue keeps
        // setPresent below from turning false into true.
        case Type::Bool:
            if (whole() != 0) setPresent(i);
            continue;
        case Type::Int16:
            put16(row, at, static_cast<std::uint32_t>(whole()));
            break;
        case Type::Long:
            put32(row, at, static_cast<std::uint32_t>(whole()));
            break;
        case Type::Money:
            put64(row, at, static_cast<std::uint64_t>(whole()));
            break;
        case Type::Double:
        case Type::DateTime:
            putDouble(row, at, real());
            break;
        default:
            break;
        }
        setPresent(i);
    }
    for (int k = 0; k < t.varCount; ++k) {
        // Noted for a null column too. It then equals the start of the next one, or the end of the
        // data, which gives a length of zero.
        varStart[static_cast<size_t>(k)] = static_cast<int>(row.size());
        const Value* v = varValue[static_cast<size_t>(k)];
        const auto* text = std::get_if<QString>(v);
        if (!text) continue;
        for (int i = 0; i < count; ++i)
            if (t.varIndex[static_cast<size_t>(i)] == k) {
                setPresent(i);
                row.append(columns[static_cast<size_t>(i)].type == Type::Memo ? memoField(*text) : textBytes(*text));
            }
    }
    if (t.varCount > 0) {
        // The end of the data, then the start of each variable column, last column first.
        QByteArray tail(2 * (t.varCount + 2), '\0');
        // Two variable columns starting at 10 and 14, with data ending at 20, give the numbers 20,
        // 14, 10 and then the count 2.
        put16(tail, 0, static_cast<std::uint32_t>(row.size()));
        for (int k = 0; k < t.varCount; ++k)
            put16(tail, 2 + 2 * (t.varCount - 1 - k), static_cast<std::uint32_t>(varStart[static_cast<size_t>(k)]));
        put16(tail, 2 + 2 * t.varCount, static_cast<std::uint32_t>(t.varCount));
        row.append(tail);
    }
    // The mask comes last, so it can be found from the row's end whatever the length of the
    // variable part.
    row.append(mask);
    return row;
}

void JetWriter::putRow(TableState& t, Page& page, const QByteArray& row)
{
    page.add(row);
    ++t.rows;
}

void JetWriter::addRow(int table, const std::vector<Value>& values)
{
    // The + 1 steps over the catalog, which callers cannot reach. A call after finish is refused
    // here as well.
    if (finished_ || table < 0 || table + 1 >= static_cast<int>(tables_.size())) throw WriteError("no such table");
    TableState& t = tables_[static_cast<size_t>(table) + 1];
    const QByteArray row = packRow(t, values);
    // A longer row would not fit even an empty page.
    if (row.size() > PageSize - DataHeader - 2)
        throw WriteError("a row of " + t.def.name.toStdString() + " is too long");
    // Only the open page is tried; pages already written are not filled further.
    if (t.current && !t.current->fits(static_cast<int>(row.size()))) {
        writePage(t.current->number, t.current->bytes);
        t.pages.push_back(t.current->number);
        t.current.reset();
    }
    // The page is taken with the first row, so a table without rows has no data page and an empty
    // usage map.
    if (!t.current) t.current = std::make_unique<Page>(newPage(), t.definitionPage, false);
    putRow(t, *t.current, row);
}

// Row count and next counter go into the page, so it is built after the last row. The whole
// definition has to fit one page.
QByteArray JetWriter::tableDefinition(const TableState& t, bool system, std::uint32_t usedMap,
                                      std::uint32_t freeMap) const
{
    QByteArray d(PageSize, '\0');
    d[0] = 0x02;
    d[1] = 0x01;
    const auto count = static_cast<std::uint32_t>(t.def.columns.size());
    put32(d, 16, static_cast<std::uint32_t>(t.rows));
    if (t.hasCounter()) {
        put32(d, 20, static_cast<std::uint32_t>(t.nextCounter));
        d[24] = 0x01;
    }
    d[40] = static_cast<char>(system ? 0x53 : 0x4E);
    put16(d, 41, count);
    put16(d, 43, static_cast<std::uint32_t>(t.varCount));
    put16(d, 45, count);
    put32(d, 55, usedMap);
    put32(d, 59, freeMap);
    int at = 63;
    for (std::uint32_t i = 0; i < count; ++i) {
        const Column& c = t.def.columns[i];
        const bool variable = isVariable(c.type);
        // The number behind Type goes into the file as the column's type code, so the values of
        // that enum are part of the format.
        d[at] = static_cast<char>(c.type);
        put16(d, at + 5, i);
        put16(d, at + 7, variable ? static_cast<std::uint32_t>(t.varIndex[i]) : 0);
        put16(d, at + 9, i);
        if (variable) put16(d, at + 11, 0x0409); // the general sort order
        d[at + 15] = static_cast<char>((variable ? 0x02 : 0x03) | (c.counter ? 0x04 : 0));
        d[at + 16] = static_cast<char>(c.type == Type::Text ? 0x01 : 0); // compressed text allowed
        // Counted from the end of the row's two-byte column count, which is why packRow adds 2 to
        // it.
        put16(d, at + 21, variable ? 0 : static_cast<std::uint32_t>(t.fixedOffset[i]));
        // Text length is in bytes, two for each character: 255 characters give 510.
        const int length = c.type == Type::Text ? 2 * c.chars : c.type == Type::Bool ? 1 : fixedSize(c.type);
        put16(d, at + 23, static_cast<std::uint32_t>(length));
        at += 25;
    }
    for (const Column& c : t.def.columns) {
        const QByteArray name = ucs2(c.name);
        // Room for the length, the name and the closing FFFF. The names follow the column entries
        // in the same order.
        if (at + 2 + name.size() + 2 > PageSize)
            throw WriteError("table definition of " + t.def.name.toStdString() + " too long");
        put16(d, at, static_cast<std::uint32_t>(name.size()));
        std::memcpy(d.data() + at + 2, name.constData(), static_cast<size_t>(name.size()));
        at += 2 + static_cast<int>(name.size());
    }
    put16(d, at, 0xFFFF); // no usage maps of single columns
    at += 2;
    // The length leaves out the page's first eight bytes.
    put32(d, 8, static_cast<std::uint32_t>(at - 8));
    put16(d, 2, static_cast<std::uint32_t>(PageSize - at - 8));
    return d;
}

QByteArray JetWriter::header() const
{
    QByteArray h(PageSize, '\0');
    h[1] = 0x01;
    std::memcpy(h.data() + 4, "Standard Jet DB", 15);
    put32(h, 0x14, 1); // Jet 4
    put16(h, 0x3C, 1254);
    put32(h, 0x3E, 0); // pages are not encrypted
    const double created = jetDate(created_);
    // The password is masked with the creation date's whole days.
    QByteArray mask(4, '\0');
    // The fraction is cut off, so a creation date of 45000.75 masks with 45000. The four mask
    // bytes repeat over the 40 bytes, and the date itself is stored further on for a reader to
    // undo this.
    put32(mask, 0, static_cast<std::uint32_t>(static_cast<std::int32_t>(created)));
    QByteArray pwd = ucs2(password_);
    pwd.resize(40, '\0');
    for (int i = 0; i < 40; ++i) h[0x42 + i] = static_cast<char>(pwd[i] ^ mask[i % 4]);
    put32(h, 0x6E, 0x0409);
    // Has to be in place before the cipher, which runs over the 128 bytes from 0x18 to 0x97 and so
    // covers the code page, password and date set above.
    putDouble(h, 0x72, created);
    import::applyHeaderCipher(h, 0x18, 128);
    return h;
}

void JetWriter::finish()
{
    if (finished_) return;
    // Set before the work, so a second call returns at once even when the first one threw.
    finished_ = true;
    const double now = jetDate(created_);
    TableState& catalog = tables_.front();
    const auto catalogRow = [&](std::uint32_t id, const QString& name, std::uint32_t flags) {
        // A table's id in the catalog is the number of its definition page, which is how a reader
        // gets from a name to the columns.
        const QByteArray row = packRow(catalog, {std::int64_t(id), std::int64_t(0x0F000001), name, std::int64_t(1),
                                                 std::int64_t(flags), now, now, std::monostate {}});
        if (!catalog.current->fits(static_cast<int>(row.size()))) {
            writePage(catalog.current->number, catalog.current->bytes);
            catalog.pages.push_back(catalog.current->number);
            catalog.current = std::make_unique<Page>(newPage(), CatalogDefinitionPage, false);
        }
        putRow(catalog, *catalog.current, row);
    };
    // The catalog lists itself too, with flags of its own. These rows come before the open pages
    // are written below, so the catalog's last page goes out with the others.
    catalogRow(CatalogDefinitionPage, catalog.def.name, 0x80000002u);
    for (size_t i = 1; i < tables_.size(); ++i) catalogRow(tables_[i].definitionPage, tables_[i].def.name, 0);

    for (TableState& t : tables_)
        if (t.current) {
            writePage(t.current->number, t.current->bytes);
            t.pages.push_back(t.current->number);
            t.current.reset();
        }
    if (longValues_) writePage(longValues_->number, longValues_->bytes);

    // Each table's pages, one bit a page, on map pages that the table's usage map lists.
    Page maps(MapsPage, 0, false);
    for (size_t i = 0; i < tables_.size(); ++i) {
        TableState& t = tables_[i];
        std::uint32_t last = 0;
        for (std::uint32_t p : t.pages) last = std::max(last, p);
        // A last page of 40000 needs two slots, as 40000 / 32736 is 1. A table without pages still
        // gets one slot.
        const std::uint32_t mapSlots = last / UsageBitsPerPage + 1;
        QByteArray used(1 + 4 * static_cast<int>(mapSlots), '\0');
        // Same number of slots, all left at zero: no page is noted as having room.
        QByteArray free = used;
        used[0] = free[0] = 0x01;
        for (std::uint32_t s = 0; s < mapSlots; ++s) {
            QByteArray bits(PageSize, '\0');
            bits[0] = 0x05;
            bits[1] = 0x01;
            bool any = false;
            for (std::uint32_t p : t.pages)
                if (p / UsageBitsPerPage == s) {
                    // Page 40000 falls in slot 1 as bit 7264, which is bit 0 of byte 908 after the
                    // four header bytes.
                    const std::uint32_t b = p % UsageBitsPerPage;
                    bits[4 + static_cast<int>(b / 8)] =
                            static_cast<char>(bits[4 + static_cast<int>(b / 8)] | (1 << (b % 8)));
                    any = true;
                }
            // The slot stays 0 and no map page is spent on a range the table does not use.
            if (!any) continue;
            const std::uint32_t page = newPage();
            writePage(page, bits);
            put32(used, 1 + 4 * static_cast<int>(s), page);
        }
        // The maps of all tables share the one page MapsPage, since the pointers below name it.
        if (!maps.fits(static_cast<int>(used.size() + free.size()))) throw WriteError("too many usage maps");
        const std::uint32_t usedRow = (MapsPage << 8) | static_cast<std::uint32_t>(maps.add(used));
        const std::uint32_t freeRow = (MapsPage << 8) | static_cast<std::uint32_t>(maps.add(free));
        // Written only now, because the definition holds the pointers to both map rows.
        writePage(t.definitionPage, tableDefinition(t, i == 0, usedRow, freeRow));
    }
    writePage(MapsPage, maps.bytes);

    // The file's own map: every page in use, as far as one row reaches.
    Page global(1, 0, false);
    // No page is taken after this point, so nextPage_ is final. The cap of 3900 bytes covers the
    // first 31200 pages and keeps the row within its page.
    const int mapBytes = std::min<int>(static_cast<int>((nextPage_ + 7) / 8), 3900);
    QByteArray all(5 + mapBytes, '\0');
    for (std::uint32_t p = 0; p < nextPage_ && p / 8 < static_cast<std::uint32_t>(mapBytes); ++p)
        all[5 + static_cast<int>(p / 8)] = static_cast<char>(all[5 + static_cast<int>(p / 8)] | (1 << (p % 8)));
    global.add(all);
    writePage(1, global.bytes);
    // The header goes last, so a run that stops earlier leaves no valid first page.
    writePage(0, header());
    // Brings out write errors still held back by buffering, which close() would not report to the
    // caller.
    if (!file_.flush()) throw WriteError("cannot write the file");
    file_.close();
}

} // namespace kv::jet
