/*
 * Checks how report values become text, how they add up over a table and how they are read for a
 * single row or a page text. Formatting is driven by a list of value, format and expected text,
 * while the sums and row expressions work on small tables built inside each test. The currency
 * symbol is shared by the whole run, so it is set again before every test function and data row.
 */
#include "base/format/RunFormats.h"
#include "base/report/Value.h"

#include <QTest>

using namespace kv;
using namespace kv::report;

// Lets a Format be kept in a QVariant, as the test data columns need. It must stand outside any
// namespace and before the first use.
Q_DECLARE_METATYPE(kv::report::Format)

class ValuesTest : public QObject {
    Q_OBJECT

private slots:
    // One test switches the symbol to "TL"; setting it here keeps the others independent of the
    // order they run in.
    void init() { RunFormats::setCurrencySymbol(QStringLiteral("₺")); }

    void formats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("expected");

        // A raw amount counts ten-thousandths of a unit, so this is 1234.5678 and rounds to
        // 1.234,57 when two decimals are shown.
        const QVariant amount = moneyValue(Money::fromRaw(12345678)); // 1.234,5678
        QTest::newRow("money auto") << amount << Format::Auto << QStringLiteral("1.234,57 ₺");
        QTest::newRow("money") << amount << Format::Money << QStringLiteral("1.234,57 ₺");
        QTest::newRow("negative money") << moneyValue(-Money::fromUnits(5)) << Format::Money
                                        << QStringLiteral("-5,00 ₺");
        QTest::newRow("amount") << amount << Format::Amount << QStringLiteral("1.234,57");
        QTest::newRow("double as money") << QVariant(2.5) << Format::Money << QStringLiteral("2,50 ₺");
        // Pattern shows decimals only where there are some: 1500 gives "1.500" and 1234567.5 gives
        // "1.234.567,5".
        QTest::newRow("pattern drops zero decimals")
                << moneyValue(Money::fromUnits(1500)) << Format::Pattern << QStringLiteral("1.500");
        QTest::newRow("pattern one decimal") << QVariant(1234567.5) << Format::Pattern << QStringLiteral("1.234.567,5");
        // Zero is the exception to dropping decimals and keeps both of them.
        QTest::newRow("pattern of zero reads 0,00") << moneyValue(Money()) << Format::Pattern << QStringLiteral("0,00");
        QTest::newRow("number") << QVariant(2.5) << Format::Number << QStringLiteral("2,5");
        QTest::newRow("integer auto") << QVariant(42) << Format::Auto << QStringLiteral("42");
        QTest::newRow("date") << QVariant(QDate(2026, 3, 9)) << Format::Date << QStringLiteral("09.03.2026");
        // Dates and times may also arrive as text in the stored form, and are read before being
        // formatted.
        QTest::newRow("stored date text")
                << QVariant(QStringLiteral("2026-03-09")) << Format::Date << QStringLiteral("09.03.2026");
        QTest::newRow("footer date") << QVariant(QDate(2026, 3, 9)) << Format::FooterDate
                                     << QStringLiteral("09:03:2026");
        QTest::newRow("short time from text")
                << QVariant(QStringLiteral("14:35:10")) << Format::ShortTime << QStringLiteral("14:35");
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 12, 16), QTime(10, 0, 5))) << Format::DateTime
                                       << QStringLiteral("16.12.2026 10:00:05");
        // A missing value gives empty text, without even the currency symbol.
        QTest::newRow("null prints nothing") << QVariant() << Format::Money << QString();
        // A value that cannot be read in the asked form shows as it is, not as nothing.
        QTest::newRow("text as money") << QVariant(QStringLiteral("yok")) << Format::Money << QStringLiteral("yok");
        QTest::newRow("text as date") << QVariant(QStringLiteral("31.02.2026x")) << Format::Date
                                      << QStringLiteral("31.02.2026x");
    }

    void formats()
    {
        QFETCH(QVariant, value);
        QFETCH(Format, format);
        QFETCH(QString, expected);
        QCOMPARE(formatValue(value, format), expected);
    }

    void currencySymbolOfTheRun()
    {
        RunFormats::setCurrencySymbol(QStringLiteral("TL"));
        // The symbol is looked up when the value is formatted, so the change above shows at once.
        QCOMPARE(formatValue(moneyValue(Money::fromUnits(3)), Format::Money), QStringLiteral("3,00 TL"));
    }

    void moneySumsExactly()
    {
        TableData rows({QStringLiteral("Borc")});
        // Ten times 0,1 is 1 exactly in money; in floating point it is not.
        for (int i = 0; i < 10; ++i) rows.addRow({moneyValue(Money::fromRaw(1000))});
        // Each row holds a raw 1000, which is 0,1; ten of them make 10000, exactly one unit. The
        // column is "Borc" and is asked for as "borc", so upper and lower case do not matter.
        const QVariant total = Value::sum(QStringLiteral("borc")).sumOver(rows);
        // A sum of money stays money and does not turn into a plain number.
        QVERIFY(isMoney(total));
        QCOMPARE(total.value<Money>(), Money::fromUnits(1));
    }

    void sumsOfNumbersComputedValuesAndMissingFields()
    {
        TableData rows({QStringLiteral("Adet"), QStringLiteral("Fiyat")});
        rows.addRow({2.5, moneyValue(Money::fromUnits(10))});
        rows.addRow({1.5, moneyValue(Money::fromUnits(4))});
        // An empty row adds nothing: the first sum stays 2.5 + 1.5 = 4.
        rows.addRow({QVariant(), QVariant()});
        QCOMPARE(Value::sum(QStringLiteral("Adet")).sumOver(rows).toDouble(), 4.0);
        // The product is worked out for each row and then added: 10 × 2.5 = 25 and 4 × 1.5 = 6
        // make 31. Where times() gives no result, value_or() counts the row as zero.
        const Value total = Value::sum([](const RowView& row) {
            return moneyValue(
                    row.money(QStringLiteral("Fiyat")).times(row[QStringLiteral("Adet")].toDouble()).value_or(Money()));
        });
        QCOMPARE(total.sumOver(rows).value<Money>(), Money::fromUnits(31));
        // A field the table does not have sums to zero and is no error.
        QCOMPARE(formatValue(Value::sum(QStringLiteral("Yok")).sumOver(rows), Format::Pattern), QStringLiteral("0,00"));
    }

    void expressionsOfARow()
    {
        TableData rows({QStringLiteral("Adi"), QStringLiteral("Soyadi")});
        rows.addRow({QStringLiteral("ÇAĞRI"), QStringLiteral("ÖZ")});
        // A row may hold fewer values than there are columns.
        rows.addRow({QStringLiteral("İPEK")});
        const QDateTime now(QDate(2026, 12, 16), QTime(10, 0));
        QCOMPARE(Value::lineNumber().evaluate(rows, 1, now).toInt(), 2);
        // An index of -1 means no current row, as for text outside the list. The row count and
        // print time still work there, while a field gives null, as it does past the last row.
        QCOMPARE(Value::rowCount().evaluate(rows, -1, now).toInt(), 2);
        QCOMPARE(Value::field(QStringLiteral("ADI")).evaluate(rows, 0, now).toString(), QStringLiteral("ÇAĞRI"));
        QVERIFY(Value::field(QStringLiteral("Adi")).evaluate(rows, -1, now).isNull());
        QVERIFY(Value::field(QStringLiteral("Adi")).evaluate(rows, 7, now).isNull());
        // The explicit QString makes the lambda return a finished string, even where Qt is set up
        // to build "+" as an expression that refers to temporaries.
        const Value fullName = Value::computed([](const RowView& row) {
            return QString(row.text(QStringLiteral("Adi")) + QLatin1Char(' ') + row.text(QStringLiteral("Soyadi")));
        });
        QCOMPARE(fullName.evaluate(rows, 0, now).toString(), QStringLiteral("ÇAĞRI ÖZ"));
        QCOMPARE(Value::printDateTime().evaluate(rows, -1, now).toDateTime(), now);
    }

    void pageTexts_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("page of pages") << QStringLiteral("[PAGE#] / [TOTALPAGES#]") << QStringLiteral("3 / 12");
        // The mark is found in mixed case too, and the text around it stays.
        QTest::newRow("page") << QStringLiteral("Page [Page#]") << QStringLiteral("Page 3");
        QTest::newRow("no marks") << QStringLiteral("Sayfa") << QStringLiteral("Sayfa");
    }

    void pageTexts()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        // Page 3 of 12 is used for all the patterns.
        QCOMPARE(fillPageText(pattern, 3, 12), expected);
    }
};

// Only values and text are tested, so no display or widget application is needed.
QTEST_GUILESS_MAIN(ValuesTest)
#include "tst_values.moc"
