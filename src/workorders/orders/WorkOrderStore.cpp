/*
 * Runs the SQL behind work orders and their lines, turning result rows into WorkOrder and LineItem
 * values and input values back into named parameters. The order queries go through select(), which
 * joins the customer table and reads the columns by position. A new order passes through reserve()
 * and then saveNew() or release(); a NULL Musid marks the row as still reserved, and the
 * conditions in those statements rest on it. Order numbers are derived from the row key, so a row
 * has to be inserted before it can be numbered.
 */
#include "workorders/orders/WorkOrderStore.h"

#include "base/db/Database.h"
#include "base/db/LikePattern.h"
#include "base/db/Values.h"
#include "base/format/RunFormats.h"
#include "customers/detail/LineItemStore.h"

#include <QHash>
#include <algorithm>

namespace kv {

namespace {

// select() reads these thirteen columns by position, so a column added, dropped or moved here has
// to be matched by the indexes there. The trailing space lets a WHERE clause be appended directly.
const QString listColumns = QStringLiteral(
        "SELECT o.Kimlik, o.Musid, o.EmirNo, o.Km, o.Sikayet, o.Tarih, o.teslimtarihi, o.Pasif, o.ilgiliPersonel, "
        "m.Adi, m.Soyadi, m.Cep, m.TcNo "
        "FROM tblmusteri m INNER JOIN tblisemirleri o ON m.Sirano = o.Musid ");

// Builds the parameters that saveNew() and update() share; each adds its own keys afterwards. An
// invalid date is bound as NULL. The names are spelled without a colon, and a later insert
// replaces an entry only when it is spelled the same way.
QVariantMap headerValues(const WorkOrderInput& in)
{
    return {{QStringLiteral("prm_emirno"), db::textOrNull(in.emirNo)},
            {QStringLiteral("prm_km"), db::textOrNull(in.km)},
            {QStringLiteral("prm_sikayet"), db::textOrNull(in.sikayet)},
            {QStringLiteral("prm_tarih"), in.tarih.isValid() ? QVariant(dbDateTime(in.tarih)) : QVariant()},
            {QStringLiteral("prm_teslim"), in.teslimTarihi.isValid() ? QVariant(dbDate(in.teslimTarihi)) : QVariant()},
            {QStringLiteral("prm_personel"), db::textOrNull(in.ilgiliPersonel)}};
}

// Shared by appendLine() and updateLine(), which add the key of the order or of the line. A
// quantity that is not set is written as NULL, so lines() reads it back as not set rather than as
// zero.
QVariantMap lineValues(const LineItem& line)
{
    return {{QStringLiteral("prm_kodu"), db::textOrNull(line.barkodu)},
            {QStringLiteral("prm_adi"), db::textOrNull(line.adi)},
            {QStringLiteral("prm_fiyat"), storedMoney(line.fiyat)},
            {QStringLiteral("prm_miktar"), line.miktar ? QVariant(*line.miktar) : QVariant()},
            {QStringLiteral("prm_tutar"), storedMoney(line.tutar)},
            {QStringLiteral("prm_aciklama"), db::textOrNull(line.aciklama)}};
}

// Keeps a NULL amount apart from a stored zero: NULL gives nullopt, a raw 0 gives a Money of zero.
std::optional<Money> moneyAt(const db::Statement& st, int column)
{
    const QVariant v = st.value(column);
    if (v.isNull()) return std::nullopt;
    return Money::fromRaw(v.toLongLong());
}

// The stored "yyyy-MM-dd[ HH:mm:ss]" read digit by digit: the list reads tens of thousands.
int digits(const QString& text, int from, int count)
{
    // Each digit shifts the value by one decimal place: "2024-03-05" read from 5 with a count of 2
    // gives 0, then 0 * 10 + 3 = 3. The caller has to know that the text reaches from + count, as
    // at() must not go past the end.
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const int d = text.at(i).digitValue();
        // A character that is no digit ends the read with -1, which QTime rejects as an hour,
        // minute or second.
        if (d < 0) return -1;
        value = value * 10 + d;
    }
    return value;
}

} // namespace

QDateTime orderDateTime(const QString& text)
{
    // The length is tested first because at(4) and at(7) need those characters to exist. Text
    // without dashes in these two places goes to the general parser.
    if (text.size() < 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return dateTimeFromDb(text);
    const QDate date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
    // Below 19 characters there is no full time to read, so the date is taken at midnight, as it
    // is when the time turns out invalid. "2024-03-05 14:07:09" gives 14, 7 and 9 from positions
    // 11, 14 and 17.
    if (text.size() < 19) return QDateTime(date, QTime(0, 0));
    const QTime time(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2));
    return QDateTime(date, time.isValid() ? time : QTime(0, 0));
}

// The where text becomes part of the statement, so it has to be SQL with placeholders, while the
// values travel in params under the same names. Orders with an equal Tarih are sorted by the
// higher key first, which keeps their sequence the same from one run to the next.
std::vector<WorkOrder> WorkOrderStore::select(const QString& where, const QVariantMap& params) const
{
    db::Statement st(db_, listColumns + where + QStringLiteral(" ORDER BY o.Tarih DESC, o.Kimlik DESC"));
    for (auto it = params.begin(); it != params.end(); ++it) st.bind(it.key(), it.value());
    std::vector<WorkOrder> out;
    while (st.step()) {
        WorkOrder o;
        o.kimlik = st.value(0).toLongLong();
        o.musid = st.value(1).toLongLong();
        o.emirNo = st.value(2).toString();
        o.km = st.value(3).toString();
        o.sikayet = st.value(4).toString();
        o.tarih = orderDateTime(st.value(5).toString());
        o.teslimTarihi = dateFromDb(st.value(6).toString());
        o.pasif = st.value(7).toLongLong() != 0;
        o.ilgiliPersonel = st.value(8).toString();
        o.adi = st.value(9).toString();
        o.soyadi = st.value(10).toString();
        o.cep = st.value(11).toString();
        o.tcNo = st.value(12).toString();
        out.push_back(std::move(o));
    }
    return out;
}

std::vector<WorkOrder> WorkOrderStore::list(bool hidePassive) const
{
    return select(hidePassive ? QStringLiteral("WHERE o.Pasif = 0") : QString(), {});
}

std::vector<WorkOrder> WorkOrderStore::byMobile(const QString& pattern) const
{
    return select(QStringLiteral("WHERE ") + db::likeTest(QStringLiteral("m.Cep"), QStringLiteral("prm_cep")),
                  {{QStringLiteral(":prm_cep"), db::likeContaining(pattern)}});
}

std::optional<WorkOrder> WorkOrderStore::read(qint64 kimlik) const
{
    std::vector<WorkOrder> found =
            select(QStringLiteral("WHERE o.Kimlik = :prm_kimlik"), {{QStringLiteral(":prm_kimlik"), kimlik}});
    if (found.empty()) return std::nullopt;
    return found.front();
}

// Reads 1200 keys as three statements of 500, 500 and 200; an empty list runs none. A key given
// twice yields its order twice, because the output is built from the keys and not from the rows.
std::vector<WorkOrder> WorkOrderStore::read(const std::vector<qint64>& keys) const
{
    // A block of keys per statement; the rows are put back in the keys' order.
    constexpr size_t block = 500;
    std::vector<WorkOrder> out;
    out.reserve(keys.size());
    for (size_t first = 0; first < keys.size(); first += block) {
        const size_t end = std::min(keys.size(), first + block);
        QStringList names;
        QVariantMap params;
        for (size_t i = first; i < end; ++i) {
            // The names start again at :k0 in each block, since every block has its own statement
            // and parameter map.
            const QString name = QStringLiteral(":k%1").arg(i - first);
            names << name;
            params.insert(name, keys[i]);
        }
        std::vector<WorkOrder> rows = select(QStringLiteral("WHERE o.Kimlik IN (%1)").arg(names.join(u',')), params);
        // Maps each key to its row's place in the result, which comes back sorted by date. The
        // second loop then walks the keys and skips those without a row.
        QHash<qint64, size_t> placeOf;
        for (size_t i = 0; i < rows.size(); ++i) placeOf.insert(rows[i].kimlik, i);
        for (size_t i = first; i < end; ++i)
            if (const auto it = placeOf.constFind(keys[i]); it != placeOf.constEnd()) out.push_back(rows[*it]);
    }
    return out;
}

qint64 WorkOrderStore::reserve()
{
    // Clearing, inserting and numbering commit together, so no reservation is left behind without
    // its number.
    db::Transaction tx(db_);
    // Reservations of a run that ended without closing the entry window.
    db_.exec(QStringLiteral("DELETE FROM tblisemirleri WHERE Musid IS NULL AND (Km IS NULL OR Km = '')"), {});
    // No Musid is given: the missing customer is what makes the row a reservation.
    db_.exec(QStringLiteral("INSERT INTO tblisemirleri (Km, Pasif) VALUES (NULL, 0)"), {});
    // The number is made from the key, which exists only after the insert; hence the second
    // statement.
    const qint64 kimlik = db_.lastInsertId();
    db_.exec(QStringLiteral("UPDATE tblisemirleri SET EmirNo = :prm_emirno WHERE Kimlik = :prm_kimlik"),
             {{QStringLiteral(":prm_emirno"), orderNumber(kimlik)}, {QStringLiteral(":prm_kimlik"), kimlik}});
    tx.commit();
    return kimlik;
}

// Once saveNew() has set Musid the condition no longer matches, so a late call deletes nothing.
void WorkOrderStore::release(qint64 kimlik)
{
    db_.exec(QStringLiteral("DELETE FROM tblisemirleri WHERE Kimlik = :prm_kimlik AND Musid IS NULL"),
             {{QStringLiteral(":prm_kimlik"), kimlik}});
}

// Tries the reserved row first and falls back to an insert, both in one transaction, so an
// inserted row cannot be committed without its final number.
qint64 WorkOrderStore::saveNew(qint64 reserved, qint64 musid, const WorkOrderInput& input)
{
    QVariantMap values = headerValues(input);
    values.insert(QStringLiteral(":prm_musid"), musid);
    values.insert(QStringLiteral(":prm_kimlik"), reserved);
    // The number is the reservation's own, whatever the box showed.
    values.insert(QStringLiteral("prm_emirno"), orderNumber(reserved));
    db::Transaction tx(db_);
    // The condition on Musid keeps a row that already holds an order from being overwritten; the
    // count of changed rows tells which way to go on.
    const int changed = db_.exec(
            QStringLiteral("UPDATE tblisemirleri SET Musid = :prm_musid, EmirNo = :prm_emirno, Km = :prm_km, "
                           "Sikayet = :prm_sikayet, Tarih = :prm_tarih, teslimtarihi = :prm_teslim, "
                           "ilgiliPersonel = :prm_personel, Pasif = 0 WHERE Kimlik = :prm_kimlik AND Musid IS NULL"),
            values);
    qint64 kimlik = reserved;
    // Nothing matched, so the order gets a row of its own. If reservation 41 is gone and the
    // insert yields key 45, the order is numbered from 45 and 45 is returned.
    if (changed == 0) {
        // The INSERT has no such placeholder, so the entry is taken out before the map is used
        // again.
        values.remove(QStringLiteral(":prm_kimlik"));
        db_.exec(QStringLiteral("INSERT INTO tblisemirleri (Musid, EmirNo, Km, Sikayet, Tarih, teslimtarihi, "
                                "ilgiliPersonel, Pasif) VALUES (:prm_musid, :prm_emirno, :prm_km, :prm_sikayet, "
                                ":prm_tarih, :prm_teslim, :prm_personel, 0)"),
                 values);
        kimlik = db_.lastInsertId();
        // The number shown was the reservation's; the row that holds the order names itself.
        db_.exec(QStringLiteral("UPDATE tblisemirleri SET EmirNo = :prm_emirno WHERE Kimlik = :prm_kimlik"),
                 {{QStringLiteral(":prm_emirno"), orderNumber(kimlik)}, {QStringLiteral(":prm_kimlik"), kimlik}});
    }
    tx.commit();
    return kimlik;
}

// Unlike saveNew(), this writes the order number as it stands in the input, and it can change the
// passive flag.
bool WorkOrderStore::update(qint64 kimlik, const WorkOrderInput& input)
{
    QVariantMap values = headerValues(input);
    values.insert(QStringLiteral(":prm_kimlik"), kimlik);
    values.insert(QStringLiteral(":prm_pasif"), input.pasif ? 1 : 0);
    return db_.exec(QStringLiteral("UPDATE tblisemirleri SET EmirNo = :prm_emirno, Km = :prm_km, "
                                   "Sikayet = :prm_sikayet, Tarih = :prm_tarih, teslimtarihi = :prm_teslim, "
                                   "ilgiliPersonel = :prm_personel, Pasif = :prm_pasif WHERE Kimlik = :prm_kimlik"),
                    values) > 0;
}

void WorkOrderStore::remove(qint64 kimlik)
{
    // Lines and header go in one transaction, so a failure between the two deletes cannot leave an
    // order stripped of its lines. Both statements use the same parameter name and share the map.
    db::Transaction tx(db_);
    const QVariantMap key {{QStringLiteral(":prm_kimlik"), kimlik}};
    db_.exec(QStringLiteral("DELETE FROM tblisemirleridetay WHERE Emirid = :prm_kimlik"), key);
    db_.exec(QStringLiteral("DELETE FROM tblisemirleri WHERE Kimlik = :prm_kimlik"), key);
    tx.commit();
}

QStringList WorkOrderStore::staff() const
{
    // Grouping gives each name once. Orders without a name form a NULL group, which reads as an
    // empty string and is skipped below.
    db::Statement st(db_, QStringLiteral("SELECT ilgiliPersonel FROM tblisemirleri GROUP BY ilgiliPersonel"));
    QStringList out;
    while (st.step()) {
        const QString name = st.value(0).toString();
        if (!name.isEmpty()) out << name;
    }
    return out;
}

std::vector<LineItem> WorkOrderStore::lines(qint64 emirid) const
{
    db::Statement st(db_, QStringLiteral("SELECT Kimlik, UrunKodu, UrunAdi, Fiyat, Miktar, Tutar, Aciklama "
                                         "FROM tblisemirleridetay WHERE Emirid = :prm_emirid ORDER BY Kimlik"));
    st.bind(QStringLiteral(":prm_emirid"), emirid);
    std::vector<LineItem> out;
    while (st.step()) {
        LineItem l;
        l.kimlik = st.value(0).toLongLong();
        l.islemKimlik = emirid;
        l.barkodu = st.value(1).toString();
        l.adi = st.value(2).toString();
        l.fiyat = moneyAt(st, 3);
        if (!st.value(4).isNull()) l.miktar = st.value(4).toDouble();
        l.tutar = moneyAt(st, 5);
        l.aciklama = st.value(6).toString();
        out.push_back(std::move(l));
    }
    return out;
}

// Returns the key of the new line, which is also its place in lines(), as that sorts by key.
qint64 WorkOrderStore::appendLine(qint64 emirid, const LineItem& line)
{
    QVariantMap values = lineValues(line);
    values.insert(QStringLiteral("prm_emirid"), emirid);
    db_.exec(QStringLiteral("INSERT INTO tblisemirleridetay (Emirid, UrunKodu, UrunAdi, Fiyat, Miktar, Tutar, "
                            "Aciklama) VALUES (:prm_emirid, :prm_kodu, :prm_adi, :prm_fiyat, :prm_miktar, "
                            ":prm_tutar, :prm_aciklama)"),
             values);
    return db_.lastInsertId();
}

// Emirid is not among the columns set, so a line stays with its order. False means that no line
// has this key.
bool WorkOrderStore::updateLine(qint64 kimlik, const LineItem& line)
{
    QVariantMap values = lineValues(line);
    values.insert(QStringLiteral("prm_kimlik"), kimlik);
    return db_.exec(QStringLiteral("UPDATE tblisemirleridetay SET UrunKodu = :prm_kodu, UrunAdi = :prm_adi, "
                                   "Fiyat = :prm_fiyat, Miktar = :prm_miktar, Tutar = :prm_tutar, "
                                   "Aciklama = :prm_aciklama WHERE Kimlik = :prm_kimlik"),
                    values) > 0;
}

bool WorkOrderStore::removeLine(qint64 kimlik)
{
    return db_.exec(QStringLiteral("DELETE FROM tblisemirleridetay WHERE Kimlik = :prm_kimlik"),
                    {{QStringLiteral("prm_kimlik"), kimlik}}) > 0;
}

// Returns how many lines were deleted, 0 for an order without any.
int WorkOrderStore::removeLines(qint64 emirid)
{
    return db_.exec(QStringLiteral("DELETE FROM tblisemirleridetay WHERE Emirid = :prm_emirid"),
                    {{QStringLiteral("prm_emirid"), emirid}});
}

Money WorkOrderStore::total(qint64 emirid) const
{
    const QVariant sum =
            db_.scalar(QStringLiteral("SELECT SUM(Tutar) FROM tblisemirleridetay WHERE Emirid = :prm_emirid"),
                       {{QStringLiteral("prm_emirid"), emirid}});
    // SUM gives NULL when there are no lines or none has an amount; lines with a NULL amount are
    // passed over in the sum.
    return Money::fromRaw(sum.isNull() ? 0 : sum.toLongLong());
}

} // namespace kv
