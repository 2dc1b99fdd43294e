/*
 * Checks how an amount of money is put into Turkish words and how a date is written with its
 * month's name. A table of amounts goes through parsing and wording to the full text, a loop
 * covers the kuruş values from 1 to 99, and further tests look at the two halves of the text and
 * at the limits of the money type. No window or data file is needed.
 */
#include "cheques/papers/AmountInWords.h"
#include "cheques/report/NoteForm.h"

#include <QTest>
#include <limits>

using namespace kv;

class AmountWordsTest : public QObject {
    Q_OBJECT
private slots:
    void writesTheAmount_data();
    void writesTheAmount();
    void everyKurus();
    void partsAndRefusal();
    void longDateInTurkish();
};

void AmountWordsTest::writesTheAmount_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");
    // The amount's text serves as the row's name too, so a failure names the amount at fault.
    const auto row = [](const char* amount, const char* words) {
        QTest::newRow(amount) << QString::fromUtf8(amount) << QString::fromUtf8(words);
    };
    row("0", ".TÜRKLİRASI / .KURUŞ ");
    row("0,05", ".TÜRKLİRASI / BEŞ.KURUŞ ");
    row("1", "BİR.TÜRKLİRASI / .KURUŞ ");
    row("10", "ON.TÜRKLİRASI / .KURUŞ ");
    row("11", "ONBİR.TÜRKLİRASI / .KURUŞ ");
    row("100", "YÜZ.TÜRKLİRASI / .KURUŞ ");
    row("101", "YÜZBİR.TÜRKLİRASI / .KURUŞ ");
    row("999", "DOKUZYÜZDOKSANDOKUZ.TÜRKLİRASI / .KURUŞ ");
    // A lone one before thousand is left unsaid, "BİN" and not "BİRBİN", while million and above
    // keep it: 1.001.000 is "BİRMİLYONBİN". In 11.000 the one belongs to eleven, so it stays.
    row("1.000", "BİN.TÜRKLİRASI / .KURUŞ ");
    row("1.001", "BİNBİR.TÜRKLİRASI / .KURUŞ ");
    row("1.500,50", "BİNBEŞYÜZ.TÜRKLİRASI / ELLİ.KURUŞ ");
    row("2.000", "İKİBİN.TÜRKLİRASI / .KURUŞ ");
    row("10.000", "ONBİN.TÜRKLİRASI / .KURUŞ ");
    row("11.000", "ONBİRBİN.TÜRKLİRASI / .KURUŞ ");
    row("100.000", "YÜZBİN.TÜRKLİRASI / .KURUŞ ");
    row("111.000", "YÜZONBİRBİN.TÜRKLİRASI / .KURUŞ ");
    row("1.000.000", "BİRMİLYON.TÜRKLİRASI / .KURUŞ ");
    row("2.000.000", "İKİMİLYON.TÜRKLİRASI / .KURUŞ ");
    row("1.001.000", "BİRMİLYONBİN.TÜRKLİRASI / .KURUŞ ");
    row("1.234.567,89", "BİRMİLYONİKİYÜZOTUZDÖRTBİNBEŞYÜZALTMIŞYEDİ.TÜRKLİRASI / SEKSENDOKUZ.KURUŞ ");
    row("1.000.000.000", "BİRMİLYAR.TÜRKLİRASI / .KURUŞ ");
    row("999.999.999.999,99",
        "DOKUZYÜZDOKSANDOKUZMİLYARDOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ"
        ".TÜRKLİRASI / DOKSANDOKUZ.KURUŞ ");
    row("5.000.000.000.000", "BEŞTRİLYON.TÜRKLİRASI / .KURUŞ ");
    row("0,999", ".TÜRKLİRASI / DOKSANDOKUZ.KURUŞ "); // further decimals dropped, not rounded
}

void AmountWordsTest::writesTheAmount()
{
    QFETCH(QString, amount);
    QFETCH(QString, words);
    const std::optional<Money> money = Money::parse(amount);
    QVERIFY(money);
    const std::optional<AmountWords> written = amountInWords(*money);
    QVERIFY(written);
    QCOMPARE(written->full(), words);
}

void AmountWordsTest::everyKurus()
{
    const QStringList tens {"", "ON", "YİRMİ", "OTUZ", "KIRK", "ELLİ", "ALTMIŞ", "YETMİŞ", "SEKSEN", "DOKSAN"};
    const QStringList units {"", "BİR", "İKİ", "ÜÇ", "DÖRT", "BEŞ", "ALTI", "YEDİ", "SEKİZ", "DOKUZ"};
    for (int k = 1; k <= 99; ++k) {
        // Raw amounts count ten-thousandths of a lira, so one kuruş is 100: for k = 45 the raw
        // value is 74500, which is 7,45 and gives "KIRKBEŞ".
        const std::optional<AmountWords> w = amountInWords(Money::fromRaw(7 * Money::Scale + k * 100));
        QVERIFY(w);
        QCOMPARE(w->lira, QStringLiteral("YEDİ"));
        QCOMPARE(w->kurus, tens[k / 10] + units[k % 10]);
    }
}

void AmountWordsTest::partsAndRefusal()
{
    const AmountWords w = *amountInWords(Money::fromRaw(15005000)); // 1.500,50
    QCOMPARE(w.liraPart(), QStringLiteral("BİNBEŞYÜZ.TÜRKLİRASI "));
    QCOMPARE(w.kurusPart(), QStringLiteral("ELLİ.KURUŞ "));
    // The largest amount the type holds still has its words; a negative one has none.
    const std::optional<AmountWords> largest = amountInWords(Money::fromRaw(std::numeric_limits<qint64>::max()));
    QVERIFY(largest);
    // The largest raw value is 9223372036854775807, that is 922.337.203.685.477,5807 lira. The
    // kuruş are 58, as the last two decimals are dropped.
    QVERIFY(largest->lira.startsWith(QStringLiteral("DOKUZYÜZYİRMİİKİTRİLYON")));
    QCOMPARE(largest->kurus, QStringLiteral("ELLİSEKİZ"));
    QVERIFY(!amountInWords(Money::fromRaw(-100)));
}

void AmountWordsTest::longDateInTurkish()
{
    QCOMPARE(longDate(QDate(2026, 1, 31)), QStringLiteral("31 Ocak 2026"));
    QCOMPARE(longDate(QDate(2026, 8, 5)), QStringLiteral("05 Ağustos 2026"));
    // An invalid date gives empty text.
    QCOMPARE(longDate(QDate()), QString());
}

// Runs without a GUI application, which is enough as no widget is made here.
QTEST_GUILESS_MAIN(AmountWordsTest)
#include "tst_amountwords.moc"
