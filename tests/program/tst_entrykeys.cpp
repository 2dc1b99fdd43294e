// The keys of every entry window: Enter walks the whole tab order from the first box, in
// every kind of box, and Up walks it back where the window's keys move with the arrows.
// A new entry window joins with one row in walk_data().
#include "accountbook/Tfrmdefter.h"
#include "app/AppContext.h"
#include "collection/Tfrmtahsilat.h"
#include "debt/Tfrmborcekle.h"
#include "detail/Tfrmislemdetay.h"
#include "program/AppWindows.h"
#include "program/CustomerWindows.h"
#include "records/Tfrmduzelt.h"
#include "records/Tfrmmusteriekle.h"
#include "ProgramFixture.h"
#include "support/Driver.h"
#include "support/FakePlatform.h"
#include "support/TestFolder.h"
#include "windows/CashEntryWindow.h"
#include "windows/ProductWindows.h"
#include "windows/Tfrmfirmabilgileri.h"
#include "windows/Tfrmkasa.h"
#include "windows/Tfrmurunduzelt.h"
#include "windows/Tfrmurunekle.h"
#include "program/PaperWindows.h"
#include "program/SupplierWindows.h"
#include "program/WorkOrderWindows.h"
#include "windows/Tfrmcekdefteri.h"
#include "windows/Tfrmcekekle.h"
#include "windows/Tfrmsenetdefteri.h"
#include "windows/Tfrmsenetekle.h"
#include "windows/Tfrmisemirleri.h"
#include "windows/Tfrmisemirleridetay.h"
#include "records/Tfrmtedarikciekle.h"
#include "entry/Tfrmtdborcekle.h"
#include "entry/Tfrmtdodemeekle.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

using namespace kv;
using kv::test::Driver;

namespace {

using WindowOf = std::function<QWidget&(AppWindows&)>;

} // namespace

Q_DECLARE_METATYPE(WindowOf)

class EntryKeysTest : public QObject {
    Q_OBJECT
private slots:
    void walk_data();
    void walk();
};

void EntryKeysTest::walk_data()
{
    QTest::addColumn<WindowOf>("window");
    QTest::addColumn<QStringList>("order");   // the whole tab order, from the first box
    QTest::addColumn<bool>("arrows");         // Up walks it back

    const auto names = [](const char* spaced) { return QString::fromLatin1(spaced).split(QLatin1Char(' ')); };
    QTest::newRow("Müşteri Ekle")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.customers().addWindow(); })
        << names("Edit1 Edit2 Memo3 Edit4 MaskEdit1 MaskEdit2 MaskEdit3 Maskedit4 Edit6 chkbox_bakim Edit3 Edit5 "
                 "Edit7 Edit8 Memo1 Memo2 cbbox_hesap Button1 Button2")
        << true;
    QTest::newRow("Müşteri Düzenle")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.customers().correctionWindow(); })
        << names("edt_adi edt_soyadi mm_firma edt_lakabi mskedt_tel mskedt_cep mskedt_fax mskedt_tcno cmb_grubu "
                 "chkbox_bakim edt_email edt_sasino edt_vergino edt_vergidairesi mm_adres mm_aciklama btn_sil "
                 "btn_kaydet btn_iptal")
        << true;
    QTest::newRow("Borç Ekle")
        << WindowOf([](AppWindows& w) -> QWidget& {
               // Leaving an empty quantity box asks for a quantity: a new entry starts at 1.
               Tfrmborcekle& debt = w.customers().debtWindow();
               debt.findChild<QLineEdit*>(QStringLiteral("edt_adet"))->setText(QStringLiteral("1"));
               return debt;
           })
        << names("edt_sikayet edt_km ComboBox1 moneyedt_fiyat edt_adet moneyedt_borc CheckBox1 DateTimePicker2 "
                 "dtp_tarih dtp_saat mm_islemaciklama")
        << true;
    QTest::newRow("Tahsilat")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.customers().collectionWindow(); })
        << names("edt_aciklama Edit2 dtp_tarih dtp_saat cmbox_paratipi CheckBox1 btn_senetdefterindeekle btn_cekekle")
        << true;
    QTest::newRow("İşlem Detay")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.customers().lineItemsWindow(); })
        << names("edt_barkodu edt_oemno cbbox_adi moneyedt_fiyat edt_adet moneyedt_tutar mm_aciklama btn_ekle btn_sil "
                 "DBGrid1 Button2 chkbox_kdv spnedt_kdv cmbox_kdv Button1 bnt_iptal")
        << false;
    QTest::newRow("Ürün Ekle")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.products().addWindow(); })
        << names("edt_barkodu edt_oemno edt_adi edt_adet cmbox_birim moneyedt_alis moneyedt_satis dt_alistarihi "
                 "dt_sonkullanmatarihi edt_alinanyer edt_adres btn_kaydet bnt_iptal DBGrid1")
        << true;
    QTest::newRow("Ürün Düzelt")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.products().correctionWindow(); })
        // With no product chosen "Kaydet" and "Sil" wait, disabled.
        << names("edt_barkodara edt_urunadiara edt_oemara DBGrid1 edt_barkodu edt_oemno edt_adi edt_adet cmbox_birim "
                 "moneyedt_alis moneyedt_satis dt_alistarihi dt_sonkullanmatarihi edt_alinanyer edt_adres bnt_iptal")
        << true;
    QTest::newRow("Giren")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.cashBook().incomeWindow(); })
        << names("dtptarih dtpsaat cmbox_paratipi edt_aciklama edt_giren btnvazgec btnekle")
        << true;
    QTest::newRow("Çıkan")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.cashBook().expenseWindow(); })
        << names("dtptarih dtpsaat cmbox_paratipi edt_aciklama edt_cikan btn_vazgec btn_ekle")
        << true;
    QTest::newRow("Çek Ekle")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.papers().chequeBook().entryWindow(); })
        << names("edt_alacakli edt_hesapsahibi edt_bankaadi edt_subesi edt_hesapno mskedt_iban mnyedt_tutar dtpvadetarihi edt_cekno cmbox_durumu edt_aciklama btn_kaydet btn_iptal chkbox_kasa rdbtn_alinan")
        << true;
    QTest::newRow("Senet Ekle")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.papers().noteBook().entryWindow(); })
        << names("rdbtn_alinan btn_listedenbul edt_alacakli rdbtn_firma edt_borcluadi edt_adres edt_tcno mnyedt_tutar cmbox_durumu edt_cep dtpodemegunu dtpduzenlemetarihi edt_senetno edt_mahkeme edt_kefil edt_kefiltc chkbox_coklusenet btn_kaydet btn_iptal")
        << true;
    QTest::newRow("Tedarikçi Ekle")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.suppliers().addWindow(); })
        << names("edt_adi edt_sektoru edt_kisiadi edt_kisisoyadi mskedt_telefon mskedt_cep mskedt_fax edt_email edt_vergidairesi edt_vergino mm_adres mm_aciklama btn_kaydet btn_iptal")
        << true;
    QTest::newRow("Tedarikçi Borç Ekle")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.suppliers().debtWindow(); })
        << names("edt_faturano edt_aciklama mnyedt_borc btn_ekle btn_vazgec chkbox_vade dtp_vadetarihi dtp_tarih dtp_saat")
        << true;
    QTest::newRow("Tedarikçi Ödeme Ekle")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.suppliers().paymentWindow(); })
        << names("edt_aciklama mnyedt_odeme cmbox_paratipi btn_ekle btn_vazgec dtp_tarih dtp_saat")
        << true;
    QTest::newRow("İş Emri Detay")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.workOrders().list().detailWindow(); })
        << names("edt_barkodu edt_oemno cbbox_adi moneyedt_fiyat edt_adet moneyedt_tutar edt_aciklama DBAdvGrid1 btn_kaydet btn_duzenle btn_sil btn_tumunusil SpeedButton7 btn_yazdir btn_kapat chkbox_kdv")
        << true;
    QTest::newRow("Firma Bilgileri")
        << WindowOf([](AppWindows& w) -> QWidget& { return w.company(); })
        << names("edt_adi edt_yetkili mskedt_telefon edt_web edt_email edt_vergino edt_vergidairesi mskedt_iban "
                 "mm_adres btn_gozat btn_kaydet btn_iptal")
        << true;
}

void EntryKeysTest::walk()
{
    QFETCH(WindowOf, window);
    QFETCH(QStringList, order);
    QFETCH(bool, arrows);
    kv::test::ProgramFixture f;
    QWidget& w = window(f.windows);
    Driver d(w);
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    d.find(order.first())->setFocus();
    QApplication::processEvents();

    QStringList walked{d.focusedName()};
    for (int i = 1; i <= order.size(); ++i) {
        d.press(Qt::Key_Return);
        walked << d.focusedName();
    }
    // The whole walk in one line, so that a failure shows where it went instead.
    QCOMPARE(walked.join(QLatin1Char(' ')), (order + QStringList{order.first()}).join(QLatin1Char(' ')));

    if (arrows) {
        QStringList back{d.focusedName()};
        for (int i = 1; i <= order.size(); ++i) {
            d.press(Qt::Key_Up);
            back << d.focusedName();
        }
        QStringList reversed{order.first()};
        for (auto it = order.crbegin(); it != order.crend(); ++it) reversed << *it;
        QCOMPARE(back.join(QLatin1Char(' ')), reversed.join(QLatin1Char(' ')));
        // Down walks forward again from any kind of box.
        d.press(Qt::Key_Down);
        QCOMPARE(d.focusedName(), order.at(1));
    }
    w.hide();
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join(QLatin1Char('\n'))));
}

QTEST_MAIN(EntryKeysTest)
#include "tst_entrykeys.moc"
