/*
 * Defines the layout of the books as data and makes, completes or removes it on a connection.
 * createEmptyBooks() shows the order of a new set: base tables, views and single rows first, then
 * the upgrade steps, then indexes, kept sums and kept counts. The ensure functions look at what
 * the connection already has and add what is lacking, so they also serve older files. The
 * descriptions of kept sums and counts are function-local statics, built on first use and shared
 * by the code that makes, checks and reads them.
 */
#include "base/schema/Schema.h"

#include "base/db/Database.h"
#include "base/db/KeptSums.h"
#include "base/schema/Upgrade.h"

#include <algorithm>

namespace kv::schema {

namespace {

// Column types as the data file stores them: Counter -> INTEGER PRIMARY KEY AUTOINCREMENT,
// Long -> INTEGER, Text/Memo -> TEXT, Money -> INTEGER ten-thousandths, Double -> REAL,
// Date -> TEXT yyyy-MM-dd, Yes/No -> INTEGER 0/1 (never empty, as in the original file).
struct BaseTable {
    // The name is matched without regard to case in baseTableDdl() but created in this spelling.
    const char* name;
    // The text between the parentheses of CREATE TABLE, read as Latin-1, so it has to stay within
    // plain letters.
    const char* columns;
};

// The tables as they stand before any upgrade step. The order counts too: layoutTables() passes it
// on as the order in which a copy fills the tables.
const BaseTable baseTables[] = {
        {"tblmusteri", "Sirano INTEGER PRIMARY KEY AUTOINCREMENT, Adi TEXT, Soyadi TEXT, Lakabi TEXT, Telefon TEXT, "
                       "Cep TEXT, Fax TEXT, TcNo TEXT, Email TEXT, Adres TEXT, Aciklama TEXT, "
                       "YuruyenBakiyeHesapla INTEGER NOT NULL DEFAULT 0"},
        {"tblislem", "Sirano INTEGER PRIMARY KEY AUTOINCREMENT, Islemid INTEGER, Tarih TEXT, Saat TEXT, Yapilan TEXT, "
                     "Fiyat INTEGER, Adet REAL, Borc INTEGER, Tahsilat INTEGER, YuruyenBakiye INTEGER, "
                     "OdemeSozuTarihi TEXT, Aciklama TEXT, Km TEXT"},
        {"tblstok", "Kimlik INTEGER PRIMARY KEY AUTOINCREMENT, Barkodu TEXT, Adi TEXT, Birim TEXT, Adet REAL, "
                    "AlisFiyati INTEGER, SatisFiyati INTEGER, AlisTarihi TEXT, SonKullanmaTarihi TEXT, AlinanYer TEXT"},
        {"tblkasa", "Kimlik INTEGER PRIMARY KEY AUTOINCREMENT, Tarih TEXT, Saat TEXT, Tur TEXT, Aciklama TEXT, "
                    "Giren INTEGER, Cikan INTEGER"},
        {"tbltedarikci",
         "Kimlik INTEGER PRIMARY KEY AUTOINCREMENT, Adi TEXT, Sektoru TEXT, KisiAdi TEXT, KisiSoyadi TEXT, "
         "Telefon TEXT, Cep TEXT, Fax TEXT, Email TEXT, Adres TEXT, VergiDairesi TEXT, VergiNumarasi TEXT, "
         "Aciklama TEXT, YuruyenBakiyeHesapla INTEGER NOT NULL DEFAULT 0"},
        {"tbltedarikciislem",
         "Kimlik INTEGER PRIMARY KEY AUTOINCREMENT, TedarikciKimlik INTEGER, Aciklama TEXT, Tarih TEXT, "
         "Saat TEXT, Borc INTEGER, Odeme INTEGER, YuruyenBakiye INTEGER, OdemeSozuTarihi TEXT"},
        {"tbluser", "Sirano INTEGER PRIMARY KEY AUTOINCREMENT, User TEXT, Password TEXT, Hatirla TEXT, Kullanim TEXT, "
                    "Versiyon INTEGER"},
        {"tblayar",
         "Sirano INTEGER PRIMARY KEY AUTOINCREMENT, Arkaplan TEXT, OtomatikGelir INTEGER NOT NULL DEFAULT 0, "
         "OtomatikGider INTEGER NOT NULL DEFAULT 0, YedeklemeSor INTEGER NOT NULL DEFAULT 0, "
         "FiyatKurusHane TEXT, BorcKurusHane TEXT"},
        {"tblfirma", "Kimlik INTEGER PRIMARY KEY AUTOINCREMENT, Adi TEXT, Yetkili TEXT, Adres TEXT, Telefon TEXT, "
                     "Email TEXT, Web TEXT, VergiDairesi TEXT, VergiNo TEXT"},
};

// The four stored queries. Extra key columns are there for the windows that open a row.
const char* const storedQueries[] = {
        "CREATE VIEW IF NOT EXISTS borclulistesi AS "
        "SELECT m.Sirano AS Sirano, m.Adi AS Adi, m.Soyadi AS Soyadi, m.Cep AS Cep, "
        "coalesce(sum(i.Borc), 0) - coalesce(sum(i.Tahsilat), 0) AS Bakiye "
        "FROM tblmusteri m JOIN tblislem i ON i.Islemid = m.Sirano "
        "GROUP BY m.Sirano HAVING coalesce(sum(i.Borc), 0) - coalesce(sum(i.Tahsilat), 0) > 0",

        "CREATE VIEW IF NOT EXISTS OdemeSozuListesi AS "
        "SELECT i.Sirano AS Sirano, i.Islemid AS Islemid, m.Adi AS Adi, m.Soyadi AS Soyadi, "
        "i.Borc AS Borc, i.Tarih AS Tarih, i.OdemeSozuTarihi AS OdemeSozuTarihi "
        "FROM tblislem i JOIN tblmusteri m ON m.Sirano = i.Islemid "
        "WHERE i.OdemeSozuTarihi IS NOT NULL",

        "CREATE VIEW IF NOT EXISTS borclutdlistesi AS "
        "SELECT t.Kimlik AS Kimlik, t.Adi AS Adi, t.Sektoru AS Sektoru, t.Telefon AS Telefon, "
        "coalesce(sum(ti.Borc), 0) - coalesce(sum(ti.Odeme), 0) AS Bakiye "
        "FROM tbltedarikci t JOIN tbltedarikciislem ti ON ti.TedarikciKimlik = t.Kimlik "
        "GROUP BY t.Kimlik HAVING coalesce(sum(ti.Borc), 0) - coalesce(sum(ti.Odeme), 0) > 0",

        "CREATE VIEW IF NOT EXISTS OdemeSozutdListesi AS "
        "SELECT ti.Kimlik AS Kimlik, ti.TedarikciKimlik AS TedarikciKimlik, t.Adi AS Adi, "
        "t.Sektoru AS Sektoru, ti.Borc AS Borc, ti.Tarih AS Tarih, ti.OdemeSozuTarihi AS OdemeSozuTarihi "
        "FROM tbltedarikciislem ti JOIN tbltedarikci t ON t.Kimlik = ti.TedarikciKimlik "
        "WHERE ti.OdemeSozuTarihi IS NOT NULL",
};

// One index to create. The columns are a comma-separated list, which ensureIndexes() also splits
// to check that each of them exists.
struct IndexDef {
    const char* name;
    const char* table;
    const char* columns;
    const char* where = nullptr; // a partial index: only the rows this holds for (UTF-8)
};

// CREATE INDEX IF NOT EXISTS looks at the name alone, so new columns under an old name would not
// reach a file that already has that index. A changed index therefore needs a new name, and the
// old one goes into retiredIndexes. Entries may name tables and columns that the base layout
// lacks, such as tblcek or BakimTarihi; they are passed over until the file has them.
const IndexDef indexes[] = {
        {"ix_islem_musteri", "tblislem", "Islemid, Tarih, Sirano"},
        // Covers a customer's totals, so they are read from the index alone.
        {"ix_islem_toplam", "tblislem", "Islemid, Borc, Tahsilat"},
        {"ix_islem_tarih", "tblislem", "Tarih"},
        // Payment promises by date, with what the reminders group and sum, read from the index alone.
        {"ix_islem_odemesozu_musteri", "tblislem", "OdemeSozuTarihi, Islemid, Tarih, Borc"},
        {"ix_islemdetay_islem", "tblislemdetay", "IslemKimlik"},
        {"ix_islemdetay_adi", "tblislemdetay", "Adi"},
        {"ix_tdislem_tedarikci", "tbltedarikciislem", "TedarikciKimlik, Tarih, Kimlik"},
        {"ix_tdislem_tarih", "tbltedarikciislem", "Tarih"},
        {"ix_tdislem_toplam", "tbltedarikciislem", "TedarikciKimlik, Borc, Odeme"},
        {"ix_tdislem_odemesozu_tedarikci", "tbltedarikciislem", "OdemeSozuTarihi, TedarikciKimlik, Tarih, Borc"},
        {"ix_isemirleri_musteri", "tblisemirleri", "Musid"},
        {"ix_isemirleri_tarih", "tblisemirleri", "Tarih"},
        {"ix_isemirleridetay_emir", "tblisemirleridetay", "Emirid"},
        {"ix_kasa_tarih", "tblkasa", "Tarih, Saat"},
        {"ix_musteri_bakim", "tblmusteri", "BakimTarihi"},
        {"ix_cek_keside", "tblcek", "KesideTarihi"},
        {"ix_senet_odeme", "tblsenet", "OdemeTarihi"},
        // The reminders' counts of unpaid notes, uncashed cheques and products running short,
        // read from the index alone.
        {"ix_senet_durum", "tblsenet", "Durumu, OdemeTarihi"},
        {"ix_cek_durum", "tblcek", "Durumu, KesideTarihi"},
        {"ix_stok_adet", "tblstok", "Adet"},
        {"ix_stok_adi", "tblstok", "Adi"},
        {"ix_stok_barkodu", "tblstok", "Barkodu"},
        // The marks of posted work orders, so that posting finds an earlier posting at once; a
        // statement uses it by repeating the condition.
        {"ix_islem_isemri", "tblislem", "Yapilan", "Yapilan LIKE '% NUMARALI İŞ EMRİ'"},
};

// Indexes that a wider one above has replaced.
const char* const retiredIndexes[] = {"ix_islem_odemesozu", "ix_tdislem_odemesozu"};

} // namespace

// Returns an empty string for a name outside the base layout, such as tblcek, so a caller with a
// free choice of name has to check for that.
QString baseTableDdl(const QString& table)
{
    for (const BaseTable& t : baseTables)
        if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(t.name), QLatin1String(t.columns));
    return QString();
}

// Expects a connection without these tables: the statements are plain CREATE TABLE, so one that
// exists already stops the work, and the transaction keeps a half-made layout from staying behind.
void createBaseLayout(db::Database& db)
{
    db::Transaction tx(db);
    for (const BaseTable& t : baseTables) db.exec(baseTableDdl(QLatin1String(t.name)));
    for (const char* view : storedQueries) db.exec(QString::fromUtf8(view));
    // The version is stored in this row, so the row has to be there before SchemaUpgrade runs on
    // the new layout.
    db.exec(QStringLiteral("INSERT INTO tbluser (User, Kullanim, Versiyon) VALUES (:user, 'false', :version)"),
            {{QStringLiteral("user"), QStringLiteral("GüvenlikKapalı")}, {QStringLiteral("version"), BaseVersion}});
    // The columns declared NOT NULL DEFAULT 0 get 0 here and the remaining ones stay null, apart
    // from the key.
    db.exec(QStringLiteral("INSERT INTO tblayar DEFAULT VALUES"));
    db.exec(QStringLiteral("INSERT INTO tblfirma DEFAULT VALUES"));
    tx.commit();
}

// An index whose table or columns are not there yet is passed over without an error, so a later
// call, after an upgrade, can add it.
void ensureIndexes(db::Database& db)
{
    for (const IndexDef& ix : indexes) {
        const QString table = QLatin1String(ix.table);
        if (!db.tableExists(table)) continue;
        bool complete = true;
        // "Tarih, Saat" splits into "Tarih" and " Saat", hence the trimming before the lookup.
        // Once one column is missing, the rest are no longer asked for.
        for (const QString& column : QString::fromLatin1(ix.columns).split(QLatin1Char(',')))
            complete = complete && db.columnExists(table, column.trimmed());
        if (!complete) continue;
        QString sql = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                              .arg(QLatin1String(ix.name), table, QLatin1String(ix.columns));
        // The condition contains Turkish letters such as İ and Ş, which Latin-1 cannot represent,
        // so it is read as UTF-8 unlike the other fields.
        if (ix.where) sql += QStringLiteral(" WHERE ") + QString::fromUtf8(ix.where);
        db.exec(sql);
    }
    // The retired indexes go last, when the wider ones that replace them have had their turn.
    for (const char* name : retiredIndexes) db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(name)));
}

// Covers the current list only; a retired index is removed by ensureIndexes().
void dropIndexes(db::Database& db)
{
    for (const IndexDef& ix : indexes) db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(ix.name)));
}

// Finds out by trying: a SELECT that names a missing column raises DbError, from the constructor
// or from step(). An empty table still passes, since the statement itself is valid. When tblstok
// is missing altogether, the ALTER TABLE fails as well and its error reaches the caller.
bool ensureExpiryColumn(db::Database& db)
{
    try {
        db::Statement probe(db, QStringLiteral("SELECT SonKullanmaTarihi FROM tblstok"));
        probe.step();
        return false;
    } catch (const db::DbError&) {
        db.exec(QStringLiteral("ALTER TABLE tblstok ADD COLUMN SonKullanmaTarihi TEXT"));
        return true;
    }
}

// Adds up Giren and Cikan of tblkasa for each value of Tip. The initialisers go by position, so a
// change to the members of db::KeptSums has to be followed here and in the other descriptions
// below.
const db::KeptSums& cashTypeSums()
{
    static const db::KeptSums sums {QStringLiteral("tblkasa"),
                                    QStringLiteral("Tip"),
                                    {QStringLiteral("Giren"), QStringLiteral("Cikan")},
                                    QStringLiteral("tblkasatoplam"),
                                    QStringLiteral("TEXT"),
                                    false,
                                    {},
                                    {},
                                    {}};
    return sums;
}

// Tip is not a column of the base layout's tblkasa, so the column is checked as well as the table.
// That is the difference from ensureSumsOf(), which looks at the table alone. The column is asked
// for only once the table is known to exist.
bool ensureCashTypeSums(db::Database& db, const std::function<void()>& busy)
{
    if (!db.tableExists(QStringLiteral("tblkasa")) ||
        !db.columnExists(QStringLiteral("tblkasa"), QStringLiteral("Tip")) || db::keptSumsPresent(db, cashTypeSums()))
        return false;
    db::ensureKeptSums(db, cashTypeSums(), busy);
    return true;
}

namespace {

// Sums of an account table's debts and payments by party key, with sum()'s meaning kept.
db::KeptSums partySums(const char* table, const char* key, const char* paid, const char* sumsTable)
{
    return {QLatin1String(table),
            QLatin1String(key),
            {QStringLiteral("Borc"), QLatin1String(paid)},
            QLatin1String(sumsTable),
            QStringLiteral("INTEGER"),
            true,
            {},
            {},
            {}};
}

// Makes the sums when the file has their table but not yet the sums.
bool ensureSumsOf(db::Database& db, const db::KeptSums& sums, const std::function<void()>& busy)
{
    // False covers two cases, no such table and sums already there; in both nothing was written.
    if (!db.tableExists(sums.table) || db::keptSumsPresent(db, sums)) return false;
    db::ensureKeptSums(db, sums, busy);
    return true;
}

} // namespace

// Islemid in tblislem holds the customer's Sirano, as the join in the view borclulistesi shows, so
// there is one group of sums for each customer with account rows.
const db::KeptSums& customerSums()
{
    static const db::KeptSums sums = partySums("tblislem", "Islemid", "Tahsilat", "tblmusteritoplam");
    return sums;
}

bool ensureCustomerSums(db::Database& db, const std::function<void()>& busy)
{
    return ensureSumsOf(db, customerSums(), busy);
}

QString customerTotals(db::Database& db)
{
    return db::keptTotals(db, customerSums());
}

// TedarikciKimlik refers to tbltedarikci.Kimlik. The payments column is Odeme here, where the
// customers have Tahsilat.
const db::KeptSums& supplierSums()
{
    static const db::KeptSums sums = partySums("tbltedarikciislem", "TedarikciKimlik", "Odeme", "tbltedarikcitoplam");
    return sums;
}

bool ensureSupplierSums(db::Database& db, const std::function<void()>& busy)
{
    return ensureSumsOf(db, supplierSums(), busy);
}

QString supplierTotals(db::Database& db)
{
    return db::keptTotals(db, supplierSums());
}

namespace {

// A party's promised-payment days: its account rows that carry a promise, by promise day and
// transaction day, as the reminders group them.
db::KeptSums promiseDays(const char* table, const char* key, const char* sumsTable)
{
    // No amounts are summed here: the rows are grouped by party, promise day and transaction day.
    // The condition keeps %1 as a placeholder for the table or row it is applied to.
    return {QLatin1String(table),
            QLatin1String(key),
            {},
            QLatin1String(sumsTable),
            QStringLiteral("INTEGER"),
            false,
            {QStringLiteral("OdemeSozuTarihi"), QStringLiteral("Tarih")},
            {},
            QStringLiteral("%1.OdemeSozuTarihi IS NOT NULL")};
}

// Owing as the promise lists tell it: sum() of the debts less sum() of the payments above
// zero, null (not owing) when either has no value.
QString owingOf(const char* paid)
{
    // The payments column goes in with replace() because arg() would fill %1, the lowest number,
    // first, and %1 has to remain for later. With "Tahsilat" the last test reads %1.Borc -
    // %1.Tahsilat > 0.
    return QStringLiteral("CASE WHEN %1.BorcDolu > 0 AND %1.%2Dolu > 0 AND %1.Borc - %1.%2 > 0 THEN 1 END")
            .replace(QStringLiteral("%2"), QLatin1String(paid));
}

// Owing (1) or owed (-1) as the general report tells it: a value left empty counts as zero.
QString balanceClassOf(const char* paid)
{
    // Debts of 500 against payments of 300 give 1, and 300 against 500 give -1. Equal sums match
    // neither branch, and without an ELSE the result is null, so a settled party has no class.
    return QStringLiteral("CASE WHEN %1.Adet > 0 AND %1.Borc > %1.%2 THEN 1 WHEN %1.Adet > 0 AND %1.Borc < %1.%2 "
                          "THEN -1 END")
            .replace(QStringLiteral("%2"), QLatin1String(paid));
}

// Ay is not a column of the account table: its value is computed from the first seven characters
// of Tarih, so 2024-03-15 falls under 2024-03. That works because dates are stored as yyyy-MM-dd,
// and it makes the key a TEXT.
db::KeptSums monthSums(const char* table, const char* paid, const char* sumsTable)
{
    return {QLatin1String(table),
            QStringLiteral("Ay"),
            {QStringLiteral("Borc"), QLatin1String(paid)},
            QLatin1String(sumsTable),
            QStringLiteral("TEXT"),
            true,
            {},
            QStringLiteral("substr(%1.Tarih, 1, 7)"),
            {}};
}

} // namespace

// Ties three things together: the customers' sums, the test on them that says who owes, and the
// promise days of each customer. The column given to owingOf() has to be the payments column of
// customerSums(), since the expression reads its value from those sums.
const db::KeptCount& customerPromiseCount()
{
    static const db::KeptCount c {QStringLiteral("tblmusterisozusayi"),
                                  customerSums(),
                                  owingOf("Tahsilat"),
                                  QStringLiteral("tblmusteri"),
                                  QStringLiteral("Sirano"),
                                  promiseDays("tblislem", "Islemid", "tblmusterisozu")};
    return c;
}

// The suppliers' counterpart, with Odeme as the payments column and Kimlik as the party's key.
const db::KeptCount& supplierPromiseCount()
{
    static const db::KeptCount c {QStringLiteral("tbltedarikcisozusayi"),
                                  supplierSums(),
                                  owingOf("Odeme"),
                                  QStringLiteral("tbltedarikci"),
                                  QStringLiteral("Kimlik"),
                                  promiseDays("tbltedarikciislem", "TedarikciKimlik", "tbltedarikcisozu")};
    return c;
}

// Classes by balance alone, so the last member, which holds the promise days in
// customerPromiseCount(), stays empty.
const db::KeptCount& customerBalanceCount()
{
    static const db::KeptCount c {QStringLiteral("tblmusterisinif"), customerSums(),
                                  balanceClassOf("Tahsilat"),        QStringLiteral("tblmusteri"),
                                  QStringLiteral("Sirano"),          std::nullopt};
    return c;
}

// Uses the same two classes as the customers, worked out from Borc and Odeme of supplierSums().
const db::KeptCount& supplierBalanceCount()
{
    static const db::KeptCount c {
            QStringLiteral("tbltedarikcisinif"), supplierSums(),           balanceClassOf("Odeme"),
            QStringLiteral("tbltedarikci"),      QStringLiteral("Kimlik"), std::nullopt};
    return c;
}

const db::KeptSums& customerMonthSums()
{
    static const db::KeptSums s = monthSums("tblislem", "Tahsilat", "tblislemay");
    return s;
}

const db::KeptSums& supplierMonthSums()
{
    static const db::KeptSums s = monthSums("tbltedarikciislem", "Odeme", "tbltedarikciislemay");
    return s;
}

// The constant key expression 0 puts all customers into one group, so the table holds a single row
// with their number. There is nothing to sum, hence the empty list of columns.
const db::KeptSums& customerCountSums()
{
    static const db::KeptSums s {QStringLiteral("tblmusteri"),
                                 QStringLiteral("Tum"),
                                 {},
                                 QStringLiteral("tblmusterisayi"),
                                 QStringLiteral("INTEGER"),
                                 false,
                                 {},
                                 QStringLiteral("0"),
                                 {}};
    return s;
}

// Stops at the first one missing. The two lists have to match those in ensureKeptCounts(), or a
// count could be made without being asked for here.
bool keptCountsPresent(db::Database& db)
{
    for (const db::KeptCount* c :
         {&customerPromiseCount(), &supplierPromiseCount(), &customerBalanceCount(), &supplierBalanceCount()})
        if (!db::keptCountPresent(db, *c)) return false;
    for (const db::KeptSums* s : {&customerMonthSums(), &supplierMonthSums(), &customerCountSums()})
        if (!db::keptSumsPresent(db, *s)) return false;
    return true;
}

bool ensureKeptCounts(db::Database& db, const std::function<void()>& busy)
{
    bool made = false;
    for (const db::KeptCount* c :
         {&customerPromiseCount(), &supplierPromiseCount(), &customerBalanceCount(), &supplierBalanceCount()}) {
        // A count needs both the account table behind its balances and the table of the parties.
        // Where either is missing it is passed over, so keptCountsPresent() can still be false
        // after this has run.
        if (!db.tableExists(c->balances.table) || !db.tableExists(c->parties) || db::keptCountPresent(db, *c)) continue;
        db::ensureKeptCount(db, *c, busy);
        made = true;
    }
    // The call stands to the left of || on purpose: the other way round, made being true would
    // skip it and the remaining sums would not be created.
    for (const db::KeptSums* s : {&customerMonthSums(), &supplierMonthSums(), &customerCountSums()})
        made = ensureSumsOf(db, *s, busy) || made;
    return made;
}

// The five tables added by name are not part of the base layout. A new table has to be listed
// here, because copying, comparing and dropping the books all go by this list.
QStringList layoutTables()
{
    QStringList tables;
    for (const BaseTable& t : baseTables) tables << QLatin1String(t.name);
    tables << QStringLiteral("tblislemdetay") << QStringLiteral("tblcek") << QStringLiteral("tblsenet")
           << QStringLiteral("tblisemirleri") << QStringLiteral("tblisemirleridetay");
    return tables;
}

void createEmptyBooks(db::Database& db)
{
    createBaseLayout(db);
    const UpgradeResult result = SchemaUpgrade(db).run();
    // SchemaUpgrade reports a failed step in its result, so it is turned into an exception here
    // before anything is built on a half-upgraded layout.
    if (result.failed) throw db::DbError(result.error);
    // Comes after the upgrade, because an index on a column that does not exist yet would be
    // passed over.
    ensureIndexes(db);
    ensureCashTypeSums(db);
    ensureCustomerSums(db);
    ensureSupplierSums(db);
    // Comes after the sums of customers and suppliers, on which the definitions of the promise and
    // balance counts are based.
    ensureKeptCounts(db);
}

// The views go first, since they read the tables. IF EXISTS in each statement lets this run on a
// connection that holds just part of the layout.
void dropBooks(db::Database& db)
{
    db::Transaction tx(db);
    // "CREATE VIEW IF NOT EXISTS <name> AS …": the name is the sixth word.
    for (const char* view : storedQueries)
        db.exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(QString::fromUtf8(view).section(QLatin1Char(' '), 5, 5)));
    for (const db::KeptSums* sums : {&cashTypeSums(), &customerSums(), &supplierSums()})
        db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(sums->sumsTable));
    QStringList tables = layoutTables();
    // The reverse of the order in which a copy fills them, so tblisemirleridetay goes before
    // tblisemirleri and tblmusteri goes last.
    std::reverse(tables.begin(), tables.end());
    for (const QString& table : tables) db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    tx.commit();
}

void createEmptyDataFile(const QString& path, const QString& password)
{
    auto db = db::Database::create(path, password);
    createEmptyBooks(*db);
    // VACUUM cannot run inside a transaction, so it waits until createEmptyBooks() has returned.
    db->exec(QStringLiteral("VACUUM"));
}

} // namespace kv::schema
