#include "import/JetBooks.h"

#include "import/ImportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtEndian>

#include <cstring>
#include <mdbtools.h>

namespace kv::import {

namespace {

// Memo values up to this many bytes of UTF-8 are read whole; longer ones are marked as cut.
constexpr size_t BindSize = 256 * 1024;

QString damaged(const QString& table)
{
    return QStringLiteral("Eski veritabanı dosyası bozuk: \"%1\" tablosu okunamadı. Dosyanın sağlam bir "
                          "yedeğiyle yeniden deneyiniz.")
            .arg(table);
}

// The lock file Access keeps beside a database while it is open: the same name, ".ldb".
QString lockFileBeside(const QFileInfo& file)
{
    const QDir dir = file.absoluteDir();
    const QString wanted = file.completeBaseName() + QStringLiteral(".ldb");
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) return name;
    return QString();
}

} // namespace

struct JetBooks::Handle {
    MdbHandle* mdb = nullptr;
    ~Handle()
    {
        if (mdb) mdb_close(mdb);
    }
    MdbCatalogEntry* entry(const QString& table) const
    {
        if (!mdb->catalog) return nullptr;
        for (guint i = 0; i < mdb->catalog->len; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (e->object_type == MDB_TABLE &&
                table.compare(QString::fromUtf8(e->object_name), Qt::CaseInsensitive) == 0)
                return e;
        }
        return nullptr;
    }
};

std::unique_ptr<JetBooks> JetBooks::open(const QString& path, const QString& password)
{
    const QFileInfo info(path);
    if (!info.isFile()) throw ImportError(QStringLiteral("Seçilen dosya bulunamadı: %1").arg(path));
    if (info.size() > MaxFileSize)
        throw ImportError(QStringLiteral("Seçilen dosya çok büyük (%1). Bir Access veritabanı en fazla 2 GB olabilir; "
                                         "bu dosya eski programın veritabanı değil.")
                                  .arg(QLocale(QLocale::Turkish).formattedDataSize(info.size())));
    if (const QString lock = lockFileBeside(info); !lock.isEmpty())
        throw ImportError(QStringLiteral("Eski veritabanı başka bir programda açık görünüyor (yanında \"%1\" kilit "
                                         "dosyası var). Dosyayı kullanan programı kapatıp yeniden deneyiniz.")
                                  .arg(lock));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(QStringLiteral("Seçilen dosya okunamıyor: %1").arg(file.errorString()));
    const QByteArray first = file.read(4096);
    file.close();
    const JetHeader header = JetHeader::read(first);
    switch (header.format) {
    case JetHeader::Format::NotJet:
        throw ImportError(QStringLiteral("Seçilen dosya bir Access (.mdb) veritabanı değil."));
    case JetHeader::Format::Ace:
        throw ImportError(QStringLiteral("Seçilen dosya Access 2007 ve sonrasının biçiminde. Yalnızca eski programın "
                                         "Access 2000 veya Access 97 biçimindeki (.mdb) veritabanı aktarılabilir."));
    default:
        break;
    }
    // A file without a password opens whatever password is given, as Access opens it.
    if (!header.password.isEmpty() && header.password != password) {
        if (password.isEmpty())
            throw ImportError(QStringLiteral("Eski veritabanı şifreli. Veritabanı şifresini giriniz."));
        throw ImportError(QStringLiteral("Veritabanı şifresi yanlış. Eski programın veritabanı şifresini giriniz."));
    }
    // Jet 3 keeps text in the code page of the machine that wrote it: a Turkish one here.
    if (qEnvironmentVariableIsEmpty("MDB_JET3_CHARSET")) qputenv("MDB_JET3_CHARSET", "CP1254");

    std::unique_ptr<JetBooks> books(new JetBooks);
    books->path_ = path;
    books->format_ = header.format;
    books->checkPages_ = header.pageKey == 0;
    books->handle_ = std::make_unique<Handle>();
    books->handle_->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!books->handle_->mdb) throw ImportError(damaged(QStringLiteral("MSysObjects")));
    MdbHandle* mdb = books->handle_->mdb;
    mdb_set_bind_size(mdb, BindSize);
    mdb_set_boolean_fmt_numbers(mdb);
    if (!mdb_read_catalog(mdb, MDB_TABLE)) throw ImportError(damaged(QStringLiteral("MSysObjects")));
    return books;
}

JetBooks::~JetBooks() = default;

MdbTableDef* JetBooks::readTable(const QString& table)
{
    MdbCatalogEntry* e = handle_->entry(table);
    if (!e || (checkPages_ && !usageMapsSound(static_cast<quint32>(e->table_pg)))) throw ImportError(damaged(table));
    return mdb_read_table(e);
}

bool JetBooks::usageMapsSound(quint32 definitionPage)
{
    const bool jet3 = format_ == JetHeader::Format::Jet3;
    const int pageSize = jet3 ? 2048 : 4096;
    const int rowCountAt = jet3 ? 8 : 12;
    const int mapsAt = jet3 ? 35 : 55;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 pages = file.size() / pageSize;
    const auto page = [&](quint32 n) {
        QByteArray bytes;
        if (n < pages && file.seek(qint64(n) * pageSize)) bytes = file.read(pageSize);
        return bytes.size() == pageSize ? bytes : QByteArray();
    };
    const QByteArray definition = page(definitionPage);
    if (definition.isEmpty() || definition.at(0) != 0x02) return false;
    // The table's two maps (its pages, its pages with room) are rows on some page: type 0 a
    // bitmap of its own, type 1 a list of map pages.
    for (const int at : {mapsAt, mapsAt + 4}) {
        const quint32 pointer = qFromLittleEndian<quint32>(definition.constData() + at);
        const QByteArray holder = page(pointer >> 8);
        if (holder.isEmpty()) return false;
        const int rows = qFromLittleEndian<quint16>(holder.constData() + rowCountAt);
        const int row = static_cast<int>(pointer & 0xff);
        const int table = rowCountAt + 2;
        if (row >= rows || table + 2 * rows > pageSize) return false;
        const int start = qFromLittleEndian<quint16>(holder.constData() + table + 2 * row) & 0x1fff;
        const int end =
                row == 0 ? pageSize : qFromLittleEndian<quint16>(holder.constData() + table + 2 * (row - 1)) & 0x1fff;
        if (start < table + 2 * rows || end > pageSize || end - start < 5) return false;
        const char type = holder.at(start);
        if (type == 0) continue;
        if (type != 1) return false;
        for (int p = start + 1; p + 4 <= end; p += 4) {
            const quint32 mapPage = qFromLittleEndian<quint32>(holder.constData() + p);
            if (mapPage == 0) continue;
            const QByteArray bits = page(mapPage);
            if (bits.isEmpty() || bits.at(0) != 0x05) return false;
        }
    }
    return true;
}

bool JetBooks::hasTable(const QString& table) const
{
    return handle_->entry(table) != nullptr;
}

QStringList JetBooks::columns(const QString& table)
{
    QStringList names;
    if (!hasTable(table)) return names;
    MdbTableDef* def = readTable(table);
    if (!def) throw ImportError(damaged(table));
    if (mdb_read_columns(def))
        for (guint i = 0; i < def->columns->len; ++i)
            names << QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i))->name);
    mdb_free_tabledef(def);
    return names;
}

qint64 JetBooks::rowCount(const QString& table)
{
    if (!hasTable(table)) return 0;
    MdbTableDef* def = readTable(table);
    if (!def) throw ImportError(damaged(table));
    const qint64 rows = def->num_rows;
    mdb_free_tabledef(def);
    return rows;
}

namespace {

bool readRaw(int type)
{
    switch (type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return true;
    default:
        return false;
    }
}

OldValue valueOf(MdbHandle* mdb, MdbColumn* col, const char* bound)
{
    OldValue v;
    const bool present = col->col_type == MDB_BOOL || col->cur_value_len > 0;
    if (!present) return v;
    const unsigned char* at = mdb->pg_buf + col->cur_value_start;
    switch (col->col_type) {
    case MDB_BOOL:
        v.kind = OldValue::Kind::YesNo;
        v.whole = std::strcmp(bound, "1") == 0 ? 1 : 0;
        break;
    case MDB_BYTE:
        v.kind = OldValue::Kind::Whole;
        v.whole = at[0];
        break;
    case MDB_INT:
        v.kind = OldValue::Kind::Whole;
        v.whole = qFromLittleEndian<qint16>(at);
        break;
    case MDB_LONGINT:
        v.kind = OldValue::Kind::Whole;
        v.whole = qFromLittleEndian<qint32>(at);
        break;
    case MDB_MONEY:
        // Currency is a 64-bit count of ten-thousandths, the program's own unit.
        v.kind = OldValue::Kind::Money;
        v.whole = qFromLittleEndian<qint64>(at);
        break;
    case MDB_FLOAT: {
        const quint32 bits = qFromLittleEndian<quint32>(at);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        v.kind = OldValue::Kind::Real;
        v.real = f;
        break;
    }
    case MDB_DOUBLE:
    case MDB_DATETIME: {
        const quint64 bits = qFromLittleEndian<quint64>(at);
        std::memcpy(&v.real, &bits, sizeof v.real);
        v.kind = col->col_type == MDB_DATETIME ? OldValue::Kind::Date : OldValue::Kind::Real;
        break;
    }
    default:
        // Text, memo, decimal numbers and the rest as the library writes them.
        v.kind = OldValue::Kind::Text;
        v.text = QString::fromUtf8(bound);
        v.cut = std::strlen(bound) >= BindSize - 1;
        break;
    }
    return v;
}

} // namespace

void JetBooks::walk(const QString& table, const QStringList& wanted,
                    const std::function<bool(const std::vector<OldValue>&)>& row)
{
    if (!hasTable(table)) throw ImportError(damaged(table));
    MdbHandle* mdb = handle_->mdb;
    MdbTableDef* def = readTable(table);
    if (!def) throw ImportError(damaged(table));
    struct Free {
        MdbTableDef* def;
        ~Free() { mdb_free_tabledef(def); }
    } freeDef {def};
    if (!mdb_read_columns(def)) throw ImportError(damaged(table));

    std::vector<MdbColumn*> cols(static_cast<size_t>(wanted.size()), nullptr);
    std::vector<std::vector<char>> buffers;
    buffers.reserve(cols.size());
    for (guint i = 0; i < def->columns->len; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
        const QString name = QString::fromUtf8(col->name);
        for (qsizetype k = 0; k < wanted.size(); ++k)
            if (wanted.at(k).compare(name, Qt::CaseInsensitive) == 0) cols[static_cast<size_t>(k)] = col;
    }
    std::vector<char*> bound(cols.size(), nullptr);
    static char unbound[1] = {'\0'};
    for (size_t k = 0; k < cols.size(); ++k) {
        if (!cols[k]) continue;
        // Fixed-size numbers are read from the row itself: the library's text of them costs
        // more than all the rest of a row.
        if (readRaw(cols[k]->col_type)) {
            bound[k] = unbound;
            continue;
        }
        buffers.emplace_back(BindSize, '\0');
        bound[k] = buffers.back().data();
        if (mdb_bind_column(def, cols[k]->col_num + 1, bound[k], nullptr) < 0) throw ImportError(damaged(table));
    }
    mdb_rewind_table(def);
    std::vector<OldValue> values(cols.size());
    qint64 read = 0;
    while (mdb_fetch_row(def)) {
        ++read;
        for (size_t k = 0; k < cols.size(); ++k) values[k] = cols[k] ? valueOf(mdb, cols[k], bound[k]) : OldValue {};
        if (!row(values)) return;
    }
    // Rows on pages the reader could not follow would be lost without a word.
    if (read != def->num_rows) throw ImportError(damaged(table));
}

} // namespace kv::import
