/*
 * Raises a data file's layout one version at a time by testing what it already has and adding what
 * is missing. run() walks the list made by buildSteps() in ascending order. For a step above the
 * version in tbluser, it lets probeFails() try the step's selects, gathers the additions of those
 * that fail, then executes them together with the version update in one transaction. The order of
 * steps matters, since later ones alter tables that earlier ones create. Database errors inside
 * run() are reported through the returned UpgradeResult rather than thrown.
 */
#include "base/schema/Upgrade.h"

#include "base/db/Database.h"
#include "base/schema/Schema.h"

#include <optional>

namespace kv::schema {

namespace {

// The Kimlik key is put in front of the caller's column list, which must not be empty or the
// statement would end in a stray comma. Both texts enter the SQL unquoted, so they have to be
// fixed names from the code.
QString createTable(const char* name, const char* columns)
{
    return QStringLiteral("CREATE TABLE %1 (Kimlik INTEGER PRIMARY KEY AUTOINCREMENT, %2)")
            .arg(QLatin1String(name), QLatin1String(columns));
}

// Adds one column per statement, so a step with several columns lists several calls. Existing rows
// read null in the new column unless the type text carries a default, as YesNo does; a NOT NULL
// column needs that default when it is added to a table with rows.
QString addColumn(const char* table, const char* column, const char* type)
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
            .arg(QLatin1String(table), QLatin1String(column), QLatin1String(type));
}

// Yes/No columns are never empty: they start false, as the original file's did.
constexpr const char* YesNo = "INTEGER NOT NULL DEFAULT 0";

// Versions must stay ascending, because run() stops at the first step above its target and records
// each step's number as the new version. Probes that name columns fail when one is missing; the
// "Select *" probes fail when the table itself is missing. An Update among the additions comes
// after its ALTERs, since it fills the columns they create, and it runs only when the probe
// failed, so values set later are not reset. Steps 1921, 1922 and 1925 alter tblisemirleri and so
// must follow 1918, which creates it.
std::vector<UpgradeStep> buildSteps()
{
    // Shared by steps 1904 and 1915: once 1904 has added the columns, the probe succeeds in 1915
    // and that step only raises the version.
    const QStringList reminderSwitches = {addColumn("tblayar", "Godeme", YesNo), addColumn("tblayar", "Tgodeme", YesNo),
                                          addColumn("tblayar", "Gsenet", YesNo), addColumn("tblayar", "Gcek", YesNo)};
    const QString reminderProbe = QStringLiteral("Select Godeme, Tgodeme, Gsenet, Gcek From tblayar");

    return {
            {1901, {{QStringLiteral("Select Sikayet From tblislem"), {addColumn("tblislem", "Sikayet", "TEXT")}}}},
            {1902,
             {{QStringLiteral("Select * From tblislemdetay"),
               {createTable("tblislemdetay", "IslemKimlik INTEGER, Barkodu TEXT, Adi TEXT, Fiyat INTEGER, Miktar REAL, "
                                             "Tutar INTEGER, Aciklama TEXT")}}}},
            {1903, {{QStringLiteral("Select SasiNo From tblmusteri"), {addColumn("tblmusteri", "SasiNo", "TEXT")}}}},
            {1904, {{reminderProbe, reminderSwitches}}},
            {1905, {{QStringLiteral("Select Grubu From tblmusteri"), {addColumn("tblmusteri", "Grubu", "TEXT")}}}},
            {1906, {{QStringLiteral("Select OemNo From tblstok"), {addColumn("tblstok", "OemNo", "TEXT")}}}},
            {1907, {{QStringLiteral("Select Tip From tblkasa"), {addColumn("tblkasa", "Tip", "TEXT")}}}},
            {1908,
             {{QStringLiteral("Select EkstreUstBosluk, DetayUstBosluk From tblayar"),
               {addColumn("tblayar", "EkstreUstBosluk", "REAL"), addColumn("tblayar", "DetayUstBosluk", "REAL"),
                QStringLiteral("Update tblayar SET EkstreUstBosluk=10, DetayUstBosluk=10")}}}},
            {1909,
             {{QStringLiteral("Select EkstreAltBosluk, DetayAltBosluk From tblayar"),
               {addColumn("tblayar", "EkstreAltBosluk", "REAL"), addColumn("tblayar", "DetayAltBosluk", "REAL"),
                QStringLiteral("Update tblayar SET EkstreAltBosluk=10, DetayAltBosluk=10")}}}},
            {1910, {{QStringLiteral("Select Adres From tblstok"), {addColumn("tblstok", "Adres", "TEXT")}}}},
            {1911,
             {{QStringLiteral("Select FaturaNo From tbltedarikciislem"),
               {addColumn("tbltedarikciislem", "FaturaNo", "TEXT")}}}},
            {1912,
             {{QStringLiteral("Select Gstok, Gmiktar From tblayar"),
               {addColumn("tblayar", "Gstok", YesNo), addColumn("tblayar", "Gmiktar", "INTEGER"),
                QStringLiteral("Update tblayar SET Gmiktar=5")}}}},
            {1913,
             {{QStringLiteral("Select * From tblcek"),
               {createTable("tblcek", "CekTuru TEXT, KesideTarihi TEXT, Tutar INTEGER, CekNo TEXT, Alacakli TEXT, "
                                      "HesapSahibi TEXT, BankaAdi TEXT, BankaSubesi TEXT, HesapNo TEXT, IbanNo TEXT, "
                                      "Durumu TEXT, Aciklama TEXT")}}}},
            {1914,
             {{QStringLiteral("Select * From tblsenet"),
               {createTable("tblsenet", "SenetTuru TEXT, DuzenlemeTarihi TEXT, OdemeTarihi TEXT, Tutar INTEGER, "
                                        "SenetNo TEXT, Alacakli TEXT, Mahkeme TEXT, BorcluAdi TEXT, BorcluAdresi TEXT, "
                                        "BorcluTc TEXT, BorcluVergiD TEXT, BorcluVergiN TEXT, KefilAdi TEXT, Cep TEXT, "
                                        "Durumu TEXT, KefilTc TEXT")}}}},
            // The same probe and additions as 1904, for files that skipped it.
            {1915, {{reminderProbe, reminderSwitches}}},
            {1916,
             {{QStringLiteral("Select Firma, VergiDairesi, VergiNo From tblmusteri"),
               {addColumn("tblmusteri", "Firma", "TEXT"), addColumn("tblmusteri", "VergiDairesi", "TEXT"),
                addColumn("tblmusteri", "VergiNo", "TEXT")}}}},
            {1917,
             {{QStringLiteral("Select OtoYedek, OtoYedekYolu From tblayar"),
               {addColumn("tblayar", "OtoYedekYolu", "TEXT"), addColumn("tblayar", "OtoYedek", YesNo),
                addColumn("tblfirma", "LogoYolu", "TEXT"), addColumn("tblayar", "isEmriAltBaslik", "TEXT")}}}},
            {1918,
             {{QStringLiteral("Select * From tblisemirleri"),
               {createTable("tblisemirleri", "Musid INTEGER, EmirNo TEXT, Km TEXT, Sikayet TEXT, Tarih TEXT")}}}},
            {1919,
             {{QStringLiteral("Select * From tblisemirleridetay"),
               {createTable("tblisemirleridetay",
                            "Emirid INTEGER, UrunKodu TEXT, UrunAdi TEXT, Fiyat INTEGER, Miktar REAL, "
                            "Tutar INTEGER, Aciklama TEXT")}}}},
            {1920, {{QStringLiteral("Select iban From tblfirma"), {addColumn("tblfirma", "iban", "TEXT")}}}},
            {1921,
             {{QStringLiteral("Select teslimtarihi From tblisemirleri"),
               {addColumn("tblisemirleri", "teslimtarihi", "TEXT")}}}},
            {1922, {{QStringLiteral("Select pasif From tblisemirleri"), {addColumn("tblisemirleri", "Pasif", YesNo)}}}},
            {1923,
             {{QStringLiteral("Select BakimTarihi From tblmusteri"), {addColumn("tblmusteri", "BakimTarihi", "TEXT")}},
              {QStringLiteral("Select GBakim From tblayar"), {addColumn("tblayar", "GBakim", YesNo)}}}},
            {1924,
             {{QStringLiteral("Select UrunSiralama From tblayar"),
               {addColumn("tblayar", "UrunSiralama", "TEXT"),
                QStringLiteral("Update tblayar SET UrunSiralama='Adi'")}}}},
            {1925,
             {{QStringLiteral("Select ilgiliPersonel From tblisemirleri"),
               {addColumn("tblisemirleri", "ilgiliPersonel", "TEXT")}}}},
    };
}

} // namespace

const std::vector<UpgradeStep>& SchemaUpgrade::steps()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<UpgradeStep> all = buildSteps();
    return all;
}

int SchemaUpgrade::readVersion(db::Database& db)
{
    // A null or non-numeric version converts to 0, which is below 1901, so run() would then begin
    // with the first step.
    return static_cast<int>(db.scalar(QStringLiteral("Select Versiyon From tbluser")).toLongLong());
}

bool SchemaUpgrade::probeFails(const QString& statement)
{
    // Inside a caller's transaction the probe runs in a savepoint of its own: on the server a
    // failed statement would otherwise spoil the whole transaction.
    std::optional<db::Transaction> probeOnly;
    // The savepoint is never committed, as a probe has nothing to keep. It is declared before the
    // statement, so the statement is closed before the savepoint ends.
    if (db_.inTransaction()) probeOnly.emplace(db_);
    try {
        db::Statement probe(db_, statement);
        // The result of step() is ignored: an existing but empty table passes, and only a DbError
        // counts as a failure.
        probe.step(); // one row is enough; the result is closed at once
        return false;
    } catch (const db::DbError&) {
        return true;
    }
}

UpgradeResult SchemaUpgrade::run(int upTo)
{
    UpgradeResult result;
    try {
        result.fromVersion = readVersion(db_);
        result.toVersion = result.fromVersion;
        // With nothing to upgrade, both versions in the result are the file's own and no probe
        // runs. The index pass is skipped for a read-only file because creating an index writes to
        // it.
        if (result.fromVersion >= upTo) {
            // A file of the current layout still gets the indexes added since it was made.
            if (!db_.readOnly()) ensureIndexes(db_);
            return result;
        }
        for (const UpgradeStep& step : steps()) {
            if (step.version > upTo) break;
            // The version is read again from the file for each step. A file at 1903 with upTo 1905
            // passes over 1901 to 1903, runs 1904 and 1905, and leaves the loop at 1906.
            if (readVersion(db_) >= step.version) continue;
            QStringList additions;
            for (const auto& probe : step.probes) {
                result.probesRun << probe.statement;
                // Probes are judged one by one: in step 1923 a file that has BakimTarihi but lacks
                // GBakim gets only GBakim. All probes finish before the transaction opens, so an
                // expected failure cannot disturb it.
                if (probeFails(probe.statement)) additions << probe.additions;
            }
            db::Transaction tx(db_);
            for (const QString& statement : additions) db_.exec(statement);
            // Part of the same transaction as the additions, so the recorded version cannot run
            // ahead of the layout.
            db_.exec(QStringLiteral("Update tbluser SET Versiyon=%1").arg(step.version));
            tx.commit();
            // Set only after the commit, so after a failure toVersion still names the last
            // completed step.
            result.toVersion = step.version;
        }
        // Runs after the steps, when the tables and columns they add are in place. A DbError here
        // also marks the result as failed, although toVersion already names the last step.
        ensureIndexes(db_);
    } catch (const db::DbError& e) {
        result.failed = true;
        result.error = e.message();
    }
    return result;
}

} // namespace kv::schema
