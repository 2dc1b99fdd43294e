/*
 * Checks that a money amount reads the same whatever form the database holds it in. One test
 * passes single QVariants to moneyFromDb row by row. The other puts a text amount into a supplier
 * entry and reads it back three ways: through LedgerStore, a Query field and the statement's
 * totals.
 */
#include "SupplierFixture.h"
#include "base/db/Query.h"
#include "base/db/Values.h"
#include "suppliers/book/LedgerStore.h"
#include "suppliers/book/SupplierReportData.h"

#include "support/TestServer.h"

#include <QTest>

using namespace kv;
using kv::test::SupplierFixture;

class StoredMoneyTest : public QObject {
    Q_OBJECT
private slots:
    void readsEveryStoredForm_data();
    void readsEveryStoredForm();
    void aTextAmountReadsTheSameInTheLedgerItsReportAndADataset();
};

Q_DECLARE_METATYPE(std::optional<Money>)

void StoredMoneyTest::readsEveryStoredForm_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<std::optional<Money>>("read");
    QTest::newRow("empty") << QVariant() << std::optional<Money>();
    QTest::newRow("ten-thousandths") << QVariant(qint64(125000)) << Money::parse(QStringLiteral("12,50"));
    // A real counts ten-thousandths as the integer form does and is rounded, not cut off: 125000.5
    // reads as raw 125001, while 12,50 is raw 125000.
    QTest::newRow("computed real") << QVariant(125000.5) << std::optional(Money::fromRaw(125001));
    // The dot groups thousands and the comma starts the decimals, so this reads as 1250,50.
    QTest::newRow("typed text") << QVariant(QStringLiteral("1.250,5")) << Money::parse(QStringLiteral("1250,50"));
    QTest::newRow("text with spaces") << QVariant(QStringLiteral(" -12,5 ")) << Money::parse(QStringLiteral("-12,50"));
    QTest::newRow("text that is no amount") << QVariant(QStringLiteral("YOK")) << std::optional<Money>();
}

void StoredMoneyTest::readsEveryStoredForm()
{
    QFETCH(QVariant, stored);
    QFETCH(std::optional<Money>, read);
    QCOMPARE(db::moneyFromDb(stored), read);
}

// An older file may hold a typed amount as text in a money column: the ledger, the
// statement printed from it and any dataset read the same amount, none reads it as nothing.
void StoredMoneyTest::aTextAmountReadsTheSameInTheLedgerItsReportAndADataset()
{
    if (test::onServer()) QSKIP("text in an amount column is an old file's; a server column holds numbers only");
    SupplierFixture f;
    const qint64 firma = f.addSupplier(QStringLiteral("ÇELİK METAL"));
    f.addEntry(firma, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 0, 0);
    // The entry was added with zero amounts; the text goes in by plain SQL. Without a WHERE it
    // changes each entry in the table.
    f.db->exec(QStringLiteral("UPDATE tbltedarikciislem SET Borc = '1.250,50'"));
    // SQLite may convert number-like text on its way into a numeric column, and the checks below
    // would then no longer be reading text.
    QCOMPARE(f.value(QStringLiteral("SELECT typeof(Borc) FROM tbltedarikciislem")), QStringLiteral("text"));
    const Money expected = *Money::parse(QStringLiteral("1250,50"));

    const std::vector<SupplierEntry> entries = LedgerStore(*f.db).entries(firma, LedgerFilter::All, true);
    QCOMPARE(entries.size(), size_t(1));
    QCOMPARE(entries[0].borc, expected);

    db::Query q(*f.db);
    q.setText(QStringLiteral("SELECT Borc FROM tbltedarikciislem"));
    q.open();
    QCOMPARE(q.field(QStringLiteral("Borc")).asMoney(), expected);

    const std::shared_ptr<report::TableData> rows = statementRows(*f.db, firma, StatementChoice());
    QCOMPARE(statementTotals(*rows).borc, expected);
}

QTEST_GUILESS_MAIN(StoredMoneyTest)
#include "tst_storedmoney.moc"
