/*
 * Exercises the window for new products: what is typed is checked, converted and inserted into
 * tblstok, after which the boxes are reset and the grid is read again. Unlike the contents of the
 * grid, the boxes outlive hiding, so a half-typed product is still there on the next showing. A
 * refused save shows one message, leaves the text alone and moves the focus to the box at fault.
 * The last two tests measure real geometry, so they first remove stored column widths and then
 * wait until the window is exposed.
 */
#include "ProductWindow.h"
#include "base/format/TurkishText.h"
#include "core/ui/GridColumns.h"
#include "stock/windows/Tfrmurunekle.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

using namespace kv;

namespace {

using Window = kv::test::ProductWindow<Tfrmurunekle>;

const QString saveTitle = QStringLiteral("Kayıt Onay");

} // namespace

class UrunEkleTest : public QObject {
    Q_OBJECT
private slots:
    void savesWhatWasTypedAndReadiesTheNext();
    void expiryFollowsThePurchaseDate_data();
    void expiryFollowsThePurchaseDate();
    void refusedSavesKeepTheBoxes_data();
    void refusedSavesKeepTheBoxes();
    void boxesSurviveHidingAndTheGridIsReadAgain();
    void keysStatusBarAndCaptions();
    void barcodeGoesToTheClipboard();
    void everyColumnShowsOnAWideScreen();
    void windowWidensToItsColumns();
};

void UrunEkleTest::savesWhatWasTypedAndReadiesTheNext()
{
    Window f;
    // A second product gives the grid something to sort the new one against.
    f.add(QStringLiteral("ZİNCİR"));
    f.w.show();
    QCOMPARE(f.focus(), QStringLiteral("edt_barkodu"));
    f.d.type(QStringLiteral("edt_barkodu"), QStringLiteral("8690526"));
    f.d.type(QStringLiteral("edt_oemno"), QStringLiteral("04465-0k240"));
    f.d.type(QStringLiteral("edt_adi"), QStringLiteral("ön balata işçi"));
    // Replaces the text instead of adding to it, because this box is not empty to begin with: a
    // reset puts 1 there.
    f.retype("edt_adet", QStringLiteral("2,5"));
    f.retype("cmbox_birim", QStringLiteral("takım"));
    // The dot groups thousands and the comma starts the decimals, so 1.234,5678 is stored as
    // 12345678 ten-thousandths. The sale price typed below, 2000, becomes 20000000.
    f.retype("moneyedt_alis", QStringLiteral("1.234,5678"));
    f.d.press(Qt::Key_Return); // moving on shows the amount in the box's format
    QCOMPARE(f.text("moneyedt_alis"), QStringLiteral("1.234,5678"));
    QCOMPARE(f.focus(), QStringLiteral("moneyedt_satis"));
    f.retype("moneyedt_satis", QStringLiteral("2000"));
    f.setDate("dt_alistarihi", QDate(2023, 12, 31));
    f.d.type(QStringLiteral("edt_alinanyer"), QStringLiteral("şahin oto"));
    f.d.type(QStringLiteral("edt_adres"), QStringLiteral("raf 3"));
    f.d.press(Qt::Key_F5);

    // The id is found through the barcode, which no other row has, because the insertion happens
    // inside the window and hands no id to the test.
    const QVariant k = f.db->scalar(QStringLiteral("SELECT Kimlik FROM tblstok WHERE Barkodu = '8690526'"));
    QVERIFY(k.isValid());
    const QList<std::pair<const char*, QVariant>> stored {{"OemNo", QStringLiteral("04465-0K240")},
                                                          {"Adi", QStringLiteral("ÖN BALATA İŞÇİ")},
                                                          {"Adet", 2.5},
                                                          {"Birim", QStringLiteral("TAKIM")},
                                                          {"AlisFiyati", qint64(12345678)},
                                                          {"SatisFiyati", qint64(20000000)},
                                                          {"AlisTarihi", QStringLiteral("2023-12-31")},
                                                          {"SonKullanmaTarihi", QStringLiteral("2025-12-31")},
                                                          {"AlinanYer", QStringLiteral("ŞAHİN OTO")},
                                                          {"Adres", QStringLiteral("RAF 3")}};
    // The expiry is compared too although it was not typed: the purchase on 31.12.2023 set it to
    // 31.12.2025.
    for (const auto& [column, value] : stored) QCOMPARE(f.column(k.toLongLong(), QLatin1String(column)), value);

    // Ready for the next product; the expiry date stays as it was.
    const QList<std::pair<const char*, const char*>> boxes {{"edt_barkodu", ""},
                                                            {"edt_oemno", ""},
                                                            {"edt_adi", ""},
                                                            {"edt_adet", "1"},
                                                            {"cmbox_birim", "ADET"},
                                                            {"moneyedt_alis", "0,0000"},
                                                            {"moneyedt_satis", "0,0000"},
                                                            {"dt_alistarihi", "16.12.2026"},
                                                            {"dt_sonkullanmatarihi", "31.12.2025"},
                                                            {"edt_alinanyer", ""},
                                                            {"edt_adres", ""}};
    // Resetting the purchase date to today must not run the rule that derives the expiry, or
    // 16.12.2028 would stand here instead of 31.12.2025.
    for (const auto& [name, value] : boxes) QCOMPARE(f.text(name), QString::fromUtf8(value));
    QCOMPARE(f.focus(), QStringLiteral("edt_barkodu"));
    // The grid, by name, on the new product.
    QCOMPARE(f.shown(), (QStringList {QStringLiteral("ÖN BALATA İŞÇİ"), QStringLiteral("ZİNCİR")}));
    // ÖN sorts before ZİNCİR, so the new product is row 0 and must be the selected one.
    QCOMPARE(f.grid()->currentIndex().row(), 0);

    // The next one without a barcode, and another: any number may lack one.
    for (const QString& name : {QStringLiteral("yağ"), QStringLiteral("antifriz")}) {
        // Typing starts at the name, with all other boxes as the previous save left them. A box
        // that was not reset would show up as a refused duplicate or a wrong row.
        f.d.type(QStringLiteral("edt_adi"), name);
        f.d.press(Qt::Key_F5);
    }
    QCOMPARE(f.count(), 4);
    // Three rows are without a barcode: ZİNCİR and the two just saved. The empty box has to be
    // stored as NULL, and the check for known barcodes must not take two empty ones for
    // duplicates.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM tblstok WHERE Barkodu IS NULL")).toInt(), 3);
    f.check();
}

void UrunEkleTest::expiryFollowsThePurchaseDate_data()
{
    QTest::addColumn<QDate>("bought");
    QTest::addColumn<QString>("expiry");
    QTest::newRow("year end") << QDate(2023, 12, 31) << QStringLiteral("31.12.2025");
    // Two years after 29.02.2024 would be a day that does not exist, so the last day of February
    // 2026 is used.
    QTest::newRow("leap day") << QDate(2024, 2, 29) << QStringLiteral("28.02.2026");
}

void UrunEkleTest::expiryFollowsThePurchaseDate()
{
    QFETCH(QDate, bought);
    QFETCH(QString, expiry);
    Window f;
    f.w.show();
    // A new window starts with today from the fake clock, and the expiry is already two years
    // ahead.
    QCOMPARE(f.text("dt_alistarihi"), QStringLiteral("16.12.2026"));
    QCOMPARE(f.text("dt_sonkullanmatarihi"), QStringLiteral("16.12.2028"));
    f.setDate("dt_alistarihi", bought);
    QCOMPARE(f.text("dt_sonkullanmatarihi"), expiry);
    // The expiry can still be set by hand.
    f.setDate("dt_sonkullanmatarihi", QDate(2030, 1, 1));
    // The link runs one way: a new purchase date moves the expiry, but an expiry set by hand
    // leaves the purchase date alone.
    QCOMPARE(f.text("dt_alistarihi"), bought.toString(QStringLiteral("dd.MM.yyyy")));
    f.check();
}

void UrunEkleTest::refusedSavesKeepTheBoxes_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("focus");
    // The checks have an order that the rows pin down. The first row has no name and a known
    // barcode, and the missing name is what gets reported.
    const QString nameEmpty = QStringLiteral("Ürün Adı Boş Geçilemez. Lütfen Doldurunuz...!");
    const QString barcodeExists = QStringLiteral(
            "Girilen barkod numarası daha önce ürünler tablosuna eklenmiş. Yeni kayıt yerine güncelleme işlemi yapabilirsiniz.");
    const QString nameExists = QStringLiteral(
            "Girilen Ürün daha önce ürünler tablosuna eklenmiş. Yeni kayıt yerine güncelleme işlemi yapabilirsiniz.");
    const int error = static_cast<int>(MsgIcon::Error);
    const int info = static_cast<int>(MsgIcon::Information);
    // ANTİFRİZ exists with barcode 111.
    QTest::newRow("no name") << QStringLiteral("111") << QString() << QStringLiteral("1") << nameEmpty
                             << QStringLiteral("Uyarı") << error << QStringLiteral("edt_adi");
    // Barcode and name are both taken here, so the barcode is looked at before the name. The next
    // row uses the free barcode 222 to get as far as the name.
    QTest::newRow("known barcode") << QStringLiteral("111") << QStringLiteral("antifriz") << QStringLiteral("1")
                                   << barcodeExists << saveTitle << info << QStringLiteral("edt_barkodu");
    QTest::newRow("new barcode, known name")
            << QStringLiteral("222") << QStringLiteral("antifriz") << QStringLiteral("1") << nameExists << saveTitle
            << info << QStringLiteral("edt_adi");
    // The barcode is empty and the name is new, which leaves the quantity as the sole reason for
    // refusal. The text 2,,5 must not be read as 2 or 25.
    QTest::newRow("quantity not a number") << QString() << QStringLiteral("yeni") << QStringLiteral("2,,5")
                                           << QStringLiteral("Miktar geçerli bir sayı değil. Lütfen düzeltiniz...!")
                                           << QStringLiteral("Uyarı") << error << QStringLiteral("edt_adet");
}

void UrunEkleTest::refusedSavesKeepTheBoxes()
{
    QFETCH(QString, barcode);
    QFETCH(QString, name);
    QFETCH(QString, quantity);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(QString, focus);
    Window f;
    // The one stored product; the count must still be 1 after the refused save.
    f.addCoded(QStringLiteral("ANTİFRİZ"), QStringLiteral("111"));
    f.w.show();
    f.d.type(QStringLiteral("edt_barkodu"), barcode);
    f.d.type(QStringLiteral("edt_adi"), name);
    f.retype("edt_adet", quantity);
    f.fake.messages.expect(message, title, static_cast<MsgIcon>(icon));
    f.d.click(QStringLiteral("btn_kaydet"));

    QCOMPARE(f.count(), 1);
    QCOMPARE(f.focus(), focus);
    QCOMPARE(f.text("edt_barkodu"), barcode);
    // The name box turns typed text into capitals, so antifriz appears as ANTİFRİZ with dotted İ.
    // The quantity is compared as typed, since a refused value is left for the user to correct.
    QCOMPARE(f.text("edt_adi"), turkishUpper(name));
    QCOMPARE(f.text("edt_adet"), quantity);
    f.check();
}

void UrunEkleTest::boxesSurviveHidingAndTheGridIsReadAgain()
{
    Window f;
    f.w.show();
    f.d.type(QStringLiteral("edt_adi"), QStringLiteral("yarım"));
    f.setDate("dt_alistarihi", QDate(2024, 2, 29));
    f.d.press(Qt::Key_Escape);
    QVERIFY(!f.w.isVisible());

    // Written straight to the database while the window is hidden, so it can appear in the grid
    // only if showing reads the table again.
    f.add(QStringLiteral("BAŞKA YERDEN"));
    // The day changes in between. A showing that reset the purchase date would give 17.12.2026 in
    // place of the typed 29.02.2024.
    f.fake.clock.set(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    f.w.show();
    QCOMPARE(f.text("edt_adi"), QStringLiteral("YARIM"));
    QCOMPARE(f.text("dt_alistarihi"), QStringLiteral("29.02.2024"));
    QCOMPARE(f.text("dt_sonkullanmatarihi"), QStringLiteral("28.02.2026"));
    QCOMPARE(f.shown(), QStringList {QStringLiteral("BAŞKA YERDEN")});
    QCOMPARE(f.focus(), QStringLiteral("edt_barkodu"));
    f.check();
}

void UrunEkleTest::keysStatusBarAndCaptions()
{
    Window f;
    f.w.show();
    QCOMPARE(f.w.windowTitle(), QStringLiteral("Ürün Ekle"));
    QStringList hints;
    // Both hints carry the same object name, so all matching labels are collected; findChild would
    // return just one of them.
    for (QLabel* l : f.w.findChildren<QLabel*>(QStringLiteral("lbl_ipucu"))) hints << l->text();
    QCOMPARE(hints, (QStringList {QStringLiteral("Kaydet-F5"), QStringLiteral("Kapat-ESC")}));
    QCOMPARE(f.d.find<QLabel>(QStringLiteral("lbl_tarih"))->text(), QStringLiteral("16.12.2026"));
    // Moves the fake clock on by 2000 ms, from 10:00:00 to 10:00:02. The label has to follow at
    // once, without real waiting.
    f.fake.clock.advance(2000);
    QCOMPARE(f.d.find<QLabel>(QStringLiteral("lbl_saat"))->text(), QStringLiteral("10:00:02"));

    auto* units = f.d.find<QComboBox>(QStringLiteral("cmbox_birim"));
    QStringList offered;
    for (int i = 0; i < units->count(); ++i) offered << units->itemText(i);
    // The order counts as well as the entries, because the lists are compared position by
    // position.
    QCOMPARE(offered, (QStringList {QStringLiteral("ADET"), QStringLiteral("KUTU"), QStringLiteral("GR"),
                                    QStringLiteral("KG"), QStringLiteral("TON"), QStringLiteral("METRE"),
                                    QStringLiteral("LİTRE"), QStringLiteral("ÇUVAL"), QStringLiteral("TAKIM")}));

    // Enter and Down move on, Up back; Enter never presses a button.
    f.d.press(Qt::Key_Return, QStringLiteral("edt_barkodu"));
    QCOMPARE(f.focus(), QStringLiteral("edt_oemno"));
    f.d.press(Qt::Key_Down);
    QCOMPARE(f.focus(), QStringLiteral("edt_adi"));
    f.d.press(Qt::Key_Up);
    QCOMPARE(f.focus(), QStringLiteral("edt_oemno"));
    f.d.press(Qt::Key_Return, QStringLiteral("moneyedt_satis"));
    QCOMPARE(f.focus(), QStringLiteral("dt_alistarihi"));
    // Still no row after several presses of Enter, so none of them reached the save button.
    QCOMPARE(f.count(), 0);

    f.d.click(QStringLiteral("bnt_iptal"));
    QVERIFY(!f.w.isVisible());
    f.check();
}

void UrunEkleTest::barcodeGoesToTheClipboard()
{
    Window f;
    // Inserted as B, then A, to show that the grid sorts by name. B is then the second row, and a
    // copy that took the first row's barcode would be noticed.
    f.addCoded(QStringLiteral("B ÜRÜNÜ"), QStringLiteral("8690002"));
    f.addCoded(QStringLiteral("A ÜRÜNÜ"), QStringLiteral("8690001"));
    f.w.show();
    QCOMPARE(f.shown(), (QStringList {QStringLiteral("A ÜRÜNÜ"), QStringLiteral("B ÜRÜNÜ")}));
    QVERIFY(f.select(QStringLiteral("B ÜRÜNÜ")));
    f.trigger("mn_barkodukopyala");
    QCOMPARE(f.fake.clipboard.value, QStringLiteral("8690002"));
    f.check();
}

void UrunEkleTest::everyColumnShowsOnAWideScreen()
{
    // Test mode comes before storePath() because it redirects the standard locations. In the other
    // order the removal could hit the column widths of the person running the tests.
    QStandardPaths::setTestModeEnabled(true); // no widths the user kept: the columns fit themselves
    QFile::remove(GridColumns::storePath());
    Window w;
    const qint64 k = w.addCoded(QStringLiteral("ÖN FREN BALATASI TAKIMI SERAMİK BOSCH"),
                                QStringLiteral("8691234567890"), QStringLiteral("A0004209520"), 12, 12345000);
    // Long texts in the address and supplier columns put pressure on the widths; fitting columns
    // to their contents alone could push the last one off the screen.
    w.db->exec(QStringLiteral("UPDATE tblstok SET Adres = 'DEPO 2 RAF B-14', AlisFiyati = 98765000, "
                              "AlinanYer = 'YILDIZ OTOMOTİV YEDEK PARÇA SAN. TİC. LTD. ŞTİ.' WHERE Kimlik = :k"),
               {{QStringLiteral("k"), k}});
    w.w.resize(1366, 700);
    w.w.show();
    // Sizes are read after the window is exposed, since layout and column fitting may not be
    // finished before that.
    QVERIFY(QTest::qWaitForWindowExposed(&w.w));
    const QHeaderView* header = w.grid()->horizontalHeader();
    // The loop stops before AlinanYer. The other columns must be at least as wide as their titles
    // need, while the last one is judged by position: its start plus the width of its title has to
    // end inside the viewport.
    for (int c = 0; c < ProductsModel::AlinanYer; ++c)
        QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c), qPrintable(QString::number(c)));
    // "Alındığı Yer", the last column, is on the screen with its whole title.
    QVERIFY(header->sectionViewportPosition(ProductsModel::AlinanYer) +
                    header->sectionSizeHint(ProductsModel::AlinanYer) <=
            w.grid()->viewport()->width());
    w.check();
}

void UrunEkleTest::windowWidensToItsColumns()
{
    // Opened at its own size, the window was narrower than its columns and "Alındığı Yer"
    // stood partly off its edge.
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(GridColumns::storePath());
    // Created after the stored widths are gone, so the window cannot pick them up while it is
    // being built.
    Window w;
    const qint64 k = w.addCoded(QStringLiteral("ÖN FREN BALATASI TAKIMI SERAMİK BOSCH"),
                                QStringLiteral("8691234567890"), QStringLiteral("A0004209520"), 12, 12345000);
    w.db->exec(QStringLiteral("UPDATE tblstok SET Adres = 'DEPO 2 RAF B-14', "
                              "AlinanYer = 'YILDIZ OTOMOTİV YEDEK PARÇA SAN. TİC. LTD. ŞTİ.' WHERE Kimlik = :k"),
               {{QStringLiteral("k"), k}});
    w.w.resize(560, 560); // narrower than any screen the tests run on
    // Read back instead of assuming 560, because a minimum size may have made the window wider
    // than requested.
    const int before = w.w.width();
    w.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.w));
    const QHeaderView* header = w.grid()->horizontalHeader();
    // The available area leaves out task bars and the like. The window is compared with its frame,
    // as the frame takes up room on the screen too.
    const int screen = w.w.screen()->availableGeometry().width();
    QVERIFY(w.w.width() > before);
    QVERIFY(w.w.frameGeometry().width() <= screen);
    // Every column shows whole, or the window, with its frame, is as wide as the screen.
    if (w.w.frameGeometry().width() < screen)
        QVERIFY2(header->length() <= w.grid()->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(header->length()).arg(w.grid()->viewport()->width())));
    // A width the user then chooses stays: the next opening does not widen it again.
    w.w.hide();
    // Back to the narrow width while hidden, standing in for a user who made the window smaller.
    // Widening belongs to the first showing; repeated each time, it would override that choice.
    w.w.resize(before, w.w.height());
    w.w.show();
    QCOMPARE(w.w.width(), before);
    w.check();
}

QTEST_MAIN(UrunEkleTest)
#include "tst_urunekle.moc"
