/*
 * Checks customer searching on a database that each test fills for itself. A test builds a fresh
 * CustomersFixture, adds customers, opens a CustomerSearch on the fixture's database, runs a
 * search and compares the listed names, order included. Later tests go on to move, sort, refresh
 * and close the same list, or to delete a row under it, and look at what stays current. Three of
 * the tests are table driven, with the typed text and the expected names in a _data slot.
 */
#include "CustomersFixture.h"
#include "customers/finder/CustomerSearch.h"

using namespace kv;
using kv::test::CustomersFixture;

namespace {

// The names of the listed customers, in the list's order.
QStringList listed(const CustomerSearch& search)
{
    QStringList out;
    for (int i = 0; i < search.count(); ++i) out << search.line(i).adi;
    return out;
}

// Row for addCustomer() with a name and one other column. The name is decoded as UTF-8 because it
// may hold Turkish letters; the column name has to be plain Latin-1. An invalid QVariant stands
// for a null column, which is not the same as an empty text.
QVariantMap customer(const char* adi, const char* column, const QVariant& value)
{
    return {{QStringLiteral("Adi"), QString::fromUtf8(adi)}, {QLatin1String(column), value}};
}

} // namespace

class SearchTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs a test with its data by name: the test's own name plus _data. Renaming one of
    // the two alone leaves QFETCH without its columns, and the test fails.
    void mobileDigitsFindStoredNumbers_data();
    void mobileDigitsFindStoredNumbers();
    void nameAndSurnameCombine_data();
    void nameAndSurnameCombine();
    void chassisNeedsAllThreeParts_data();
    void chassisNeedsAllThreeParts();
    void typedWildcardsAreLiteral();
    void listsSortTheTurkishWay();
    void sortAndRefreshStayOnTheCustomer();
    void linesAreReadWhereverTheGridLooks();
};

// A, B and C have full numbers, D has the input mask without digits and E has null. Typed digits
// are matched from the start of the number, so 532 gives A and B, and 5321 leaves A, whose number
// goes on with 123.
void SearchTest::mobileDigitsFindStoredNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    const QStringList a {QStringLiteral("A")}, ab {QStringLiteral("A"), QStringLiteral("B")};
    QTest::newRow("1 digit") << QStringLiteral("5")
                             << QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    QTest::newRow("2 digits") << QStringLiteral("53")
                              << QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    QTest::newRow("3 digits") << QStringLiteral("532") << ab;
    QTest::newRow("4 digits") << QStringLiteral("5321") << a;
    QTest::newRow("6 digits") << QStringLiteral("532123") << a;
    QTest::newRow("7 digits") << QStringLiteral("5321234") << a;
    QTest::newRow("9 digits") << QStringLiteral("532123456") << a;
    QTest::newRow("10 digits") << QStringLiteral("5321234567") << a;
    QTest::newRow("10 digits, other") << QStringLiteral("5321234568") << QStringList {};
    // The run 3212 does occur in the digits of A (532 123) and of C (533 212), but across the
    // closing bracket, and there it must not match.
    QTest::newRow("digits across the parts") << QStringLiteral("3212") << QStringList {};
    // Past ten digits the pattern is empty: every customer with a mobile number.
    QTest::newRow("11 digits") << QStringLiteral("53212345678")
                               << QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                               QStringLiteral("D")};
    // With nothing typed E is listed too, although its number is null; after eleven digits it is
    // not.
    QTest::newRow("empty box") << QString()
                               << QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                               QStringLiteral("D"), QStringLiteral("E")};
}

void SearchTest::mobileDigitsFindStoredNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    CustomersFixture f;
    f.addCustomer(customer("A", "Cep", QStringLiteral("(532)123-4567")));
    f.addCustomer(customer("B", "Cep", QStringLiteral("(532)999-0000")));
    f.addCustomer(customer("C", "Cep", QStringLiteral("(533)212-4567")));
    f.addCustomer(customer("D", "Cep", QStringLiteral("(   )   -    ")));
    f.addCustomer(customer("E", "Cep", QVariant()));
    CustomerSearch search(*f.db);
    search.byMobile(typed);
    QCOMPARE(listed(search), found);
}

// box picks the search to run; adi and soyadi are the texts of the two boxes. A text may match
// inside a name, so MET finds AHMET and MEHMET. AHMET is expected twice where both customers of
// that name qualify.
void SearchTest::nameAndSurnameCombine_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("adi");
    QTest::addColumn<QString>("soyadi");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("name alone") << "adi"
                                << "MET"
                                << "" << QStringList {"AHMET", "AHMET", "MEHMET"};
    QTest::newRow("name with surname") << "adi"
                                       << "MET"
                                       << "KAYA" << QStringList {"AHMET"};
    QTest::newRow("surname alone") << "soyadi"
                                   << ""
                                   << "KAYA" << QStringList {"AHMET", "ZEYNEP"};
    QTest::newRow("surname with name") << "soyadi"
                                       << "ZEY"
                                       << "KAYA" << QStringList {"ZEYNEP"};
    // Emptied boxes still ask for a name (or surname): customers without one drop out.
    QTest::newRow("empty name box") << "adi"
                                    << ""
                                    << "" << QStringList {"AHMET", "AHMET", "MEHMET", "ZEYNEP"};
    // The first entry is the customer with a surname alone: the missing name reads as an empty
    // string and sorts first. MEHMET, who has no surname, is left out.
    QTest::newRow("empty surname box") << "soyadi"
                                       << ""
                                       << "" << QStringList {"", "AHMET", "AHMET", "ZEYNEP"};
    QTest::newRow("no match") << "adi"
                              << "VELİ"
                              << "" << QStringList {};
}

void SearchTest::nameAndSurnameCombine()
{
    QFETCH(QString, box);
    QFETCH(QString, adi);
    QFETCH(QString, soyadi);
    QFETCH(QStringList, found);
    CustomersFixture f;
    f.addCustomer(QStringLiteral("AHMET"), QStringLiteral("KAYA"));
    f.addCustomer(QStringLiteral("ZEYNEP"), QStringLiteral("KAYA"));
    f.addCustomer(QStringLiteral("AHMET"), QStringLiteral("DEMİR"));
    f.addCustomer({{QStringLiteral("Adi"), QStringLiteral("MEHMET")}});
    f.addCustomer({{QStringLiteral("Soyadi"), QStringLiteral("ADSIZ")}});
    CustomerSearch search(*f.db);
    if (box == QLatin1String("adi"))
        search.byName(adi, soyadi);
    else
        search.bySurname(adi, soyadi);
    QStringList names = listed(search);
    QCOMPARE(names, found);
}

// The text is looked for in chassis number, make and model joined without a separator: VF1123 and
// RENAULT give VF1123RENAULT, which contains 123REN. A null in one of the three hides the
// customer, so VF1 misses MARKASIZ although its number is VF1999.
void SearchTest::chassisNeedsAllThreeParts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("chassis") << QStringLiteral("VF1")
                             << QStringList {QStringLiteral("BOŞ MODEL"), QStringLiteral("TAM")};
    QTest::newRow("make") << QStringLiteral("RENAULT") << QStringList {QStringLiteral("TAM")};
    QTest::newRow("across chassis and make") << QStringLiteral("123REN") << QStringList {QStringLiteral("TAM")};
    QTest::newRow("model") << QStringLiteral("CLİO") << QStringList {QStringLiteral("TAM")};
    QTest::newRow("untrimmed text") << QStringLiteral(" CLİO") << QStringList {};
    // Spaces alone are not a text to look for, so even the customers with a null part are listed.
    QTest::newRow("spaces only: everyone") << QStringLiteral("   ")
                                           << QStringList {QStringLiteral("BOŞ MODEL"), QStringLiteral("MARKASIZ"),
                                                           QStringLiteral("ŞASİSİZ"), QStringLiteral("TAM")};
}

void SearchTest::chassisNeedsAllThreeParts()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    CustomersFixture f;
    // The make goes into the column Lakabi and the model into Telefon; read the parameters here,
    // not the column names.
    const auto vehicle = [&](const char* adi, const QVariant& sasi, const QVariant& marka, const QVariant& model) {
        f.addCustomer({{QStringLiteral("Adi"), QString::fromUtf8(adi)},
                       {QStringLiteral("SasiNo"), sasi},
                       {QStringLiteral("Lakabi"), marka},
                       {QStringLiteral("Telefon"), model}});
    };
    vehicle("TAM", QStringLiteral("VF1123"), QStringLiteral("RENAULT"), QStringLiteral("CLİO"));
    vehicle("ŞASİSİZ", QVariant(), QStringLiteral("RENAULT"), QStringLiteral("CLİO"));
    vehicle("MARKASIZ", QStringLiteral("VF1999"), QVariant(), QStringLiteral("CLİO"));
    // An empty (not null) part keeps the customer findable.
    vehicle("BOŞ MODEL", QStringLiteral("VF1555"), QStringLiteral("FORD"), QStringLiteral(""));
    CustomerSearch search(*f.db);
    search.byChassis(typed);
    QCOMPARE(listed(search), found);
}

// In an SQL LIKE pattern _ stands for one character and % for any run of them, so unescaped either
// would list all three customers. One search object serves four searches, each replacing the list
// of the one before.
void SearchTest::typedWildcardsAreLiteral()
{
    CustomersFixture f;
    f.addCustomer(customer("ALT", "TcNo", QStringLiteral("34_AB_1")));
    f.addCustomer(customer("DÜZ", "TcNo", QStringLiteral("34 AB 1")));
    f.addCustomer(customer("YÜZDE", "TcNo", QStringLiteral("%50")));
    CustomerSearch search(*f.db);
    search.byPlate(QStringLiteral("_"));
    QCOMPARE(listed(search), QStringList {QStringLiteral("ALT")});
    search.byPlate(QStringLiteral("%"));
    QCOMPARE(listed(search), QStringList {QStringLiteral("YÜZDE")});
    search.byPlate(QStringLiteral("34 AB"));
    QCOMPARE(listed(search), QStringList {QStringLiteral("DÜZ")});
    search.byPlate(QString());
    QCOMPARE(listed(search).size(), 3);
}

void SearchTest::listsSortTheTurkishWay()
{
    CustomersFixture f;
    // Letter case aside: a name pasted in small letters sorts with its capitals.
    for (const char* name : {"ZEKİ", "ÖMER", "İSMAİL", "CEM", "OSMAN", "çiğdem", "ÇAĞRI", "IŞIK", "ŞEYMA", "SAİT",
                             "ÜMİT", "UĞUR", "ırmak", "2. EL"})
        f.addCustomer(QString::fromUtf8(name));
    CustomerSearch search(*f.db);
    search.all();
    QCOMPARE(listed(search), (QStringList {"2. EL", "CEM", "ÇAĞRI", "çiğdem", "ırmak", "IŞIK", "İSMAİL", "OSMAN",
                                           "ÖMER", "SAİT", "ŞEYMA", "UĞUR", "ÜMİT", "ZEKİ"}));
    // By key the newest customer comes last.
    search.all(CustomerSearch::Order::ByKey);
    search.last();
    QCOMPARE(search.currentSirano(), f.newest());
}

// The current customer is kept by key, not by row number: ALİ is first by name but third by plate,
// and must still be current after the sort.
void SearchTest::sortAndRefreshStayOnTheCustomer()
{
    CustomersFixture f;
    f.addCustomer(
            {{QStringLiteral("Adi"), QStringLiteral("BEKİR")}, {QStringLiteral("TcNo"), QStringLiteral("06 B 2")}});
    const qint64 ali = f.addCustomer(
            {{QStringLiteral("Adi"), QStringLiteral("ALİ")}, {QStringLiteral("TcNo"), QStringLiteral("34 C 3")}});
    f.addCustomer(
            {{QStringLiteral("Adi"), QStringLiteral("CEMİL")}, {QStringLiteral("TcNo"), QStringLiteral("01 A 1")}});
    CustomerSearch search(*f.db);
    search.byPlate(QStringLiteral(" "));
    QVERIFY(search.locate(ali));
    search.sortBy(QStringLiteral("TcNo"));
    QCOMPARE(listed(search), (QStringList {"CEMİL", "BEKİR", "ALİ"}));
    QCOMPARE(search.currentSirano(), ali);

    // Refreshing runs the same search again: a new match appears, in the list's order.
    f.addCustomer(
            {{QStringLiteral("Adi"), QStringLiteral("AYŞE")}, {QStringLiteral("TcNo"), QStringLiteral("35 D 4")}});
    // Without a plate this customer stays out of the repeated search. AYŞE comes last because 35
    // sorts after 34; by name she would be second, so the chosen sort has to survive the refresh.
    f.addCustomer({{QStringLiteral("Adi"), QStringLiteral("PLAKASIZ")}});
    search.refresh();
    QCOMPARE(listed(search), (QStringList {"CEMİL", "BEKİR", "ALİ", "AYŞE"}));
    QCOMPARE(search.currentSirano(), ali);

    // A closed list has no current customer, and the key reads 0. The search itself is remembered,
    // so refresh() brings its four rows back.
    search.close();
    QCOMPARE(search.currentSirano(), 0);
    search.refresh();
    QCOMPARE(listed(search).size(), 4);
}

// Names run from M000 to M249 with leading zeros, so name order is number order and row i must
// hold plate P followed by i.
void SearchTest::linesAreReadWhereverTheGridLooks()
{
    CustomersFixture f;
    {
        db::Transaction tx(*f.db);
        for (int i = 0; i < 250; ++i)
            f.addCustomer({{QStringLiteral("Adi"), QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0'))},
                           {QStringLiteral("TcNo"), QStringLiteral("P%1").arg(i)}});
        tx.commit();
    }
    CustomerSearch search(*f.db);
    search.all();
    QCOMPARE(search.count(), 250);
    // A customer deleted after the search keeps its place, empty, until the list is read again.
    const qint64 gone = f.db->scalar(QStringLiteral("SELECT Sirano FROM tblmusteri WHERE Adi = 'M180'")).toLongLong();
    f.db->exec(QStringLiteral("DELETE FROM tblmusteri WHERE Sirano = :s"), {{QStringLiteral("s"), gone}});
    QCOMPARE(search.line(180).sirano, gone);
    QCOMPARE(search.line(180).adi, QString());
    // The indexes jump back and forth, so a line must not depend on the one read before. Index 181
    // shows that the deleted row has not shifted its neighbours.
    for (int at : {249, 0, 150, 99, 100, 181}) QCOMPARE(search.line(at).tcNo, QStringLiteral("P%1").arg(at));
    // One past the last row gives a line with key 0.
    QCOMPARE(search.line(250).sirano, 0);
    search.refresh();
    QCOMPARE(search.count(), 249);
    QCOMPARE(search.line(180).adi, QStringLiteral("M181"));
}

// The class has Q_OBJECT and is defined in a .cpp file, so its moc output is included below, after
// the class.
QTEST_MAIN(SearchTest)
#include "tst_search.moc"
