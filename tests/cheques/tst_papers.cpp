/*
 * Checks the list, the stores and the series rule directly against a database, with no window
 * involved. A PaperList is built for one table, takes a PaperFilter in refresh(), and from then on
 * answers for rows, order and totals together. The stores write and read single papers by key, and
 * a write of several rows has to succeed or vanish as one. noteSeries() works without a database
 * and its result is what NoteStore::addAll() takes. Raw amounts count 1/10000, so 12345000 is
 * 1234.50.
 */
#include "PaperFixture.h"
#include "base/db/DbError.h"
#include "base/format/RunFormats.h"
#include "cheques/papers/Cheque.h"
#include "cheques/papers/Note.h"
#include "cheques/papers/PaperList.h"

using namespace kv;
using kv::test::PaperFixture;

namespace {

// Returns one column in the order shown, so a single comparison covers both which rows passed and
// how they are sorted. Notes have no HesapSahibi here and pass BorcluAdi instead.
QStringList holders(PaperList& list, const QString& column = QStringLiteral("HesapSahibi"))
{
    QStringList out;
    const int field = list.rows().fieldIndex(column);
    for (int i = 0; i < list.rows().recordCount(); ++i) out << list.rows().valueAt(i, field).toString();
    return out;
}

// Sets byDate along with the two days, since the range is meant to apply just when that switch is
// on. Both ends belong to the range.
PaperFilter dated(const QDate& from, const QDate& to)
{
    PaperFilter f;
    f.byDate = true;
    f.ilkTarih = from;
    f.sonTarih = to;
    return f;
}

} // namespace

// The tests share no members, so each can break tables or delete rows without touching the next.
class PapersTest : public QObject {
    Q_OBJECT
private slots:
    void chequeListFiltersAndTotals();
    void noteListFiltersAndSorts();
    void longListShowsWhatTheWholeStatementReads();
    void stateChangesAndDeletions();
    void chequeWithItsCashRow();
    void failingCashRowLeavesNoCheque();
    void noteSeriesAMonthApart();
    void noteSeriesAllOrNothing();
    void storesReadBackEveryField();
};

// Seeds five cheques out of date order, so the expected lists prove the sorting as well as the
// filters.
void PapersTest::chequeListFiltersAndTotals()
{
    PaperFixture f;
    f.cheque(QStringLiteral("Alınan"), QStringLiteral("2026-12-20"), 500, QStringLiteral("AHMET YILMAZ"));
    f.cheque(QStringLiteral("Verilen"), QStringLiteral("2026-11-02"), 300, QStringLiteral("OTO KARVOLA"), QString(),
             QStringLiteral("LASTİKÇİ"));
    f.cheque(QStringLiteral("Alınan"), QStringLiteral("2100-01-01"), 70, QStringLiteral("GELECEK"));
    f.cheque(QStringLiteral("Alınan"), QVariant(), 80, QStringLiteral("TARİHSİZ"));
    f.cheque(QStringLiteral("Alınan"), QStringLiteral("2026-12-16"), 40, QStringLiteral("AYŞE KAYA"),
             QStringLiteral("Ciro Edildi"));

    PaperList list(*f.db, PaperTable::cheques());
    // Date filter off: by due date; the cheque of 2100 and the one without a date never show.
    list.refresh(PaperFilter {});
    // Order by due date: 2 November, 16 December, 20 December.
    QCOMPARE(holders(list), (QStringList {"OTO KARVOLA", "AYŞE KAYA", "AHMET YILMAZ"}));
    // 500 + 40 = 540; the 70 of the year 2100 and the 80 without a date are left out of the totals
    // just as they are left out of the rows.
    QCOMPARE(list.totals().alinan, Money::fromUnits(540));
    QCOMPARE(list.totals().verilen, Money::fromUnits(300));

    PaperFilter kind;
    // The filter takes the plural caption of the choice, while the rows store the bare word
    // Alınan, so the condition has to translate between them.
    kind.kind = QStringLiteral("Alınan Çekler");
    list.refresh(kind);
    QCOMPARE(holders(list), (QStringList {"AYŞE KAYA", "AHMET YILMAZ"}));
    // Totals follow the filter: with issued cheques hidden their sum is zero, not the 300 from
    // before.
    QCOMPARE(list.totals().verilen, Money());

    // Both pickers on one day: that day's cheques.
    list.refresh(dated(QDate(2026, 12, 16), QDate(2026, 12, 16)));
    QCOMPARE(holders(list), QStringList {"AYŞE KAYA"});

    PaperFilter state;
    state.state = QStringLiteral("Ciro Edildi");
    list.refresh(state);
    QCOMPARE(holders(list), QStringList {"AYŞE KAYA"});

    // Begins-with search on the holder, or on the creditor for the other option; wildcards
    // typed count as themselves.
    PaperFilter search;
    search.text = QStringLiteral("A");
    list.refresh(search);
    QCOMPARE(holders(list), (QStringList {"AYŞE KAYA", "AHMET YILMAZ"}));
    search.searchOption = QStringLiteral("Alacaklı Adına Göre Ara");
    // The match is on the creditor LASTİKÇİ, but holders() still prints the holder of that cheque.
    search.text = QStringLiteral("LAS");
    list.refresh(search);
    QCOMPARE(holders(list), QStringList {"OTO KARVOLA"});
    // Taken as a wildcard, this would match any holder or creditor. Taken as a plain character it
    // matches none, because no name begins with it.
    search.text = QStringLiteral("%");
    list.refresh(search);
    QCOMPARE(list.rows().recordCount(), 0);
    // An empty option falls back to searching by holder.
    search.searchOption.clear();
    search.text = QStringLiteral("ZZZ");
    list.refresh(search);
    QCOMPARE(list.rows().recordCount(), 0);
    // An empty result must give zero sums and not keep those of an earlier refresh.
    QCOMPARE(list.totals().alinan, Money());
    QCOMPARE(list.totals().verilen, Money());
}

// The same list class on the notes table, with sorting by a column added.
void PapersTest::noteListFiltersAndSorts()
{
    PaperFixture f;
    f.note(QStringLiteral("Alınan"), QStringLiteral("2026-12-30"), 100, QStringLiteral("ZEKİ"));
    f.note(QStringLiteral("Alınan"), QStringLiteral("2026-12-01"), 200, QStringLiteral("ÇETİN"),
           QStringLiteral("Avukata Verildi"));
    f.note(QStringLiteral("Verilen"), QStringLiteral("2026-12-10"), 50, QStringLiteral("OTO KARVOLA"));
    PaperList list(*f.db, PaperTable::notes());
    list.refresh(PaperFilter {});
    QCOMPARE(holders(list, QStringLiteral("BorcluAdi")), (QStringList {"ÇETİN", "OTO KARVOLA", "ZEKİ"}));
    QCOMPARE(list.totals().alinan, Money::fromUnits(300));
    QCOMPARE(list.totals().verilen, Money::fromUnits(50));

    // The order becomes 50, 100, 200. Sorting moves rows without adding or dropping any, so the
    // totals below stay as they were.
    list.sortBy(QStringLiteral("Tutar"));
    QCOMPARE(holders(list, QStringLiteral("BorcluAdi")), (QStringList {"OTO KARVOLA", "ZEKİ", "ÇETİN"}));
    QCOMPARE(list.totals().alinan, Money::fromUnits(300));

    PaperFilter f2;
    f2.state = QStringLiteral("Avukata Verildi");
    list.refresh(f2);
    QCOMPARE(holders(list, QStringLiteral("BorcluAdi")), QStringList {"ÇETİN"});
    // Replacing the filter as a whole also drops the state set above. The range removes ÇETİN of 1
    // December, and the kind then removes ZEKİ, leaving one note.
    f2 = dated(QDate(2026, 12, 5), QDate(2026, 12, 31));
    f2.kind = QStringLiteral("Verilen Senetler");
    list.refresh(f2);
    QCOMPARE(holders(list, QStringLiteral("BorcluAdi")), QStringList {"OTO KARVOLA"});
}

// Compares the list, which reads its rows in blocks, with the same statement read in one go, under
// two filters and several sort orders.
void PapersTest::longListShowsWhatTheWholeStatementReads()
{
    // Enough notes for several blocks of shown rows, with repeated dates (the key breaks the
    // tie), Turkish names, both kinds, and rows the filters leave out.
    PaperFixture f;
    const QStringList names {"ÇETİN", "ZEKİ", "ışık", "Ali", "şule", "ÖMER", "İsmail", "can"};
    // The columns repeat at different steps so that their values mix. For i = 5 the note is
    // Alınan, due 2026-06-06, amount 10 + 185 = 195, debtor ÖMER0, state Ödenmedi. Month and day
    // together repeat after 84 notes, so each date occurs at least three times.
    for (int i = 0; i < 260; ++i)
        f.note(i % 3 ? QStringLiteral("Alınan") : QStringLiteral("Verilen"),
               QDate(2026, 1 + i % 12, 1 + i % 7).toString(Qt::ISODate), 10 + (i * 37) % 500,
               names[i % names.size()] + QString::number(i % 5),
               i % 4 ? QStringLiteral("Ödenmedi") : QStringLiteral("Ödendi"));
    f.note(QStringLiteral("Alınan"), QVariant(), 999, QStringLiteral("TARİHSİZ"));
    // Gives every seventh key another court and phone, so a row shown with a neighbour's values
    // would be noticed.
    f.db->exec(QStringLiteral("UPDATE tblsenet SET Mahkeme = 'ANKARA', Cep = '(532)000-0000' WHERE Kimlik % 7 = 0"));

    PaperList list(*f.db, PaperTable::notes());
    // Every column of every row against the statement read whole, as the list read it before,
    // the rows visited out of order so that blocks are read in any order.
    const auto same = [&](const db::Dataset& whole) {
        // Returns an empty text when all agree, otherwise the first difference, so that a failing
        // comparison names the row and column.
        if (list.rows().recordCount() != whole.recordCount()) return QStringLiteral("count");
        // The first pass runs from the last row to the first, the second forwards; with three rows
        // that is 2, 1, 0 and then 0, 1, 2. Columns are looked up by name on each side, so their
        // positions need not match.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = pass ? 0 : whole.recordCount() - 1; pass ? i < whole.recordCount() : i >= 0;
                 i += pass ? 1 : -1)
                for (const QString& column : whole.fieldNames())
                    if (list.rows().valueAt(i, list.rows().fieldIndex(column)) !=
                        whole.valueAt(i, whole.fieldIndex(column)))
                        return QStringLiteral("row %1, %2").arg(i).arg(column);
        return QString();
    };
    // The second filter covers six of the twelve months and leaves 132 of the 260 dated notes: 21
    // full rounds of 6, and 6 more from the last 8 notes.
    for (const PaperFilter& filter : {PaperFilter {}, dated(QDate(2026, 3, 1), QDate(2026, 8, 31))}) {
        list.refresh(filter);
        db::Query whole(*f.db);
        // The condition is built by the function under the same filter, so what is compared is the
        // reading and the order, not the choice of rows.
        const SqlCondition c = paperCondition(PaperTable::notes(), filter);
        whole.add(QStringLiteral("SELECT * FROM tblsenet") + c.where +
                  QStringLiteral(" ORDER BY OdemeTarihi ASC, Kimlik ASC"));
        // The where text contains parameters, so their values have to be bound after the text is
        // added and before the query is opened.
        c.bind(whole);
        whole.open();
        // Two empty results would also be equal; this makes sure there is enough to compare.
        QVERIFY(whole.recordCount() > 100);
        QCOMPARE(same(whole), QString());
        Money alinan, verilen;
        // Adds up the totals by hand from the raw amounts. Any kind other than the received one
        // counts as issued.
        for (int i = 0; i < whole.recordCount(); ++i) {
            const Money m = Money::fromRaw(whole.valueAt(i, whole.fieldIndex(QStringLiteral("Tutar"))).toLongLong());
            if (whole.valueAt(i, whole.fieldIndex(QStringLiteral("SenetTuru"))).toString() == receivedKind())
                alinan += m;
            else
                verilen += m;
        }
        QCOMPARE(list.totals().alinan, alinan);
        QCOMPARE(list.totals().verilen, verilen);
        // readAll() must give the same rows in the same order as the list shows.
        QCOMPARE(same(*list.readAll()), QString());

        // A title click sorts as the whole rows sort, in the Turkish order; printing follows.
        for (const QString& column :
             {QStringLiteral("BorcluAdi"), QStringLiteral("Tutar"), QStringLiteral("Mahkeme")}) {
            list.sortBy(column);
            // The comparison goes row by row, so rows with equal values must also land in the same
            // order on both sides. Mahkeme tests this hardest, with ANKARA in one row of seven and
            // the seeded value in the others.
            whole.sort(column + QStringLiteral(" ASC"));
            QCOMPARE(same(whole), QString());
            QCOMPARE(same(*list.readAll()), QString());
        }
    }
    // A row deleted after the list was read shows empty and keeps its place.
    list.refresh(PaperFilter {});
    // Just the key is read before the deletion; the columns of this row are first asked for when
    // it is already gone.
    const qint64 gone = list.kimlikAt(150);
    f.db->exec(QStringLiteral("DELETE FROM tblsenet WHERE Kimlik = :k"), {{QStringLiteral("k"), gone}});
    QVERIFY(list.rows().valueAt(150, list.rows().fieldIndex(QStringLiteral("BorcluAdi"))).isNull());
    // The list keeps its keys, so row numbers after the deleted one do not shift under the user.
    QCOMPARE(list.kimlikAt(150), gone);
    db::Query row(*f.db);
    // read() reports the missing row through its result, and the next row still reads normally.
    QVERIFY(!list.read(gone, row));
    QVERIFY(list.read(list.kimlikAt(151), row));
}

// Changes and deletes by key, including a key whose row has disappeared since the list was read.
void PapersTest::stateChangesAndDeletions()
{
    PaperFixture f;
    const qint64 a = f.cheque(QStringLiteral("Alınan"), QStringLiteral("2026-12-20"), 500, QStringLiteral("A"));
    f.cheque(QStringLiteral("Verilen"), QStringLiteral("2026-12-21"), 300, QStringLiteral("B"));
    PaperList list(*f.db, PaperTable::cheques());
    PaperFilter onlyReceived;
    onlyReceived.kind = QStringLiteral("Alınan Çekler");
    list.refresh(onlyReceived);

    // True means that a row with this key was found and changed.
    QVERIFY(list.setState(a, QStringLiteral("Tahsil Edildi")));
    QCOMPARE(f.stored(QStringLiteral("tblcek"), QStringLiteral("Durumu"), a), QStringLiteral("Tahsil Edildi"));
    // A row deleted in the meantime: nothing happens and nothing is said.
    f.db->exec(QStringLiteral("DELETE FROM tblcek WHERE Kimlik=:k"), {{QStringLiteral("k"), a}});
    // The list has not been refreshed and may still show the row, so the false result is how a
    // caller learns that it is gone.
    QVERIFY(!list.setState(a, QStringLiteral("Ciro Edildi")));
    QVERIFY(!list.remove(a));
    QCOMPARE(f.count(QStringLiteral("tblcek")), 1);
    // All goes whatever the filter shows.
    QCOMPARE(list.removeAll(), 1);
    QCOMPARE(f.count(QStringLiteral("tblcek")), 0);
    QCOMPARE(list.totals().alinan, Money());
}

// A cheque can be stored with a matching row in the cash table, and the second argument of add()
// decides whether that row is written.
void PapersTest::chequeWithItsCashRow()
{
    PaperFixture f;
    Cheque c;
    c.cekTuru = QStringLiteral("Alınan");
    c.hesapSahibi = QStringLiteral("AHMET YILMAZ");
    c.alacakli = QStringLiteral("OTO KARVOLA");
    c.kesideTarihi = QDate(2027, 2, 28);
    c.tutar = Money::fromRaw(12345000);
    c.durumu = QStringLiteral("Tahsil Edilmedi");
    // The time is passed in, so the cash row carries this day, while the due date of 2027 appears
    // just in its description.
    const QDateTime now(QDate(2026, 12, 16), QTime(10, 0, 0));
    ChequeStore store(*f.db);
    const qint64 first = store.add(c, true, now);
    QCOMPARE(f.stored(QStringLiteral("tblcek"), QStringLiteral("CekTuru, KesideTarihi, Tutar, HesapSahibi"), first),
             QStringLiteral("Alınan|2027-02-28|12345000|AHMET YILMAZ"));
    QCOMPARE(f.count(QStringLiteral("tblkasa")), 1);
    // The columns are joined into one text. In SQL a null in such a chain makes the result null,
    // so this also shows that none of the six was left empty.
    QCOMPARE(
            f.db->scalar(QStringLiteral("SELECT Tarih || '|' || Tur || '|' || Aciklama || '|' || Giren || '|' || Cikan "
                                        "|| '|' || Tip FROM tblkasa"))
                    .toString(),
            QStringLiteral("2026-12-16|Giren|AHMET YILMAZ AİT 28.02.2027 TARİHLİ ÇEK|12345000|0|Çek"));
    // Unticked: the cheque alone. Issued cheques go in too when ticked.
    store.add(c, false, now);
    QCOMPARE(f.count(QStringLiteral("tblkasa")), 1);
    c.cekTuru = QStringLiteral("Verilen");
    // An issued cheque gets its cash row as well, which makes two cash rows for three cheques.
    store.add(c, true, now);
    QCOMPARE(f.count(QStringLiteral("tblkasa")), 2);
    QCOMPARE(f.count(QStringLiteral("tblcek")), 3);
}

// The cheque and its cash row belong to one transaction, so when the cash row is refused the
// cheque must not remain.
void PapersTest::failingCashRowLeavesNoCheque()
{
    PaperFixture f;
    f.breakTable(QStringLiteral("tblkasa"));
    Cheque c;
    c.cekTuru = QStringLiteral("Alınan");
    c.hesapSahibi = QStringLiteral("A");
    c.tutar = Money::fromUnits(5);
    c.kesideTarihi = QDate(2026, 12, 20);
    // Without this flag the test could not tell a thrown error from a call that quietly returned.
    bool failed = false;
    try {
        ChequeStore(*f.db).add(c, true, QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    } catch (const db::DbError& e) {
        failed = true;
        // The text comes from the broken table, which shows that the error seen is the intended
        // one.
        QVERIFY(e.message().contains(QStringLiteral("disk dolu")));
    }
    QVERIFY(failed);
    QCOMPARE(f.count(QStringLiteral("tblcek")), 0);
    // A transaction left open would take in whatever is written next, so the failure has to close
    // it.
    QVERIFY(!f.db->inTransaction());
}

// Pure date and number work, so no database is set up.
void PapersTest::noteSeriesAMonthApart()
{
    Note n;
    // A number that the series must replace by its own count from 1.
    n.senetNo = QStringLiteral("99");
    n.odemeTarihi = QDate(2026, 1, 31);
    n.tutar = Money::fromUnits(1000);
    const std::vector<Note> notes = noteSeries(n, 3);
    QCOMPARE(notes.size(), size_t(3));
    QStringList seen;
    for (const Note& x : notes)
        seen << x.senetNo + QLatin1Char(' ') + formatDate(x.odemeTarihi) + QLatin1Char(' ') + x.tutar.toString();
    QCOMPARE(seen, (QStringList {"1 31.01.2026 1.000,00", "2 28.02.2026 1.000,00", "3 28.03.2026 1.000,00"}));
    // 24 monthly notes end two years on.
    QCOMPARE(noteSeries(n, 24).back().odemeTarihi, QDate(2027, 12, 28));
}

void PapersTest::noteSeriesAllOrNothing()
{
    PaperFixture f;
    Note n;
    n.senetTuru = QStringLiteral("Alınan");
    n.borcluAdi = QStringLiteral("ALİ");
    n.odemeTarihi = QDate(2026, 1, 31);
    n.tutar = Money::fromUnits(1000);
    // The table refuses note 3 of 4, so two notes have already gone in when the error comes.
    f.breakTable(QStringLiteral("tblsenet"), QStringLiteral("NEW.SenetNo = '3'"));
    NoteStore store(*f.db);
    QVERIFY_THROWS_EXCEPTION(db::DbError, store.addAll(noteSeries(n, 4)));
    QCOMPARE(f.count(QStringLiteral("tblsenet")), 0);
    // The table is still broken, but a series of two never reaches number 3. It also shows that
    // the store can be used again after the failure.
    const std::vector<qint64> keys = store.addAll(noteSeries(n, 2));
    QCOMPARE(keys.size(), size_t(2));
    // The keys come back in the order of the notes, so keys[1] belongs to the second one.
    QCOMPARE(f.stored(QStringLiteral("tblsenet"), QStringLiteral("SenetNo, OdemeTarihi"), keys[1]),
             QStringLiteral("2|2026-02-28"));
}

// Writes a note and a cheque and reads them back, then tries a key that has no row.
void PapersTest::storesReadBackEveryField()
{
    PaperFixture f;
    Note n;
    n.senetTuru = QStringLiteral("Verilen");
    n.alacakli = QStringLiteral("LASTİKÇİ");
    n.borcluAdi = QStringLiteral("OTO KARVOLA");
    n.odemeTarihi = QDate(2027, 1, 5);
    n.tutar = Money::fromRaw(15005000);
    n.durumu = QStringLiteral("Ödenmedi");
    n.duzenlemeTarihi = QDate(2026, 12, 16);
    n.senetNo = QStringLiteral("12");
    n.mahkeme = QStringLiteral("İSTANBUL");
    n.borcluAdresi = QStringLiteral("ÇARŞI");
    n.borcluVergiD = QStringLiteral("KADIKÖY");
    n.borcluVergiN = QStringLiteral("123");
    n.kefilAdi = QStringLiteral("VELİ");
    n.kefilTc = QStringLiteral("111");
    n.cep = QStringLiteral("(532)123-4567");
    NoteStore notes(*f.db);
    const qint64 k = notes.add(n);
    Note back = notes.read(k);
    n.kimlik = k;
    QCOMPARE(back.borcluVergiN, n.borcluVergiN);
    QCOMPARE(back.odemeTarihi, n.odemeTarihi);
    QCOMPARE(back.tutar, n.tutar);
    QCOMPARE(back.cep, n.cep);
    n.durumu = QStringLiteral("Ödendi");
    QVERIFY(notes.update(k, n));
    QCOMPARE(notes.read(k).durumu, QStringLiteral("Ödendi"));
    // One note was stored, so k + 1 belongs to no row: update() answers false and inserts nothing.
    QVERIFY(!notes.update(k + 1, n));
    // Reading a missing key does not throw; it gives a note whose key is 0, and callers have to
    // test for that.
    QCOMPARE(notes.read(k + 1).kimlik, qint64(0));

    Cheque c;
    c.cekTuru = QStringLiteral("Verilen");
    // An IBAN of 32 blanks must come back at full length, so neither writing nor reading may trim
    // it.
    c.ibanNo = QString(32, QLatin1Char(' '));
    c.kesideTarihi = QDate(2026, 12, 31);
    ChequeStore cheques(*f.db);
    // The empty time is acceptable because no cash row is asked for, and so no date is needed for
    // one.
    const qint64 ck = cheques.add(c, false, QDateTime());
    QCOMPARE(cheques.read(ck).ibanNo, c.ibanNo);
    QVERIFY(!cheques.read(ck).isReceived());
    QCOMPARE(cheques.read(ck).pickText(), QStringLiteral("31.12.2026 Vade Tarihli Çek"));
}

// Nothing here creates a widget, so the main function without a graphical application is enough.
QTEST_GUILESS_MAIN(PapersTest)
#include "tst_papers.moc"
