// The finder's in-memory customer index against the statements it stands for: the same
// customers in the same order for every kind of search, before and after every kind of
// customer write.
#include "CustomersFixture.h"
#include "base/db/TurkishCollation.h"
#include "base/format/TurkishText.h"
#include "customers/finder/CustomerSearch.h"
#include "support/BlockGate.h"

#include <QScopeGuard>
#include <QTest>
#include <functional>

using namespace kv;
using kv::test::CustomersFixture;

namespace {

// One case of the comparison: a call on the finder's search, and the condition that has to find
// the same customers in the database. The name appears in failure messages and also selects the
// special case of two names in expected(), so it is more than a label.
struct Search {
    QString name;
    std::function<void(CustomerSearch&)> run;
    QString expression; // what the statement compares; empty: every customer
    // Already escaped and wrapped in percent signs, ready to be bound to Like.
    QString pattern;
};

// Turns plain text into a Like pattern that finds it anywhere in a value. The backslash is doubled
// first; done last, it would also double the backslashes just put before % and _. For example 50%_
// becomes %50\%\_%, which only works in a statement that says Escape '\'.
QString literal(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

QList<Search> searches()
{
    // In SQL a null in any of the three columns makes the whole joined text null, and Like then
    // finds nothing. The index has to leave out such customers in the same way.
    const QString chassis = QStringLiteral("(SasiNo || Lakabi || Telefon)");
    QList<Search> list {{QStringLiteral("every customer"), [](CustomerSearch& s) { s.all(); }, QString(), QString()}};
    // Small and capital letters, the Turkish i and ş, the three characters with a meaning in Like
    // patterns, a longer piece and a text nobody has. Each lambda keeps its own copy of the text,
    // because the cases outlive this loop.
    for (const QString& text : {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("i"), QStringLiteral("İ"),
                                QStringLiteral("ş"), QStringLiteral("Ş"), QStringLiteral("%"), QStringLiteral("_"),
                                QStringLiteral("\\"), QStringLiteral("ÇAĞ"), QStringLiteral("yok")})
        list << Search {QStringLiteral("name ") + text, [text](CustomerSearch& s) { s.byName(text, QString()); },
                        QStringLiteral("Adi"), literal(text)};
    // Not the same as every customer: %% matches an empty name but not a null one, so a customer
    // without a name is found by all() and not by this search.
    list << Search {QStringLiteral("empty name box"), [](CustomerSearch& s) { s.byName(QString(), QString()); },
                    QStringLiteral("Adi"), QStringLiteral("%%")};
    list << Search {QStringLiteral("surname"), [](CustomerSearch& s) { s.bySurname(QString(), QStringLiteral("y")); },
                    QStringLiteral("Soyadi"), literal(QStringLiteral("y"))};
    // The expression is not used for this case, since expected() looks at the name first and
    // builds two conditions joined with And.
    list << Search {QStringLiteral("both names"),
                    [](CustomerSearch& s) { s.byName(QStringLiteral("a"), QStringLiteral("l")); },
                    QStringLiteral("Adi || ' ' || Soyadi"), QString()}; // checked below as two terms
    list << Search {QStringLiteral("mobile"), [](CustomerSearch& s) { s.byMobile(QStringLiteral("532")); },
                    QStringLiteral("Cep"), literal(mobilePattern(QStringLiteral("532")))};
    // A small a after the space has to find the plates of the fixture, which read 34 AB.
    list << Search {QStringLiteral("plate"), [](CustomerSearch& s) { s.byPlate(QStringLiteral("34 a")); },
                    QStringLiteral("TcNo"), literal(QStringLiteral("34 a"))};
    list << Search {QStringLiteral("chassis"), [](CustomerSearch& s) { s.byChassis(QStringLiteral("vf1")); }, chassis,
                    literal(QStringLiteral("vf1"))};
    list << Search {QStringLiteral("chassis across parts"),
                    [](CustomerSearch& s) { s.byChassis(QStringLiteral("9RENA")); }, chassis,
                    literal(QStringLiteral("9RENA"))};
    return list;
}

// Stores fourteen customers whose fields are present or absent in different rhythms, so that the
// searches split them in different ways.
struct IndexFixture : CustomersFixture {
    IndexFixture()
    {
        // Holds pairs that differ only in case, names with dotted and dotless i, names with %, _
        // and a backslash, and one null string. They test the order as well as the matching.
        const QStringList names {QStringLiteral("ahmet"),       QStringLiteral("AHMET"),  QStringLiteral("ÇAĞLA"),
                                 QStringLiteral("cemil"),       QStringLiteral("İSMAİL"), QStringLiteral("ismail"),
                                 QStringLiteral("IŞIL"),        QStringLiteral("şükrü"),  QStringLiteral("ŞÜKRÜ"),
                                 QStringLiteral("%50_indirim"), QStringLiteral("a\\b"),   QString(),
                                 QStringLiteral("ZEKİ")};
        int i = 0;
        for (const QString& adi : names) {
            // Surnames alternate and the mobile prefix repeats every four customers. For i = 6 the
            // customer gets ÇELİK, (532)111-2206 and 34 AB 6.
            QVariantMap c {{QStringLiteral("Soyadi"), i % 2 ? QStringLiteral("YILMAZ") : QStringLiteral("ÇELİK")},
                           {QStringLiteral("Cep"),
                            QStringLiteral("(53%1)111-22%2").arg(i % 4).arg(i, 2, 10, QLatin1Char('0'))},
                           {QStringLiteral("TcNo"), QStringLiteral("34 AB %1").arg(i)}};
            // SasiNo is left out for i = 0, 3, 6, 9 and 12, and Lakabi for 0, 5 and 10, so many
            // customers lack a part of the chassis text.
            if (i % 3 != 0) c.insert(QStringLiteral("SasiNo"), QStringLiteral("VF1000%1").arg(i));
            if (i % 5 != 0) c.insert(QStringLiteral("Lakabi"), QStringLiteral("RENAULT"));
            c.insert(QStringLiteral("Telefon"), QStringLiteral("CLİO"));
            // The null entry gives a customer whose Adi is not passed at all, the counterpart of
            // the empty name added after the loop.
            if (!adi.isNull()) c.insert(QStringLiteral("Adi"), adi);
            addCustomer(c);
            ++i;
        }
        addCustomer({{QStringLiteral("Adi"), QString(QLatin1String(""))}}); // empty, not null
    }

    // The keys the statement finds, in the finder's order.
    QList<qint64> expected(const Search& s, db::Database& on)
    {
        // Asks the database afresh on each call, so the answer includes writes not yet committed
        // on the given connection.
        QString sql = QStringLiteral("Select Sirano From tblmusteri");
        QVariantMap params;
        if (s.name == QLatin1String("both names")) {
            sql += QStringLiteral(" Where Adi Like :a Escape '\\' And Soyadi Like :s Escape '\\'");
            params = {{QStringLiteral("a"), literal(QStringLiteral("a"))},
                      {QStringLiteral("s"), literal(QStringLiteral("l"))}};
        } else if (!s.expression.isEmpty()) {
            sql += QStringLiteral(" Where ") + s.expression + QStringLiteral(" Like :p Escape '\\'");
            params = {{QStringLiteral("p"), s.pattern}};
        }
        // The key settles the order of names that the collation ranks equal. Without it their
        // order would be open, and the two lists could not be compared item by item.
        sql += QStringLiteral(" Order By Adi Collate ") + turkishCollation + QStringLiteral(", Sirano");
        db::Statement st(on, sql);
        for (auto it = params.begin(); it != params.end(); ++it) st.bind(it.key(), it.value());
        QList<qint64> keys;
        while (st.step()) keys << st.value(0).toLongLong();
        return keys;
    }

    // Steps through the hits by position and reads the key at each, so the order is compared too.
    // It leaves the search on its last hit; with no hits it moves nowhere.
    static QList<qint64> found(CustomerSearch& search)
    {
        QList<qint64> keys;
        for (int i = 0; i < search.count(); ++i) {
            search.moveTo(i);
            keys << search.currentSirano();
        }
        return keys;
    }

    // Every search of the table, compared; a non-empty result somewhere keeps the check honest.
    void compareAll(CustomerSearch& search, const char* after, bool anyFound = true)
    {
        int nonEmpty = 0;
        for (const Search& s : searches()) {
            s.run(search);
            const QList<qint64> want = expected(s, *db);
            if (!want.isEmpty()) ++nonEmpty;
            // QFAIL returns from this helper only. The calling test is marked as failed but
            // carries on with its next line.
            if (found(search) != want)
                QFAIL(qPrintable(QStringLiteral("%1 after %2: finder %3, statement %4")
                                         .arg(s.name, QString::fromLatin1(after))
                                         .arg(QTest::toString(found(search)), QTest::toString(want))));
        }
        // Two empty lists are equal, so without this count a search that never finds anything
        // could pass. It is turned off only for the emptied table.
        if (anyFound) QVERIFY(nonEmpty > 5);
    }
};

} // namespace

class FinderIndexTest : public QObject {
    Q_OBJECT
private slots:
    void everySearchFindsWhatTheStatementFinds();
    void staysInStepWithWritesOnTheConnection();
    void followsWritesOfAnotherConnectionAndRollbacks();
    void findersOnOneFileShareTheIndex();
    void aSearchDuringAFillBehindSeesEveryWrite();
    void aFailedFillBehindLeavesTheSearchToRead();
};

void FinderIndexTest::everySearchFindsWhatTheStatementFinds()
{
    IndexFixture f;
    CustomerSearch search(*f.db);
    f.compareAll(search, "loading");
}

void FinderIndexTest::staysInStepWithWritesOnTheConnection()
{
    IndexFixture f;
    CustomerSearch search(*f.db);
    f.compareAll(search, "loading");

    // AAA sorts ahead of the fixture's filled-in names, so the new customer belongs near the front
    // and cannot simply be appended.
    const qint64 added = f.addCustomer(QStringLiteral("AAA"), QStringLiteral("LALE"));
    f.compareAll(search, "an addition");
    search.byName(QStringLiteral("AAA"), QString());
    QCOMPARE(search.count(), 1);
    QCOMPARE(search.currentSirano(), added);

    // A new name moves the customer; another column keeps its place but changes what it matches.
    f.db->exec(QStringLiteral("Update tblmusteri Set Adi = 'ZZZ' Where Sirano = :k"), {{QStringLiteral("k"), added}});
    f.compareAll(search, "a renaming");
    // With SasiNo null the customer must no longer match any chassis text, while the new mobile
    // number has to be searchable.
    f.db->exec(QStringLiteral("Update tblmusteri Set Cep = '(532)999-0000', SasiNo = Null Where Sirano = :k"),
               {{QStringLiteral("k"), added}});
    f.compareAll(search, "a correction");
    // The customer has to drop out of the name searches, the empty one included, yet stay in the
    // list of every customer.
    f.db->exec(QStringLiteral("Update tblmusteri Set Adi = Null Where Sirano = 1"));
    f.compareAll(search, "a name emptied to null");

    f.db->exec(QStringLiteral("Delete From tblmusteri Where Sirano = :k"), {{QStringLiteral("k"), added}});
    f.compareAll(search, "a deletion");
    search.byName(QStringLiteral("ZZZ"), QString());
    QCOMPARE(search.count(), 0);

    // Many rows at once: read again as a whole.
    f.db->exec(QStringLiteral("Update tblmusteri Set Adi = Adi || 'X' Where Sirano > 3"));
    for (int i = 0; i < 300; ++i) f.addCustomer(QStringLiteral("TOPLU %1").arg(i));
    f.compareAll(search, "a bulk change");
    f.db->exec(QStringLiteral("Delete From tblmusteri"));
    f.compareAll(search, "emptying the table", false);
    search.all();
    QCOMPARE(search.count(), 0);
}

void FinderIndexTest::followsWritesOfAnotherConnectionAndRollbacks()
{
    IndexFixture f;
    CustomerSearch search(*f.db);
    f.compareAll(search, "loading");
    {
        // A second connection to the same file. Its writes do not pass through the fixture's
        // connection, so the index cannot learn of them from the statements run there.
        auto other = f.folder.open();
        other->exec(QStringLiteral("Insert Into tblmusteri (Adi) Values ('BAŞKA')"));
        other->exec(QStringLiteral("Update tblmusteri Set Adi = 'ÖMER' Where Sirano = 2"));
        other->exec(QStringLiteral("Delete From tblmusteri Where Sirano = 3"));
    }
    f.compareAll(search, "writes of another connection");

    {
        // The guard is never committed, so leaving the block rolls the addition back.
        db::Transaction tx(*f.db);
        f.addCustomer(QStringLiteral("GERİ ALINAN"));
        search.byName(QStringLiteral("GERİ"), QString());
        QCOMPARE(search.count(), 1); // the connection sees its own open transaction
    }
    // The search inside the transaction had already found this customer, so the index has to give
    // up a row it had taken in.
    search.byName(QStringLiteral("GERİ"), QString());
    QCOMPARE(search.count(), 0);
    f.compareAll(search, "a rollback");

    // A nested guard rolls back to its savepoint only; the outer transaction commits.
    {
        db::Transaction outer(*f.db);
        const qint64 kept = f.addCustomer(QStringLiteral("DIŞ"));
        {
            db::Transaction inner(*f.db);
            f.addCustomer(QStringLiteral("İÇ"));
            // Renames the outer customer as well, so İÇ finds two: the one just added and this
            // one. After the inner rollback neither may be found.
            f.db->exec(QStringLiteral("Update tblmusteri Set Adi = 'İÇ DEĞİŞEN' Where Sirano = :k"),
                       {{QStringLiteral("k"), kept}});
            search.byName(QStringLiteral("İÇ"), QString());
            QCOMPARE(search.count(), 2);
        }
        search.byName(QStringLiteral("İÇ"), QString());
        QCOMPARE(search.count(), 0);
        outer.commit();
    }
    search.byName(QStringLiteral("DIŞ"), QString());
    // The outer customer has its first name back and survives the commit.
    QCOMPARE(search.count(), 1);
    f.compareAll(search, "a savepoint rolled back");
}

void FinderIndexTest::findersOnOneFileShareTheIndex()
{
    IndexFixture f;
    // Held by pointer so that it can be closed while the second finder is still open. The second
    // one has not searched yet at that point.
    auto first = std::make_unique<CustomerSearch>(*f.db);
    CustomerSearch second(*f.db);
    first->all();
    first.reset(); // the other finder keeps following writes
    f.addCustomer(QStringLiteral("YENİ"));
    second.byName(QStringLiteral("YENİ"), QString());
    QCOMPARE(second.count(), 1);
    f.compareAll(second, "one finder closed");
}

void FinderIndexTest::aSearchDuringAFillBehindSeesEveryWrite()
{
    IndexFixture f;
    test::BlockGate gate;
    const auto index = CustomerIndex::of(*f.db);
    // Blocks of four customers by key: 1-4 are read before the writes, the rest after.
    index->fillBehind([&f] { return f.folder.open(); }, gate.blocks(4));
    // A failing check returns from the test early, and the fill would then stay held at the gate.
    // On the normal path the gate is released twice, here and by the explicit call below.
    const auto letGo = qScopeGuard([&gate] { gate.release(); });
    QVERIFY(gate.waitUntilHeld());
    f.addCustomer(QStringLiteral("AAA"), QStringLiteral("LALE")); // first in the order
    // Together the writes cover both sides of the gate: keys 2 and 3 were already read and are now
    // out of date, keys 9 and 10 are still to be read, and one customer is new.
    f.db->exec(QStringLiteral("Update tblmusteri Set Adi = 'ZZZ', Cep = '(599)000-0000' Where Sirano = 2"));
    f.db->exec(QStringLiteral("Update tblmusteri Set Adi = 'ABA' Where Sirano = 9"));
    f.db->exec(QStringLiteral("Delete From tblmusteri Where Sirano In (3, 10)"));
    // Has to come before the search, which waits for the fill on this same thread and could not
    // return while the gate is held.
    gate.release();
    // The keystroke waits for the fill, then reads what was written since it began.
    QVERIFY(index->filling());
    CustomerSearch search(*f.db);
    search.byName(QStringLiteral("A"), QString());
    QVERIFY(!index->filling());
    f.compareAll(search, "writes during a fill behind the window");
    // Customer 2 was read with its old number, so only a search that took in the later write finds
    // 599.
    search.byMobile(QStringLiteral("599"));
    QCOMPARE(search.count(), 1);
    QCOMPARE(search.currentSirano(), 2);
}

void FinderIndexTest::aFailedFillBehindLeavesTheSearchToRead()
{
    IndexFixture f;
    const auto index = CustomerIndex::of(*f.db);
    // The return type is written out because the body only throws and would otherwise be deduced
    // as void. The error must not reach the caller; the next search has to read the customers
    // itself.
    index->fillBehind([]() -> std::unique_ptr<db::Database> { throw db::DbError(QStringLiteral("açılamadı")); });
    f.addCustomer(QStringLiteral("SONRA"));
    CustomerSearch search(*f.db);
    f.compareAll(search, "a fill that failed");
}

QTEST_MAIN(FinderIndexTest)
#include "tst_finderindex.moc"
