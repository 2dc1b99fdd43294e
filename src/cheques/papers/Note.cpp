/*
 * Maps promissory notes to and from tblsenet rows, builds series of monthly notes and writes them.
 * noteSeries() only prepares the notes in memory; NoteStore::addAll() then stores them together.
 * The single and the multiple add share insert(), which leaves the transaction to them, while
 * update() opens its own. The parameters of both SQL texts come from values(), and noteAt() reads
 * the same columns back.
 */
#include "cheques/papers/Note.h"

#include "base/db/Database.h"
#include "base/db/Query.h"
#include "base/format/RunFormats.h"

namespace kv {

namespace {

// An invalid date becomes NULL instead of a text, for the due date and the date of issue alike.
QVariant dateValue(const QDate& date)
{
    return date.isValid() ? QVariant(dbDate(date)) : QVariant();
}

// The names must match the placeholders in insert() and update() letter for letter. The key is
// missing on purpose, since only update() needs it and adds it there.
QVariantMap values(const Note& n)
{
    return {{QStringLiteral("prm_tur"), n.senetTuru},
            {QStringLiteral("prm_alacakli"), n.alacakli},
            {QStringLiteral("prm_borclu"), n.borcluAdi},
            {QStringLiteral("prm_odeme"), dateValue(n.odemeTarihi)},
            {QStringLiteral("prm_tutar"), n.tutar.raw()},
            {QStringLiteral("prm_durum"), n.durumu},
            {QStringLiteral("prm_duzenleme"), dateValue(n.duzenlemeTarihi)},
            {QStringLiteral("prm_senetno"), n.senetNo},
            {QStringLiteral("prm_mahkeme"), n.mahkeme},
            {QStringLiteral("prm_adres"), n.borcluAdresi},
            {QStringLiteral("prm_tc"), n.borcluTc},
            {QStringLiteral("prm_vergid"), n.borcluVergiD},
            {QStringLiteral("prm_vergin"), n.borcluVergiN},
            {QStringLiteral("prm_kefil"), n.kefilAdi},
            {QStringLiteral("prm_kefiltc"), n.kefilTc},
            {QStringLiteral("prm_cep"), n.cep}};
}

} // namespace

QStringList Note::states()
{
    return {QStringLiteral("Ödenmedi"), QStringLiteral("Ödendi"), QStringLiteral("Avukata Verildi")};
}

QString Note::pickText() const
{
    return formatDate(odemeTarihi) + QStringLiteral(" Ödeme Tarihli Senet");
}

// Works on the dataset's current row, so the caller positions it first, as read() does.
Note noteAt(const db::Dataset& rows)
{
    const auto text = [&rows](const char* name) { return rows.field(QLatin1String(name)).asString(); };
    Note n;
    n.kimlik = rows.field(QStringLiteral("Kimlik")).asInteger();
    n.senetTuru = text("SenetTuru");
    n.alacakli = text("Alacakli");
    n.borcluAdi = text("BorcluAdi");
    n.odemeTarihi = rows.field(QStringLiteral("OdemeTarihi")).asDate();
    n.tutar = rows.field(QStringLiteral("Tutar")).asMoney();
    n.durumu = text("Durumu");
    n.duzenlemeTarihi = rows.field(QStringLiteral("DuzenlemeTarihi")).asDate();
    n.senetNo = text("SenetNo");
    n.mahkeme = text("Mahkeme");
    n.borcluAdresi = text("BorcluAdresi");
    n.borcluTc = text("BorcluTc");
    n.borcluVergiD = text("BorcluVergiD");
    n.borcluVergiN = text("BorcluVergiN");
    n.kefilAdi = text("KefilAdi");
    n.kefilTc = text("KefilTc");
    n.cep = text("Cep");
    return n;
}

// Every note carries the full amount of the entry, which is not divided: a count of 3 with 500
// lira makes notes worth 1500 together. A count of 0 or less gives an empty series.
std::vector<Note> noteSeries(const Note& note, int count)
{
    std::vector<Note> notes;
    QDate due = note.odemeTarihi;
    for (int i = 1; i <= count; ++i) {
        // The copy brings along everything but the number and the due date, which are replaced
        // below. From 31.01.2025 three notes fall due on 31.01, 28.02 and 28.03.
        Note n = note;
        n.senetNo = QString::number(i);
        n.odemeTarihi = due;
        notes.push_back(n);
        // from the previous note's date, so a shortened day stays short
        due = addCalendarMonths(due, 1);
    }
    return notes;
}

// Opens no transaction, so callers must hold one. The key in note.kimlik is ignored and the new
// one returned.
qint64 NoteStore::insert(const Note& note)
{
    db_.exec(QStringLiteral("INSERT INTO tblsenet (SenetTuru, Alacakli, BorcluAdi, OdemeTarihi, Tutar, Durumu, "
                            "DuzenlemeTarihi, SenetNo, Mahkeme, BorcluAdresi, BorcluTc, BorcluVergiD, BorcluVergiN, "
                            "KefilAdi, KefilTc, Cep) VALUES (:prm_tur, :prm_alacakli, :prm_borclu, :prm_odeme, "
                            ":prm_tutar, :prm_durum, :prm_duzenleme, :prm_senetno, :prm_mahkeme, :prm_adres, :prm_tc, "
                            ":prm_vergid, :prm_vergin, :prm_kefil, :prm_kefiltc, :prm_cep)"),
             values(note));
    return db_.lastInsertId();
}

qint64 NoteStore::add(const Note& note)
{
    db::Transaction tx(db_);
    const qint64 kimlik = insert(note);
    tx.commit();
    return kimlik;
}

// One transaction spans the whole loop, so a series is never half stored. The keys follow the
// order of the notes, and an empty list gives no keys.
std::vector<qint64> NoteStore::addAll(const std::vector<Note>& notes)
{
    std::vector<qint64> keys;
    keys.reserve(notes.size());
    db::Transaction tx(db_);
    for (const Note& n : notes) keys.push_back(insert(n));
    tx.commit();
    return keys;
}

// The kimlik argument picks the row; note.kimlik plays no part.
bool NoteStore::update(qint64 kimlik, const Note& note)
{
    QVariantMap v = values(note);
    v.insert(QStringLiteral("prm_kimlik"), kimlik);
    db::Transaction tx(db_);
    const int changed = db_.exec(
            QStringLiteral(
                    "UPDATE tblsenet SET SenetTuru=:prm_tur, Alacakli=:prm_alacakli, BorcluAdi=:prm_borclu, "
                    "OdemeTarihi=:prm_odeme, Tutar=:prm_tutar, Durumu=:prm_durum, DuzenlemeTarihi=:prm_duzenleme, "
                    "SenetNo=:prm_senetno, Mahkeme=:prm_mahkeme, BorcluAdresi=:prm_adres, BorcluTc=:prm_tc, "
                    "BorcluVergiD=:prm_vergid, BorcluVergiN=:prm_vergin, KefilAdi=:prm_kefil, KefilTc=:prm_kefiltc, "
                    "Cep=:prm_cep WHERE Kimlik=:prm_kimlik"),
            v);
    tx.commit();
    return changed > 0;
}

// A missing row gives a default Note, recognisable by its key 0.
Note NoteStore::read(qint64 kimlik)
{
    db::Query q(db_);
    q.add(QStringLiteral("SELECT * FROM tblsenet WHERE Kimlik=:prm_kimlik"));
    q.setParam(QStringLiteral("prm_kimlik"), kimlik);
    q.open();
    if (q.isEmpty()) return {};
    q.first();
    return noteAt(q);
}

} // namespace kv
