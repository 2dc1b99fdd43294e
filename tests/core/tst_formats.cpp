/*
 * Pins down how amounts, numbers, dates, phone numbers and Turkish letters are read and shown.
 * Most tests are a pair: the _data slot fills a table, and Qt Test then runs the slot of the same
 * name once per row. Money is checked through its raw count of ten-thousandths and through its
 * text, including the edge of 64 bits, where parsing and multiplying must refuse rather than wrap.
 * Refusals come back as empty optionals, which several tables write as an empty expected text. The
 * currency symbol is shared state, so the test that changes it puts the regional one back.
 */
#include "base/format/Money.h"
#include "base/format/Numbers.h"
#include "base/format/RunFormats.h"
#include "base/format/TurkishText.h"

#include <QTest>

using namespace kv;

class FormatsTest : public QObject {
    Q_OBJECT
private slots:
    void moneyParse_data();
    void moneyParse();
    void moneyIsExact();
    void moneyFormatFollowsRunSymbol();
    void moneyNearTheLimit_data();
    void moneyNearTheLimit();
    void productsAreExact_data();
    void productsAreExact();
    void numberParse_data();
    void numberParse();
    void pattern_data();
    void pattern();
    void upperCasing();
    void emailKeys();
    void mobilePattern_data();
    void mobilePattern();
    void calendarMonths_data();
    void calendarMonths();
    void storedDates_data();
    void storedDates();
};

void FormatsTest::moneyParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    // Ten-thousandths of a unit: 1.234,56 is 1234.56 * 10,000 = 12,345,600.
    QTest::addColumn<qlonglong>("raw");
    QTest::newRow("grouped") << "1.234,56" << true << 12345600LL;
    QTest::newRow("plain") << "1234,5" << true << 12345000LL;
    QTest::newRow("whole") << "12" << true << 120000LL;
    QTest::newRow("four decimals") << "0,0001" << true << 1LL;
    QTest::newRow("negative") << "-7,25" << true << -72500LL;
    QTest::newRow("zero as shown") << "0,00" << true << 0LL;
    // Digits may be missing before the comma, but a comma with no digit on either side is refused.
    QTest::newRow("leading comma") << ",5" << true << 5000LL;
    QTest::newRow("lone comma") << "," << false << 0LL;
    QTest::newRow("empty") << "" << false << 0LL;
    // A fifth decimal is refused, not rounded away, since it could not be stored.
    QTest::newRow("five decimals") << "1,23456" << false << 0LL;
    QTest::newRow("letters") << "12a" << false << 0LL;
    // A point is a group mark and needs three digits after it, so neither 12.5 nor 1.23,4 is read
    // as a number.
    QTest::newRow("point as decimal") << "12.5" << false << 0LL;
    QTest::newRow("bad group") << "1.23,4" << false << 0LL;
    QTest::newRow("two commas") << "1,2,3" << false << 0LL;
}

void FormatsTest::moneyParse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qlonglong, raw);
    const auto m = Money::parse(text);
    QCOMPARE(m.has_value(), ok);
    // The optional is empty for refused rows, so it must not be dereferenced there; their raw
    // column is just a filler.
    if (ok) QCOMPARE(m->raw(), raw);
}

void FormatsTest::moneyIsExact()
{
    // Ten thousand additions of 0,10 are exactly 1.000,00: no floating point drift.
    Money sum;
    const Money dime = *Money::parse(QStringLiteral("0,10"));
    for (int i = 0; i < 10000; ++i) sum += dime;
    // 0,10 is 1,000 raw, and 10,000 * 1,000 = 10,000,000 raw, which is 1000 units.
    QCOMPARE(sum, Money::fromUnits(1000));
    QCOMPARE(*Money::parse(QStringLiteral("12,50"))->times(3), *Money::parse(QStringLiteral("37,50")));
    // 3333 * 3 stays 9999 raw; the result is not pulled up to a whole unit.
    QCOMPARE(*Money::parse(QStringLiteral("0,3333"))->times(3), Money::fromRaw(9999));
    // -5 raw is -0,0005, which rounds to zero at two decimals, and a zero is shown without its
    // minus sign.
    QCOMPARE(Money::fromRaw(-5).toString(2), QStringLiteral("0,00"));
    QCOMPARE(Money::fromRaw(12345678901234).toString(2), QStringLiteral("1.234.567.890,12"));
    QCOMPARE(Money::fromRaw(-12345).toString(4), QStringLiteral("-1,2345"));
    // 5 raw is 0,0005, exactly half of the last decimal shown, and the half rounds up to 0,001.
    QCOMPARE(Money::fromRaw(5).toString(3), QStringLiteral("0,001"));
}

void FormatsTest::moneyNearTheLimit_data()
{
    // Money holds ten-thousandths in 64 bits: up to 922.337.203.685.477,5807, to the last unit.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // empty: refused
    // Tells the two refusals apart: true for a proper number beyond the range, false for text that
    // is no number at all.
    QTest::addColumn<bool>("tooLarge");
    QTest::newRow("fourteen nines") << "99999999999999"
                                    << "99.999.999.999.999,00" << false;
    QTest::newRow("grouped fifteen digits") << "123.456.789.012.345,67"
                                            << "123.456.789.012.345,67" << false;
    // Its raw value is 9223372036854775807, the largest signed 64-bit integer. The next row adds
    // one ten-thousandth and no longer fits.
    QTest::newRow("the largest amount") << "922.337.203.685.477,5807"
                                        << "922.337.203.685.477,58" << false;
    QTest::newRow("one unit more") << "922337203685477,5808"
                                   << "" << true;
    QTest::newRow("sixteen digits") << "1000000000000000"
                                    << "" << true;
    QTest::newRow("the largest owed") << "-922337203685477,5807"
                                      << "-922.337.203.685.477,58" << false;
    QTest::newRow("far too many digits") << "99999999999999999999999"
                                         << "" << true;
    // Being no number comes before being too long: the trailing x must keep this from being
    // reported as too large.
    QTest::newRow("long but not a number") << "99999999999999999999x"
                                           << "" << false;
}

void FormatsTest::moneyNearTheLimit()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, tooLarge);
    const std::optional<Money> m = Money::parse(text);
    QCOMPARE(m ? m->toString(2) : QString(), shown);
    QCOMPARE(Money::isTooLarge(text), tooLarge);
    // The limit is quoted to two decimals. 477,58 is 477,5800, just under the real 477,5807, so
    // the quoted figure can itself be entered.
    QCOMPARE(Money::tooLargeMessage(QStringLiteral("Fiyatı")),
             QStringLiteral("Fiyatı çok büyük. En fazla 922.337.203.685.477,58 olabilir."));
}

void FormatsTest::productsAreExact_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("product"); // four decimals; empty: more than an amount holds
    QTest::newRow("large price, half") << "99999999999999"
                                       << "1,5"
                                       << "149.999.999.999.998,5000";
    // The exact product ends in 999,666667 and is rounded to four decimals, 999,6667.
    QTest::newRow("large price, thirds") << "99999999999999"
                                         << "0,333333"
                                         << "33.333.299.999.999,6667";
    // The raw product, 370370367037037034, is far above 2^53, where a double no longer holds every
    // integer. Multiplying in floating point could lose the last digits.
    QTest::newRow("cents of a large price") << "12.345.678.901.234,5678"
                                            << "3"
                                            << "37.037.036.703.703,7034";
    QTest::newRow("largest times one") << "922.337.203.685.477,5807"
                                       << "1"
                                       << "922.337.203.685.477,5807";
    QTest::newRow("largest times a millionth more") << "922.337.203.685.477,5807"
                                                    << "1,000001"
                                                    << "";
    // 7903 * 2 ends in 5806, one raw unit below the limit. The next row's 7904 * 2 ends in 5808,
    // one above it, and is refused.
    QTest::newRow("half of largest doubled") << "461.168.601.842.738,7903"
                                             << "2"
                                             << "922.337.203.685.477,5806";
    QTest::newRow("just past the limit") << "461.168.601.842.738,7904"
                                         << "2"
                                         << "";
    // 1 raw * 0,5 is half a raw unit and becomes 1. The row below mirrors it: -0,5 becomes -1, not
    // 0.
    QTest::newRow("rounds half away from zero") << "0,0001"
                                                << "0,5"
                                                << "0,0001";
    QTest::newRow("owed amounts too") << "-0,0001"
                                      << "0,5"
                                      << "-0,0001";
    // The full product is 123469,1346909012, so the fourth decimal rounds up from 6 to 7.
    QTest::newRow("many quantity digits") << "1,0001"
                                          << "123456,789012"
                                          << "123.469,1347";
}

void FormatsTest::productsAreExact()
{
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, product);
    // A double cannot hold a quantity such as 0,333333 exactly, yet the table expects the product
    // of the decimal figure as typed.
    const std::optional<double> q = parseNumber(quantity);
    QVERIFY(q);
    const std::optional<Money> p = Money::parse(price);
    QVERIFY(p);
    const std::optional<Money> got = p->times(*q);
    QCOMPARE(got ? got->toString(4) : QString(), product);
}

void FormatsTest::moneyFormatFollowsRunSymbol()
{
    const Money m = *Money::parse(QStringLiteral("1234,5"));
    // Set explicitly so that the first check does not depend on what ran before.
    RunFormats::setCurrencySymbol(RunFormats::regionalCurrencySymbol());
    QCOMPARE(m.format(), QStringLiteral("1.234,50 ₺"));
    RunFormats::setCurrencySymbol(QStringLiteral("$"));
    QCOMPARE(m.format(), QStringLiteral("1.234,50 $"));
    RunFormats::setCurrencySymbol(RunFormats::regionalCurrencySymbol());
}

void FormatsTest::numberParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal comma") << "2,5" << true << 2.5;
    // The point groups thousands here too, so this is one thousand and not 1.0.
    QTest::newRow("thousands") << "1.000" << true << 1000.0;
    QTest::newRow("negative") << "-3" << true << -3.0;
    QTest::newRow("lone comma") << "," << false << 0.0;
    QTest::newRow("spaces only") << "  " << false << 0.0;
    QTest::newRow("point decimal") << "2.5" << false << 0.0;
}

void FormatsTest::numberParse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto v = parseNumber(text);
    QCOMPARE(v.has_value(), ok);
    // QCOMPARE allows doubles a tiny relative difference, so this is not a bit-for-bit check.
    if (ok) QCOMPARE(*v, value);
}

void FormatsTest::pattern_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Zero gets two decimals although other whole numbers get none. 0.004 rounds to zero and has
    // to look the same.
    QTest::newRow("zero reads as an amount") << 0.0 << "0,00";
    QTest::newRow("less than a cent") << 0.004 << "0,00";
    QTest::newRow("whole") << 1234567.0 << "1.234.567";
    QTest::newRow("one decimal") << 1234.5 << "1.234,5";
    QTest::newRow("two decimals") << 0.25 << "0,25";
    QTest::newRow("negative") << -1500.75 << "-1.500,75";
}

void FormatsTest::pattern()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatPattern(value), text);
}

void FormatsTest::upperCasing()
{
    // Turkish pairs i with İ and ı with I. Plain Unicode upper-casing would turn both i and ı into
    // I.
    QCOMPARE(turkishUpper(QStringLiteral("iıçğöşü abc-1")), QStringLiteral("İIÇĞÖŞÜ ABC-1"));
    QCOMPARE(turkishUpper(QStringLiteral("İSTANBUL")), QStringLiteral("İSTANBUL"));
    QCOMPARE(turkishLower(QStringLiteral("IŞIK İZMİR")), QStringLiteral("ışık izmir"));
}

void FormatsTest::emailKeys()
{
    QString typed;
    // Keys are mapped one at a time, and the expected text lines up letter by letter: ç gives c
    // and İ gives i, while ö stays and a capital Ç is lowered to ç.
    for (QChar c : QStringLiteral("çğıİşüöÇĞŞÜA.x@")) typed += emailKey(c);
    QCOMPARE(typed, QStringLiteral("cgiisuöçğşüa.x@"));
}

void FormatsTest::mobilePattern_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("1") << "5"
                       << "(5";
    QTest::newRow("2") << "53"
                       << "(53";
    // The closing bracket comes with the third digit, not with the fourth.
    QTest::newRow("3") << "532"
                       << "(532)";
    QTest::newRow("4") << "5321"
                       << "(532)1";
    QTest::newRow("6") << "532123"
                       << "(532)123";
    // The dash appears once there is a seventh digit to follow it; six digits end without one.
    QTest::newRow("7") << "5321234"
                       << "(532)123-4";
    QTest::newRow("10") << "5321234567"
                        << "(532)123-4567";
    // An eleventh digit gives an empty result; the number is not cut to ten.
    QTest::newRow("11") << "53212345678"
                        << "";
    QTest::newRow("empty") << ""
                           << "";
}

void FormatsTest::mobilePattern()
{
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    // The kv:: is needed: inside this class the bare name finds the test slot, which takes no
    // arguments.
    QCOMPARE(kv::mobilePattern(typed), pattern);
}

void FormatsTest::calendarMonths_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("to");
    QTest::newRow("end of year") << QDate(2023, 12, 31) << 24 << QDate(2025, 12, 31);
    // February 2026 has no 29th, so the day falls back to the month's last, the 28th. The result
    // must not spill into March.
    QTest::newRow("leap day") << QDate(2024, 2, 29) << 24 << QDate(2026, 2, 28);
    QTest::newRow("31st into April") << QDate(2026, 1, 31) << 3 << QDate(2026, 4, 30);
    QTest::newRow("twelve months") << QDate(2026, 12, 16) << 12 << QDate(2027, 12, 16);
}

void FormatsTest::calendarMonths()
{
    QFETCH(QDate, from);
    QFETCH(int, months);
    QFETCH(QDate, to);
    QCOMPARE(addCalendarMonths(from, months), to);
    QCOMPARE(formatDate(to), to.toString(QStringLiteral("dd.MM.yyyy")));
}

void FormatsTest::storedDates_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QDate>("date");
    const QDate day(2026, 12, 16);
    QTest::newRow("date") << "2026-12-16" << QDateTime(day, QTime(0, 0)) << day;
    QTest::newRow("date and time") << "2026-12-16 09:05:30" << QDateTime(day, QTime(9, 5, 30)) << day;
    // Unreadable dates are expected as an invalid date at midnight, unlike the bad time below,
    // which expects a default QDateTime().
    QTest::newRow("empty") << "" << QDateTime(QDate(), QTime(0, 0)) << QDate();
    QTest::newRow("shown form") << "16.12.2026" << QDateTime(QDate(), QTime(0, 0)) << QDate();
    QTest::newRow("no such day") << "2026-02-30" << QDateTime(QDate(), QTime(0, 0)) << QDate();
    // The two readers differ here: the time spoils the date-and-time value, but dateFromDb still
    // returns the day.
    QTest::newRow("bad time") << "2026-12-16 25:00:00" << QDateTime() << day;
}

void FormatsTest::storedDates()
{
    QFETCH(QString, stored);
    QFETCH(QDateTime, value);
    QFETCH(QDate, date);
    QCOMPARE(dateTimeFromDb(stored), value);
    QCOMPARE(dateFromDb(stored), date);
    // Only real dates are written and read back. The refused rows hold no valid date to store.
    if (value.isValid() && value.date().isValid()) {
        QCOMPARE(dateFromDb(dbDate(value.date())), value.date());
        QCOMPARE(dateTimeFromDb(dbDateTime(value)), value);
    }
}

QTEST_GUILESS_MAIN(FormatsTest)
#include "tst_formats.moc"
