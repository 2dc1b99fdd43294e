/*
 * Drives the supplier book and its debt and payment windows as a user would, then compares the
 * data file with what should have been stored. A test sets a user step and clicks a button in the
 * book; the book's callback opens the entry window, and the fake modal runner plays the step
 * before the click returns. Both entry windows work on the book's ledger, so a correction begun in
 * one could affect the next opening of either. The step must therefore be set before the click,
 * and it may refer to the test's local variables.
 */
#include "SupplierFixture.h"
#include "suppliers/windows/Tfrmtdborcekle.h"
#include "suppliers/windows/Tfrmtdodemeekle.h"
#include "suppliers/windows/Tfrmtedarikcidefteri.h"
#include "support/RefusedWrites.h"
#include "support/TableRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

using namespace kv;
using kv::test::Driver;
using kv::test::SupplierFixture;
using kv::test::tableRows;
using kv::test::tl;

namespace {

const QString chooseTitle = QStringLiteral("Tedarikçi Seç");
const QString emptyTitle = QStringLiteral("Lütfen Boş Bırakmayınız");
// The two spaces before the exclamation mark are part of the text. One message covers both a
// missing description and a missing amount.
const QString emptyDebt = QStringLiteral("Açıklama veya Borç Miktarı Kısmı Boş Geçilemez  !");
const QString emptyPayment = QStringLiteral("Açıklama veya Ödeme Miktarı Kısmı Boş Geçilemez  !");

// The cheque and note books: the user double-clicks the prepared row.
struct FakeBooks : PaperBooks {
    // Set this before the click that opens the books. It is handed back whatever its kind, so the
    // cheque button can also deliver a note.
    PickedPaper next;
    QStringList opened;
    void pickCheque(const QString& gelen, PaperPickTarget& target) override
    {
        // The prefix records which of the two books was opened, and the rest is the text the
        // payment window passed along.
        opened << QStringLiteral("çek ") + gelen;
        target.paperPicked(next);
    }
    void pickNote(const QString& gelen, PaperPickTarget& target) override
    {
        opened << QStringLiteral("senet ") + gelen;
        target.paperPicked(next);
    }
};

// Wires a real book to real entry windows, with only the modal loop, the messages and the paper
// books replaced. The callbacks capture this, so an instance has to stay where it was built.
struct Entries : SupplierFixture {
    Tfrmtedarikcidefteri book {app};
    // Both windows take the book's ledger and the book itself, so book must be declared before
    // them; members are built in this order and destroyed in reverse.
    Tfrmtdborcekle debt {app, book.ledger(), &book};
    Tfrmtdodemeekle payment {app, book.ledger(), &book};
    FakeBooks books;
    qint64 firma = addSupplier(QStringLiteral("ÖZ KAUÇUK"), QStringLiteral("LASTİK"), false);
    // One step serves both entry windows and stays set until it is replaced, so a second click
    // without a new step would replay the old one.
    std::function<void(Driver&)> user;

    Entries()
    {
        SupplierBookWindows w;
        // Finding a supplier and printing a statement do nothing here; choose() reports the
        // supplier to the book directly.
        w.finder = [] {};
        w.debtEntry = [this] { debt.openNew(); };
        w.paymentEntry = [this] { payment.openNew(); };
        w.debtCorrection = [this](const SupplierEntry& e) { debt.openCorrection(e); };
        w.paymentCorrection = [this](const SupplierEntry& e) { payment.openCorrection(e); };
        w.statement = [] {};
        book.setWindows(std::move(w));
        // Plays the current step on the opened dialog and hands its result back to the caller. A
        // failed QVERIFY or QCOMPARE inside a step leaves only that step, so the closing below
        // still happens.
        const auto run = [this](QDialog& dialog) {
            // Shown and activated, as the modal loop does.
            dialog.show();
            dialog.activateWindow();
            QApplication::processEvents();
            Driver d(dialog);
            // Calling an empty std::function would throw, so a test without a step just opens and
            // closes the window.
            if (user) user(d);
            // A refused entry leaves the window open. Rejecting it here gives the next opening a
            // closed dialog to start from.
            if (dialog.isVisible()) dialog.reject();
            return dialog.result();
        };
        fake.modal.on(QStringLiteral("Tfrmtdborcekle"), run);
        fake.modal.on(QStringLiteral("Tfrmtdodemeekle"), run);
        book.show();
    }
    void choose() { book.supplierPicked(firma); }
    // The switch decides whether a new payment also writes a row to tblkasa. The UPDATE has no
    // WHERE, so it applies to every row of tblayar.
    void setAutoExpense(bool on) { db->exec(QStringLiteral("UPDATE tblayar SET OtomatikGider = %1").arg(on ? 1 : 0)); }
    static void when(Driver& d, const QDate& date, const QTime& time)
    {
        d.find<QDateEdit>(QStringLiteral("dtp_tarih"))->setDate(date);
        d.find<QTimeEdit>(QStringLiteral("dtp_saat"))->setTime(time);
    }
    // The box already holds an amount, such as "0,00" or the one being corrected, so it is emptied
    // before the new text is typed.
    static void amount(Driver& d, const char* box, const QString& text)
    {
        d.find<QLineEdit>(QLatin1String(box))->clear();
        d.type(QLatin1String(box), text);
    }
    // The amount is fixed at 750 liras, the same as on the paper the tests hand back; only the
    // state varies.
    qint64 addCheque(const QString& durumu)
    {
        return insert(QStringLiteral("tblcek"), {{QStringLiteral("CekTuru"), QStringLiteral("Alınan Çek")},
                                                 {QStringLiteral("Tutar"), tl(750).raw()},
                                                 {QStringLiteral("Durumu"), durumu}});
    }
    QString boxText(const char* name) { return Driver(book).find<QLineEdit>(QLatin1String(name))->text(); }
};

} // namespace

// Each test builds its own Entries, so no supplier, entry or setting carries over from one test to
// the next.
class EntriesTest : public QObject {
    Q_OBJECT
private slots:
    void entriesNeedASupplierADescriptionAndAnAmount();
    void debtWithAndWithoutDueDate();
    void paymentWritesTheCashRowOnlyWhenAsked_data();
    void paymentWritesTheCashRowOnlyWhenAsked();
    void pickedChequeIsEndorsedOnlyWithTheUsersYes();
    void failingCashRowLeavesNoPayment();
    void correctingAPaymentMovesItAndWritesNoCashRow();
    void correctingAnEntryDeletedMeanwhileWritesNothing();
};

void EntriesTest::entriesNeedASupplierADescriptionAndAnAmount()
{
    Entries f;
    f.user = [&](Driver& d) {
        // No supplier has been chosen yet. The window still opens, and the refusal comes only when
        // the entry is added. The message is announced before the click because it appears while
        // the click is being handled.
        f.fake.messages.expect(QStringLiteral("Borç ekleyebilmek için Tedarikçi Bul butonuna tıklayarak bir tedarikçi "
                                              "seçiniz."),
                               chooseTitle, MsgIcon::Information);
        d.click(QStringLiteral("btn_ekle"));
    };
    Driver(f.book).click(QStringLiteral("spbtn_borcekle"));
    f.user = [&](Driver& d) {
        f.fake.messages.expect(QStringLiteral("Ödeme ekleyebilmek için Tedarikçi Bul butonuna tıklayarak bir "
                                              "tedarikçi seçiniz."),
                               chooseTitle, MsgIcon::Information);
        d.click(QStringLiteral("btn_ekle"));
    };
    Driver(f.book).click(QStringLiteral("spbtn_odemeekle"));

    f.choose();
    f.user = [&](Driver& d) {
        d.type(QStringLiteral("edt_aciklama"), QStringLiteral("fatura"));
        f.fake.messages.expect(emptyDebt, emptyTitle, MsgIcon::Error);
        d.click(QStringLiteral("btn_ekle")); // amount still "0,00"
        QVERIFY(d.find(QStringLiteral("Tfrmtdborcekle"))->isVisible()); // stays open with its contents
        QCOMPARE(d.find<QLineEdit>(QStringLiteral("edt_aciklama"))->text(), QStringLiteral("FATURA"));
        // Now the other half is missing: an amount without a description. F5 has to run the same
        // check as the button.
        d.find<QLineEdit>(QStringLiteral("edt_aciklama"))->clear();
        Entries::amount(d, "mnyedt_borc", QStringLiteral("10"));
        f.fake.messages.expect(emptyDebt, emptyTitle, MsgIcon::Error);
        d.press(Qt::Key_F5);
    };
    Driver(f.book).click(QStringLiteral("spbtn_borcekle"));
    f.user = [&](Driver& d) {
        d.type(QStringLiteral("edt_aciklama"), QStringLiteral("nakit"));
        f.fake.messages.expect(emptyPayment, emptyTitle, MsgIcon::Error);
        d.click(QStringLiteral("btn_ekle"));
    };
    Driver(f.book).click(QStringLiteral("spbtn_odemeekle"));
    // Five attempts were refused, two without a supplier and three with an incomplete form, and
    // none may have left a row.
    QCOMPARE(f.count(QStringLiteral("tbltedarikciislem")), 0);
    f.check();
}

void EntriesTest::debtWithAndWithoutDueDate()
{
    Entries f;
    f.choose();
    f.user = [&](Driver& d) {
        QCOMPARE(d.focusedName(), QStringLiteral("edt_faturano"));
        // The due date stays locked until its box is ticked, which is why the step below clicks
        // chkbox_vade before setting the date.
        QVERIFY(!d.find(QStringLiteral("dtp_vadetarihi"))->isEnabled());
        Entries::when(d, QDate(2026, 12, 1), QTime(14, 5, 9));
        d.type(QStringLiteral("edt_faturano"), QStringLiteral("a-12"));
        d.type(QStringLiteral("edt_aciklama"), QStringLiteral("lastik"));
        Entries::amount(d, "mnyedt_borc", QStringLiteral("1.000,50"));
        d.click(QStringLiteral("chkbox_vade"));
        d.find<QDateEdit>(QStringLiteral("dtp_vadetarihi"))->setDate(QDate(2027, 1, 15));
        d.click(QStringLiteral("btn_ekle"));
    };
    Driver(f.book).click(QStringLiteral("spbtn_borcekle"));
    f.user = [&](Driver& d) {
        // The same window object is opened again, so the tick from the previous debt must have
        // been cleared, or this one would be given a due date.
        QVERIFY(!d.find<QCheckBox>(QStringLiteral("chkbox_vade"))->isChecked());
        d.type(QStringLiteral("edt_aciklama"), QStringLiteral("jant"));
        Entries::amount(d, "mnyedt_borc", QStringLiteral("99"));
        d.press(Qt::Key_F5);
    };
    Driver(f.book).click(QStringLiteral("spbtn_borcekle"));
    // Invoice number and description are stored in capitals by Turkish rules, so "lastik" becomes
    // "LASTİK" with a dotted capital. Amounts are stored in ten-thousandths of a lira: 1.000,50 is
    // 10005000.
    QCOMPARE(f.value(QStringLiteral(
                     "SELECT FaturaNo || '|' || Aciklama || '|' || Tarih || '|' || Saat || '|' || Borc "
                     "|| '|' || Odeme || '|' || OdemeSozuTarihi FROM tbltedarikciislem WHERE Aciklama = 'LASTİK'")),
             QStringLiteral("A-12|LASTİK|2026-12-01|14:05:09|10005000|0|2027-01-15"));
    // A debt without a due date stores NULL rather than an empty text.
    QCOMPARE(f.value(QStringLiteral("SELECT OdemeSozuTarihi FROM tbltedarikciislem WHERE Aciklama = 'JANT'")),
             QStringLiteral("null"));
    QCOMPARE(f.balances(f.firma), (QStringList {"1.000,50", "1.099,50"})); // the second is dated now
    // The box shows the sum of both debts: 1.000,50 + 99,00 = 1.099,50 liras, or 10995000 raw.
    QCOMPARE(f.boxText("edt_bakiye"), Money::fromRaw(10995000).format());
    f.check();
}

void EntriesTest::paymentWritesTheCashRowOnlyWhenAsked_data()
{
    // "off" expects no cash row. The other two rows differ only in payment type, which shows that
    // the type reaches the cash row.
    QTest::addColumn<bool>("otomatikGider");
    QTest::addColumn<QString>("paraTipi");
    QTest::newRow("off") << false << QStringLiteral("Nakit");
    QTest::newRow("nakit") << true << QStringLiteral("Nakit");
    QTest::newRow("kart") << true << QStringLiteral("Kart");
}

void EntriesTest::paymentWritesTheCashRowOnlyWhenAsked()
{
    QFETCH(bool, otomatikGider);
    QFETCH(QString, paraTipi);
    Entries f;
    f.setAutoExpense(otomatikGider);
    f.choose();
    f.user = [&](Driver& d) {
        QCOMPARE(d.focusedName(), QStringLiteral("edt_aciklama"));
        Entries::when(d, QDate(2026, 12, 10), QTime(9, 30, 0));
        d.type(QStringLiteral("edt_aciklama"), QStringLiteral("aralık ödemesi"));
        Entries::amount(d, "mnyedt_odeme", QStringLiteral("400"));
        d.find<QComboBox>(QStringLiteral("cmbox_paratipi"))->setCurrentText(paraTipi);
        d.click(QStringLiteral("btn_ekle"));
    };
    Driver(f.book).click(QStringLiteral("spbtn_odemeekle"));
    // 400 liras are 4000000 raw. A payment has no invoice number, and the column must be NULL.
    QCOMPARE(f.count(QStringLiteral("tbltedarikciislem"),
                     QStringLiteral("Odeme = 4000000 AND Borc = 0 AND FaturaNo IS NULL")),
             1);
    // Debts raise the balance and payments lower it, so a payment with no earlier debt gives 0 -
    // 400.
    QCOMPARE(f.balances(f.firma), QStringList {"-400,00"});
    if (!otomatikGider) {
        QCOMPARE(f.count(QStringLiteral("tblkasa")), 0);
    } else {
        // The cash row takes its date and type from the payment and puts the supplier's name
        // before the description. The money goes out, so 4000000 stands in Cikan and Giren stays
        // 0.
        QCOMPARE(
                f.value(QStringLiteral("SELECT Tarih || '|' || Tur || '|' || Tip || '|' || Aciklama || '|' || Giren || "
                                       "'|' || Cikan FROM tblkasa")),
                QStringLiteral("2026-12-10|Çıkan|%1|ÖZ KAUÇUK ARALIK ÖDEMESİ|0|4000000").arg(paraTipi));
    }
    f.check();
}

void EntriesTest::pickedChequeIsEndorsedOnlyWithTheUsersYes()
{
    Entries f;
    f.payment.setPaperBooks(&f.books);
    f.choose();
    const qint64 cek = f.addCheque(QStringLiteral("Portföyde"));
    const QString question = QStringLiteral("Seçilen çek ÖZ KAUÇUK adlı tedarikçiye Ciro Edilsin mi ?");
    // Makes one payment from a picked paper. An empty tip keeps the payment type that came with
    // the paper, and MsgAnswer::Ok marks the cases in which no question is expected. The step
    // refers to the parameter paper, which is sound only because the click at the end plays it
    // before pay returns; each later use sets a new step.
    const auto pay = [&](PickedPaper paper, const QString& tip, MsgAnswer answer) {
        f.books.next = paper;
        f.user = [&, tip, answer](Driver& d) {
            d.click(QStringLiteral("spbtn_cekekle"));
            // Picking the paper fills in the description. No amount is typed either, and an empty
            // one would be refused, so the amount must come from the paper too.
            QCOMPARE(d.find<QLineEdit>(QStringLiteral("edt_aciklama"))->text(), paper.aciklama);
            if (!tip.isEmpty()) d.find<QComboBox>(QStringLiteral("cmbox_paratipi"))->setCurrentText(tip);
            if (answer != MsgAnswer::Ok)
                f.fake.messages.expect(question, QStringLiteral("Ciro Onayı"), MsgIcon::Question, answer);
            d.click(QStringLiteral("btn_ekle"));
        };
        Driver(f.book).click(QStringLiteral("spbtn_odemeekle"));
    };
    const PickedPaper cheque {PickedPaper::Kind::Cheque, cek, QStringLiteral("20.01.2027 Vade Tarihli Çek"), tl(750),
                              QStringLiteral("Çek")};
    // Answering No declines only the endorsement: the payment itself is stored, as the count of
    // four below confirms.
    pay(cheque, QString(), MsgAnswer::No);
    QCOMPARE(f.value(QStringLiteral("SELECT Durumu FROM tblcek")), QStringLiteral("Portföyde"));
    pay(cheque, QStringLiteral("Nakit"), MsgAnswer::Ok); // no longer paid by cheque: no question
    pay(PickedPaper {PickedPaper::Kind::Note, 7, QStringLiteral("01.02.2027 Ödeme Tarihli Senet"), tl(300),
                     QStringLiteral("Senet")},
        QStringLiteral("Çek"), MsgAnswer::Ok); // a note is never endorsed
    QCOMPARE(f.value(QStringLiteral("SELECT Durumu FROM tblcek")), QStringLiteral("Portföyde"));
    pay(cheque, QString(), MsgAnswer::Yes);
    // With Yes, the cheque changes state and its description names the supplier it went to.
    QCOMPARE(f.value(QStringLiteral("SELECT Durumu || '|' || Aciklama FROM tblcek")),
             QStringLiteral("Ciro Edildi|ÖZ KAUÇUK adlı tedarikçiye ciro edildi"));
    QCOMPARE(f.count(QStringLiteral("tbltedarikciislem")), 4);
    // The cheque button was used all four times, even for the note, so pickNote was never called.
    QCOMPARE(f.books.opened, (QStringList(4, QStringLiteral("çek Ödeme"))));
    f.check();
}

void EntriesTest::failingCashRowLeavesNoPayment()
{
    Entries f;
    f.payment.setPaperBooks(&f.books);
    f.setAutoExpense(true);
    // Entries are written straight to the table, past the book, so they are in place before
    // choose() makes the book read the supplier.
    f.addEntry(f.firma, QStringLiteral("2026-01-01"), QStringLiteral("09:00:00"), 1000, 0);
    f.choose();
    const qint64 cek = f.addCheque(QStringLiteral("Portföyde"));
    // Makes every INSERT into tblkasa fail with the given text, so the payment fails at its cash
    // row. The payment and the endorsement must then be undone with it.
    test::refuseWrites(*f.db, QStringLiteral("kasa_kapali"), QStringLiteral("INSERT"), QStringLiteral("tblkasa"),
                       QStringLiteral("kasa kapalı"));
    f.books.next = {PickedPaper::Kind::Cheque, cek, QStringLiteral("20.01.2027 Vade Tarihli Çek"), tl(750),
                    QStringLiteral("Çek")};
    f.user = [&](Driver& d) {
        d.click(QStringLiteral("spbtn_cekekle"));
        // The question comes first and the error second: the user has agreed to the endorsement
        // before the write fails.
        f.fake.messages.expect(QStringLiteral("Seçilen çek ÖZ KAUÇUK adlı tedarikçiye Ciro Edilsin mi ?"),
                               QStringLiteral("Ciro Onayı"), MsgIcon::Question, MsgAnswer::Yes);
        f.fake.messages.expect(QStringLiteral("kasa kapalı"), QStringLiteral("Hata"), MsgIcon::Error);
        d.click(QStringLiteral("btn_ekle"));
        QVERIFY(d.find(QStringLiteral("Tfrmtdodemeekle"))->isVisible());
    };
    Driver(f.book).click(QStringLiteral("spbtn_odemeekle"));
    // The one remaining row is the debt entered above.
    QCOMPARE(f.count(QStringLiteral("tbltedarikciislem")), 1);
    QCOMPARE(f.value(QStringLiteral("SELECT Durumu FROM tblcek")), QStringLiteral("Portföyde"));
    // That debt was stored without a running balance, so "1.000,00" shows that the balance has
    // been filled in and that no trace of the 750 payment is left in it.
    QCOMPARE(f.balances(f.firma), QStringList {"1.000,00"});
    QCOMPARE(f.boxText("edt_toplamodeme"), tl(0).format());
    f.check();
}

void EntriesTest::correctingAPaymentMovesItAndWritesNoCashRow()
{
    Entries f;
    f.setAutoExpense(true);
    f.addEntry(f.firma, QStringLiteral("2026-01-05"), QStringLiteral("09:00:00"), 1000, 0);
    f.addEntry(f.firma, QStringLiteral("2026-01-06"), QStringLiteral("09:00:00"), 250, 0);
    const qint64 odeme = f.addEntry(f.firma, QStringLiteral("2026-01-07"), QStringLiteral("09:00:00"), 0, 400);
    f.choose();
    Tfrmtedarikcidefteri& book = f.book;
    QCOMPARE(book.currentKimlik(), odeme); // the newest entry is current
    f.user = [&](Driver& d) {
        // The same window serves both purposes: its button reads "Kaydet" for a correction and
        // "Ekle" for a new payment.
        QCOMPARE(d.find<QPushButton>(QStringLiteral("btn_ekle"))->text(), QStringLiteral("Kaydet"));
        QCOMPARE(d.find<QLineEdit>(QStringLiteral("mnyedt_odeme"))->text(), QStringLiteral("400,00"));
        d.find<QDateEdit>(QStringLiteral("dtp_tarih"))->setDate(QDate(2026, 1, 1));
        // A zero amount counts as missing. The refusal keeps the window and the correction open,
        // so the second try in the same step can still succeed.
        Entries::amount(d, "mnyedt_odeme", QStringLiteral("0"));
        f.fake.messages.expect(emptyPayment, emptyTitle, MsgIcon::Error);
        d.click(QStringLiteral("btn_ekle"));
        Entries::amount(d, "mnyedt_odeme", QStringLiteral("100"));
        d.click(QStringLiteral("btn_ekle"));
    };
    book.correctEntry();
    // The payment moves from last to first and shrinks to 100, so every balance has to be worked
    // out again: -100, then -100 + 1000 = 900, then 900 + 250 = 1.150.
    QCOMPARE(f.balances(f.firma), (QStringList {"-100,00", "900,00", "1.150,00"}));
    QCOMPARE(book.ledger().entries().front().kimlik, odeme);
    // Automatic expenses are on, yet correcting a payment must not add a cash row.
    QCOMPARE(f.count(QStringLiteral("tblkasa")), 0);
    QCOMPARE(book.ledger().durum(), SupplierLedger::okState());

    // Leaving a change with "Vazgeç" drops it: the next "Ödeme Ekle" adds.
    QCOMPARE(book.currentKimlik(), book.ledger().entries().back().kimlik);
    f.user = [](Driver& d) { d.click(QStringLiteral("btn_vazgec")); };
    book.correctEntry();
    // Zero means that no entry is being corrected. If the key remained, the next save could
    // overwrite that entry instead of adding one.
    QCOMPARE(book.ledger().editingEntry(), qint64(0));
    f.user = [&](Driver& d) {
        QCOMPARE(d.find<QPushButton>(QStringLiteral("btn_ekle"))->text(), QStringLiteral("Ekle"));
        d.type(QStringLiteral("edt_aciklama"), QStringLiteral("ek"));
        Entries::amount(d, "mnyedt_odeme", QStringLiteral("5"));
        d.click(QStringLiteral("btn_ekle"));
    };
    Driver(book).click(QStringLiteral("spbtn_odemeekle"));
    // Three entered rows plus the new payment make four; a leftover correction would have kept the
    // count at three. Being new, this payment also writes the first cash row.
    QCOMPARE(f.count(QStringLiteral("tbltedarikciislem")), 4);
    QCOMPARE(f.count(QStringLiteral("tblkasa")), 1);
    f.check();
}

void EntriesTest::correctingAnEntryDeletedMeanwhileWritesNothing()
{
    Entries f;
    f.setAutoExpense(true);
    f.addEntry(f.firma, QStringLiteral("2026-01-05"), QStringLiteral("09:00:00"), 1000, 0);
    const qint64 odeme = f.addEntry(f.firma, QStringLiteral("2026-01-07"), QStringLiteral("09:00:00"), 0, 400);
    f.choose();
    QCOMPARE(f.book.currentKimlik(), odeme);
    // Both variables are filled inside the step but checked after it, because the runner closes
    // the window as soon as the step ends.
    QStringList before;
    bool stayedOpen = false;
    f.user = [&](Driver& d) {
        // Another connection deletes the entry after the window has read it.
        f.folder.open()->exec(QStringLiteral("DELETE FROM tbltedarikciislem WHERE Kimlik = :k"),
                              {{QStringLiteral("k"), odeme}});
        // Taken after the deletion and before the save, so any difference found later comes from
        // the save alone. Both tables are included, since a wrongly added payment would also write
        // a cash row.
        before = tableRows(*f.db, QStringLiteral("tbltedarikciislem")) + tableRows(*f.db, QStringLiteral("tblkasa"));
        Entries::amount(d, "mnyedt_odeme", QStringLiteral("100"));
        f.fake.messages.expect(QStringLiteral("Düzeltilecek kayıt bulunamadı; silinmiş olabilir."),
                               QStringLiteral("Hata"), MsgIcon::Error);
        d.click(QStringLiteral("btn_ekle"));
        stayedOpen = d.find<QWidget>(QStringLiteral("Tfrmtdodemeekle"))->isVisible();
    };
    f.book.correctEntry();
    // This also shows that the step really ran, as the list would otherwise still be empty.
    QCOMPARE(before.size(), 1); // the debt alone
    QCOMPARE(tableRows(*f.db, QStringLiteral("tbltedarikciislem")) + tableRows(*f.db, QStringLiteral("tblkasa")),
             before);
    QVERIFY(stayedOpen);
    f.check();
}

// Supplies main() with a QApplication, which the windows need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(EntriesTest)
#include "tst_entries.moc"
