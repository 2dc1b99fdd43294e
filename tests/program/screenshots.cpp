// Takes the pictures of docs/screenshots: the account book, the product windows, the cash
// book, the line-item window and a report preview, over a small workshop's data, at the
// size of a 1366x768 screen. Run it under a display (xvfb-run) with the folder to write to.
#include "base/report/CompanyInfo.h"
#include "base/report/DataFeed.h"
#include "cash/windows/Tfrmkasa.h"
#include "cheques/windows/Tfrmcekdefteri.h"
#include "cheques/windows/Tfrmcekekle.h"
#include "cheques/windows/Tfrmsenetdefteri.h"
#include "cheques/windows/Tfrmsenetekle.h"
#include "core/mainwindow/CloseRequest.h"
#include "core/report/Layout.h"
#include "core/report/PreviewWindow.h"
#include "core/windows/Tfrmayarlar.h"
#include "core/windows/Tfrmfirmabilgileri.h"
#include "customers/detail/LineItemStore.h"
#include "customers/report/DetailReport.h"
#include "customers/windows/Tfrmborcekle.h"
#include "customers/windows/Tfrmdefter.h"
#include "customers/windows/Tfrmdetaysecim.h"
#include "customers/windows/Tfrmekstre_ayarla.h"
#include "customers/windows/Tfrmislemdetay.h"
#include "customers/windows/Tfrmmusteribul.h"
#include "customers/windows/Tfrmmusteriekle.h"
#include "customers/windows/Tfrmtahsilat.h"
#include "durable/QtTexts.h"
#include "import/windows/Tfrmaktarim.h"
#include "program/AppWindows.h"
#include "program/CustomerWindows.h"
#include "program/PaperWindows.h"
#include "program/SupplierWindows.h"
#include "reports/windows/BalanceReportWindows.h"
#include "reports/windows/StartupReminders.h"
#include "reports/windows/TfrmOdemeListesi.h"
#include "reports/windows/Tfrmmusterirapor.h"
#include "reports/windows/Tfrmozelliste.h"
#include "reports/windows/Tfrmtariharasi.h"
#include "reports/windows/TransactionReportWindows.h"
#include "stock/windows/ProductWindows.h"
#include "stock/windows/Tfrmsatissorgusu.h"
#include "stock/windows/Tfrmsonkullanma.h"
#include "stock/windows/Tfrmurunduzelt.h"
#include "stock/windows/Tfrmurunekle.h"
#include "suppliers/windows/Tfrmtdborcekle.h"
#include "suppliers/windows/Tfrmtdodemeekle.h"
#include "suppliers/windows/Tfrmtedarikciekle.h"
#include "support/ProgramFolderFixture.h"
#include "update/Updater.h"
#include "update/windows/ServerWait.h"
#include "update/windows/Tfrmguncelle.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QTabWidget>
#include <algorithm>

using namespace kv;

namespace {

// Used by place() for the windows that fill the screen. The windows passed to natural() keep their
// own size instead.
constexpr int ScreenWidth = 1366;
constexpr int ScreenHeight = 768;

// Handling one event can post others, as a layout change leads to a repaint, so a few rounds are
// run. The number is fixed so that a window which keeps posting events cannot hold up the run.
void settle()
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// PNG of at most 256 colours, the window's most used ones: windows have few colours besides
// the edges of letters, so the picture stays small and its texts sharp.
void save(QWidget& window, const QString& folder, const QString& name)
{
    // Lets pending layout and paint events through first, or the picture could show the window
    // half arranged.
    settle();
    // In this format each pixel is one 32-bit value with full opacity, so a scan line can be read
    // as an array of QRgb and equal colours share one key in the count.
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) ++counts[line[x]];
    }
    // The count goes first in the pair because the sort below puts the most used colours in front
    // by it.
    QList<std::pair<int, QRgb>> byUse;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) byUse.append({it.value(), it.key()});
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<QRgb> colours;
    // An indexed picture can hold 256 colours at most. A window with fewer simply gets a shorter
    // table.
    for (int i = 0; i < byUse.size() && i < 256; ++i) colours << byUse[i].second;
    // Colours outside the table go to a near one in it without error diffusion, which would
    // scatter dots over flat areas. For PNG the quality only steers compression, and a low value
    // means a smaller file with no loss. The folder must already exist.
    shot.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither)
            .save(QDir(folder).filePath(name + QStringLiteral(".png")), "PNG", 9);
}

// Writes the workshop's data in the order of its links: the customer, then the transactions that
// carry the customer's id, then the lines of one transaction. Products and cash rows stand alone.
// Money is listed in whole units and multiplied by 10000 on writing, while quantities go in as
// they are.
void fill(db::Database& db)
{
    // An update, because a fresh database already has its company row. Without that row the
    // statement would change nothing and the report would lack its heading.
    db.exec(QStringLiteral("UPDATE tblfirma SET Adi = 'GÜNEŞ OTO SERVİS', Adres = 'KÜÇÜK SANAYİ SİTESİ 4. BLOK NO:12 "
                           "OSTİM ANKARA', Telefon = '(312)555-1234', Email = 'servis@gunesoto.com.tr', "
                           "Web = 'www.gunesoto.com.tr', VergiDairesi = 'OSTİM', VergiNo = '1234567890'"));
    // Several columns hold something other than their names say: Telefon takes the vehicle's
    // model, TcNo its plate, and the customer's phone number goes into Cep.
    db.exec(QStringLiteral(
            "INSERT INTO tblmusteri (Adi, Soyadi, Lakabi, Telefon, Cep, Fax, TcNo, Email, SasiNo, VergiNo, VergiDairesi, "
            "Firma, Adres, Aciklama, BakimTarihi, YuruyenBakiyeHesapla) VALUES ('AHMET', 'YILMAZ', 'FİAT', 'DOBLO 1.3 "
            "MULTIJET', '(532)111-2233', '125000', '06 ABC 123', 'MTR-199A3000', 'ZFA22300005123456', '1234567890', "
            "'KIZILBEY', 'YILMAZ NAKLİYAT', 'KIZILTOPRAK MAH. BAĞDAT CAD. NO:123/4 D:5 ÇANKAYA ANKARA', "
            "'AYLIK ÖDEME YAPIYOR', '2027-03-01', 0)"));
    // Read before the next insert, which would replace it. The transactions below are tied to the
    // customer by this id.
    const qint64 customer = db.lastInsertId();
    // One transaction in whole money units. A charge fills borc with fiyat times adet, so 1450
    // times 2 gives 2900; a payment fills only tahsilat.
    struct Row {
        const char* tarih;
        const char* saat;
        const char* sikayet;
        const char* yapilan;
        qint64 fiyat, borc, tahsilat;
        double adet;
        const char* km;
    };
    // The charges come to 2850 + 2900 + 1200 = 6950 and the payments to 2000 + 3000 = 5000, which
    // leaves the customer owing 1950. Change one figure and the balance in the pictures changes
    // too.
    const Row rows[] = {
            {"2026-10-02", "09:12:40", "YAĞ DEĞİŞİMİ VE GENEL BAKIM", "PERİYODİK BAKIM", 2850, 2850, 0, 1, "118500"},
            {"2026-10-15", "16:40:05", "", "NAKİT (Tahsilat)", 0, 0, 2000, 0, ""},
            {"2026-11-20", "11:05:31", "FRENDEN SES GELİYOR", "ÖN FREN BALATASI DEĞİŞİMİ", 1450, 2900, 0, 2, "121300"},
            {"2026-12-01", "14:22:09", "KLİMA SOĞUTMUYOR", "KLİMA GAZI DOLUMU VE KAÇAK TESTİ", 1200, 1200, 0, 1,
             "122040"},
            {"2026-12-10", "10:30:00", "", "KREDİ KARTI (Tahsilat)", 0, 0, 3000, 0, ""},
    };
    // A price of 2850 is stored as 28500000. The texts are converted from UTF-8 explicitly because
    // they carry Turkish letters.
    for (const Row& r : rows)
        db.exec(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Saat, Sikayet, Yapilan, Fiyat, Adet, Borc, "
                               "Tahsilat, Km) VALUES (:c, :t, :s, :k, :y, :f, :a, :b, :h, :km)"),
                {{QStringLiteral("c"), customer},
                 {QStringLiteral("t"), QString::fromUtf8(r.tarih)},
                 {QStringLiteral("s"), QString::fromUtf8(r.saat)},
                 {QStringLiteral("k"), QString::fromUtf8(r.sikayet)},
                 {QStringLiteral("y"), QString::fromUtf8(r.yapilan)},
                 {QStringLiteral("f"), r.fiyat * 10000},
                 {QStringLiteral("a"), r.adet},
                 {QStringLiteral("b"), r.borc * 10000},
                 {QStringLiteral("h"), r.tahsilat * 10000},
                 {QStringLiteral("km"), QString::fromUtf8(r.km)}});
    // The text must match one transaction only, since its number ties the lines below to it.
    // main() finds the same row with the same query, so a new wording has to be changed in three
    // places.
    const qint64 brakes =
            db.scalar(QStringLiteral("SELECT Sirano FROM tblislem WHERE Yapilan LIKE 'ÖN FREN%'")).toLongLong();
    // Barcode, name, price, quantity and total. The totals 950 + 500 + 1450 make 2900, the charge
    // of the brake transaction, so the line-item window and the account book agree. Work has no
    // barcode.
    const char* items[][5] = {{"8691234567890", "ÖN FREN BALATASI TAKIMI", "950", "1", "950"},
                              {"", "FREN DİSKİ TEMİZLİĞİ İŞÇİLİK", "500", "1", "500"},
                              {"8690987654321", "FREN HİDROLİĞİ DOT4 1 LT", "725", "2", "1450"}};
    for (const auto& i : items)
        db.exec(QStringLiteral("INSERT INTO tblislemdetay (IslemKimlik, Barkodu, Adi, Fiyat, Miktar, Tutar, Aciklama) "
                               "VALUES (:k, :b, :a, :f, :m, :t, 'DEĞİŞTİRİLDİ')"),
                {{QStringLiteral("k"), brakes},
                 {QStringLiteral("b"), QString::fromUtf8(i[0])},
                 {QStringLiteral("a"), QString::fromUtf8(i[1])},
                 {QStringLiteral("f"), QString::fromUtf8(i[2]).toLongLong() * 10000},
                 {QStringLiteral("m"), QString::fromUtf8(i[3]).toDouble()},
                 {QStringLiteral("t"), QString::fromUtf8(i[4]).toLongLong() * 10000}});

    // Barcode, OEM number, name, quantity, unit, purchase price, sale price and supplier. The
    // first two products repeat the barcodes and sale prices of the lines above, 950 and 725, so
    // the pictures stay consistent with each other.
    const char* products[][8] = {
            {"8691234567890", "A0004209520", "ÖN FREN BALATASI TAKIMI", "12", "TAKIM", "610", "950",
             "YILDIZ OTOMOTİV YEDEK PARÇA LTD. ŞTİ."},
            {"8690987654321", "", "FREN HİDROLİĞİ DOT4 1 LT", "24", "ADET", "410", "725", "ÖZ MADENİ YAĞ"},
            {"8695556667778", "03L115562", "YAĞ FİLTRESİ", "40", "ADET", "180", "320",
             "YILDIZ OTOMOTİV YEDEK PARÇA LTD. ŞTİ."},
            {"8694443332221", "", "MOTOR YAĞI 5W-30 SENTETİK", "60", "LİTRE", "260", "420", "ÖZ MADENİ YAĞ"},
            {"", "", "ANTİFRİZ KONSANTRE -40", "3", "LİTRE", "140", "240", "ÇARŞI"}};
    // The dates and the shelf are the same for every product and stand in the statement itself;
    // only the eight listed values vary.
    for (const auto& p : products)
        db.exec(QStringLiteral("INSERT INTO tblstok (Barkodu, OemNo, Adi, Adet, Birim, AlisFiyati, SatisFiyati, "
                               "AlisTarihi, SonKullanmaTarihi, AlinanYer, Adres) VALUES (:b, :o, :a, :q, :u, :al, :s, "
                               "'2026-11-04', '2028-11-04', :y, 'RAF B-14')"),
                {{QStringLiteral("b"), QString::fromUtf8(p[0])},
                 {QStringLiteral("o"), QString::fromUtf8(p[1])},
                 {QStringLiteral("a"), QString::fromUtf8(p[2])},
                 {QStringLiteral("q"), QString::fromUtf8(p[3]).toDouble()},
                 {QStringLiteral("u"), QString::fromUtf8(p[4])},
                 {QStringLiteral("al"), QString::fromUtf8(p[5]).toLongLong() * 10000},
                 {QStringLiteral("s"), QString::fromUtf8(p[6]).toLongLong() * 10000},
                 {QStringLiteral("y"), QString::fromUtf8(p[7])}});

    // Time, direction, text, money in, money out and means of payment. One of the two amounts is
    // zero in each row. In all 7600 comes in and 6250 goes out, which leaves 1350.
    const char* cash[][6] = {{"09:05:12", "Giren", "AHMET YILMAZ FREN BAKIMI", "2900", "0", "Nakit"},
                             {"09:40:00", "Çıkan", "ÇAY OCAĞI", "0", "150", "Nakit"},
                             {"11:15:30", "Giren", "MEHMET KAYA PERİYODİK BAKIM", "3500", "0", "Kart"},
                             {"13:02:45", "Çıkan", "YILDIZ OTOMOTİV BALATA ÖDEMESİ", "0", "6100", "Nakit"},
                             {"15:20:10", "Giren", "AYŞE DEMİR KLİMA GAZI", "1200", "0", "Nakit"}};
    // Saat takes the day and the time together here, whereas the transactions above store the time
    // alone.
    for (const auto& c : cash)
        db.exec(QStringLiteral("INSERT INTO tblkasa (Tarih, Saat, Tur, Aciklama, Giren, Cikan, Tip) VALUES "
                               "('2026-12-16', :s, :t, :a, :g, :c, :p)"),
                {{QStringLiteral("s"), QStringLiteral("2026-12-16 ") + QString::fromUtf8(c[0])},
                 {QStringLiteral("t"), QString::fromUtf8(c[1])},
                 {QStringLiteral("a"), QString::fromUtf8(c[2])},
                 {QStringLiteral("g"), QString::fromUtf8(c[3]).toLongLong() * 10000},
                 {QStringLiteral("c"), QString::fromUtf8(c[4]).toLongLong() * 10000},
                 {QStringLiteral("p"), QString::fromUtf8(c[5])}});
}

} // namespace

// Fills a fresh program folder, opens the windows one after another and saves each as a picture.
// The event loop is never entered: settle() handles the events wherever a window needs them, and
// modal windows are answered by handlers on the fake platform.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Set before any window exists, so that numbers and dates are formatted the Turkish way from
    // the start.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    durable::loadQtTranslations(app);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Creates missing parent folders too and accepts one that is already there. save() relies on
    // it.
    QDir().mkpath(out);

    // Declared before the windows that use its app object, so it is also destroyed after them.
    test::ProgramFolderFixture run;
    // The data goes in before the windows are built, so whatever they read at the start already
    // finds it.
    fill(*run.db);
    AppWindows windows(run.app);
    // Sizes the window before showing it, so that it is laid out once at the final size, and then
    // lets the events run.
    const auto place = [](QWidget& w) {
        w.move(0, 0);
        w.resize(ScreenWidth, ScreenHeight);
        w.show();
        settle();
    };

    Tfrmdefter& book = windows.customers().accountBook();
    place(book);
    // The customer from fill() is the first in a fresh database and therefore has the id 1.
    book.customerPicked(1);
    save(book, out, QStringLiteral("hesap-defteri"));

    Tfrmislemdetay& detail = windows.customers().lineItemsWindow();
    const qint64 brakes =
            run.db->scalar(QStringLiteral("SELECT Sirano FROM tblislem WHERE Yapilan LIKE 'ÖN FREN%'")).toLongLong();
    // Takes a copy of the row instead of keeping the book's own, because the row is still needed
    // for the report after the book has been hidden and emptied.
    const std::optional<AccountRow> row =
            book.book().findRow(brakes) ? std::optional<AccountRow>(*book.book().findRow(brakes)) : std::nullopt;
    // Has to be registered before open(), which runs the window modally. The fake platform then
    // calls this handler with the dialog instead of waiting for a user, and the picture is taken
    // inside it.
    run.fake.modal.on(QStringLiteral("kv::Tfrmislemdetay"), [&](QDialog& d) {
        place(d);
        save(d, out, QStringLiteral("islem-detay"));
        d.hide();
        return 0;
    });
    if (row) detail.open(*row);
    // The printout reads the book's customer and totals, which closing the book empties.
    std::optional<DetailPrintout> printout;
    if (row) {
        printout = DetailPrintout();
        printout->customer = *book.book().customer();
        printout->row = *row;
        printout->totals = book.book().totals();
        printout->tax = TaxNote {true, 20, true};
    }
    // Only now, since customer, row and totals have been copied into the printout above.
    book.hide();

    Tfrmmusteribul& finder = windows.customers().finder();
    // The finder is told which window it serves before it is shown. It is only moved, not resized,
    // so it appears at its own size.
    finder.setDisplay(QStringLiteral("defter"));
    finder.move(0, 0);
    finder.show();
    settle();
    save(finder, out, QStringLiteral("musteri-bul"));
    finder.hide();

    Tfrmurunekle& add = windows.products().addWindow();
    place(add);
    save(add, out, QStringLiteral("urun-ekle"));
    add.hide();
    Tfrmurunduzelt& correct = windows.products().correctionWindow();
    place(correct);
    save(correct, out, QStringLiteral("urun-duzelt"));
    correct.hide();

    Tfrmkasa& kasa = windows.cashBook();
    place(kasa);
    save(kasa, out, QStringLiteral("kasa-defteri"));
    kasa.hide();

    // The preview is built directly, without going through a print button. It gets the saved
    // printout and reads the lines again from the database by the transaction's number.
    report::PreviewWindow preview(run.fake.platform());
    if (printout)
        preview.preview(detailReport(*printout, readCompany(*run.db)),
                        detailReportRows(LineItemStore(*run.db).items(printout->row.sirano)));
    place(preview);
    save(preview, out, QStringLiteral("rapor-onizleme"));
    preview.hide();

    // "--pencereler": the report and reminder windows too, at their own size, for a look.
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("--pencereler")) {
        // Lets the window shrink or grow to what its contents need, unlike place(), and hides it
        // afterwards.
        const auto natural = [&](QWidget& w, const char* name) {
            w.move(0, 0);
            w.adjustSize();
            w.show();
            settle();
            save(w, out, QLatin1String(name));
            w.hide();
        };
        // Hiding the book emptied it, so the customer is picked again before the statement window
        // is taken.
        book.customerPicked(1);
        natural(windows.customers().statementWindow(), "ekstre-ayarla");
        natural(windows.customers().debtorListWindow(), "borclu-listesi");
        natural(windows.transactionReports().rangeWindow(), "islem-bazinda");
        natural(windows.transactionReports().customerWindow(), "musteri-bazinda");
        natural(windows.balanceReports().specialWindow(), "ozel-liste");
        natural(windows.balanceReports().promiseWindow(), "odeme-listesi");
        natural(windows.products().expiryWindow(), "son-kullanma");
        natural(windows.products().salesWindow(), "satis-sorgusu");
        Tfrmhatirlatma& reminders = windows.reminders().window();
        // The counts are made up so that the window has something to list; they do not come from
        // the data of fill().
        reminders.setCounts(ReminderCounts {2, 1, 0, 3, 1, 4});
        natural(reminders, "hatirlatma");
        // The update wizard's first page, with what is new; nothing is fetched.
        upd::Updater updater(run.folder.path(), QStringLiteral("karvola"));
        upd::Manifest offered;
        offered.program = QStringLiteral("karvola");
        // parse() gives an optional, which is read without a check because the text is a fixed and
        // well-formed version.
        offered.version = *upd::Version::parse(QStringLiteral("2.1.0.0"));
        offered.notes = QStringLiteral(
                "- İş emri listesi daha hızlı açılıyor.\n- Günlük yedek kapanışta birkaç saniyede alınıyor.");
        // A made-up entry for one file of 1 << 20 bytes, which is 1048576. It is there so that the
        // offer is complete when prepare() receives it.
        offered.files = {{QStringLiteral("karvola"), 1 << 20, QString(64, QLatin1Char('0')), true}};
        Tfrmguncelle wizard(run.fake.platform());
        wizard.prepare(updater, offered, QUrl(QStringLiteral("https://guncelleme.example/karvola.json")),
                       upd::Version::current());
        natural(wizard, "guncelle");
        // The cheque and note entry windows, as "Ekle" of their books opens them.
        natural(windows.papers().chequeBook().entryWindow(), "cek-ekle");
        natural(windows.papers().noteBook().entryWindow(), "senet-ekle");
        // Entry windows with a fixed dialog border: sized by their boxes.
        natural(windows.customers().addWindow(), "musteri-ekle");
        natural(windows.customers().debtWindow(), "borc-ekle");
        natural(windows.customers().collectionWindow(), "tahsilat");
        natural(windows.settings(), "ayarlar");
        // Its update page, as a fresh installation shows it.
        Tfrmayarlar& settings = windows.settings();
        // Prepares the window before choosing the tab, and does so again for the server page. The
        // tabs are found by object name, so renaming one would break the picture.
        settings.prepare();
        settings.findChild<QTabWidget*>(QStringLiteral("pgc_ayarlar"))
                ->setCurrentWidget(settings.findChild<QWidget*>(QStringLiteral("tab_guncelleme")));
        natural(settings, "ayarlar-guncelleme");
        // Its server page, as an installation on its file shows it.
        settings.prepare();
        settings.findChild<QTabWidget*>(QStringLiteral("pgc_ayarlar"))
                ->setCurrentWidget(settings.findChild<QWidget*>(QStringLiteral("tab_sunucu")));
        natural(settings, "ayarlar-sunucu");
        // The wait for a server that does not answer, once it has lasted a moment.
        {
            // The display appears only after a delay. The scope ends the wait again before the
            // next window is taken.
            ServerWait wait(run.fake.platform(), nullptr,
                            QStringLiteral("Güncelleme sunucusuna soruluyor, lütfen bekleyin..."));
            // The scripted clock is moved past the delay by hand, so the display comes up without
            // any real waiting.
            run.fake.clock.advance(ServerWait::appearAfterMs);
            settle();
            save(wait, out, QStringLiteral("sunucu-bekleme"));
        }
        natural(windows.company(), "firma-bilgileri");
        natural(windows.conversion(), "veritabani-donusturme");
        natural(windows.suppliers().addWindow(), "tedarikci-ekle");
        natural(windows.suppliers().debtWindow(), "tedarikci-borc");
        natural(windows.suppliers().paymentWindow(), "tedarikci-odeme");
        // The close-time backup's display, taken while the copy is made.
        run.db->exec(QStringLiteral("UPDATE tblayar SET OtoYedek = 1, YedeklemeSor = 0, OtoYedekYolu = 'Oto Yedek'"));
        // Showing the main window would normally create this folder, but this run never shows it.
        QDir(run.folder.path()).mkdir(QStringLiteral("Oto Yedek"));
        // The copying step is passed in, and that is the moment when the display is on the screen.
        // run() finishes before the statement ends, so the references captured here stay valid.
        CloseRequest(run.app, [&](db::Database& source, const QString& target, const QString& password,
                                  const DailyBackup::Progress& progress) {
            // CloseRequest creates the display itself and hands out no pointer to it, so it is
            // looked for by title among the visible top-level windows.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == CloseRequest::displayTitle())
                    save(*w, out, QStringLiteral("yedekleniyor"));
            // The real copy is still made and its result returned, so the close goes on as it
            // would in the program.
            return DailyBackup::fileCopy(source, target, password, progress);
        }).run();
    }
    return 0;
}
