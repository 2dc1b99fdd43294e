/*
 * Checks a debt or payment meant for the ledger's supplier, turns it into a ledger row and stores
 * it, answering with the row's key or 0. Both saves take the same path: acceptable refuses bad
 * input with a message, entryOf fills the shared part of the row, and the ledger's write runs the
 * insert or update inside guarded. The key the ledger holds for editing, 0 for a new entry,
 * chooses between the two. The correction is closed only after a key has come back, so a failed
 * write leaves it open.
 */
#include "suppliers/entry/LedgerEntries.h"

#include "base/db/Database.h"
#include "base/format/RunFormats.h"
#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/settings/AppSettings.h"
#include "cash/book/CashMovements.h"

namespace kv {

namespace {

const QString emptyTitle = QStringLiteral("Lütfen Boş Bırakmayınız");
// savePayment offers the endorsement only when paraTipi equals this text exactly.
const QString cheque = QStringLiteral("Çek");

// Fills what debts and payments share. The caller sets its own amount afterwards, and the other
// amount keeps the default of SupplierEntry. A description of 130 characters is stored as its
// first 100.
SupplierEntry entryOf(qint64 supplier, const QDate& tarih, const QTime& saat, const QString& aciklama)
{
    SupplierEntry e;
    e.tedarikciKimlik = supplier;
    e.tarih = dbDate(tarih);
    e.saat = formatTime(saat);
    e.aciklama = aciklama.left(LedgerEntries::aciklamaLimit);
    return e;
}

} // namespace

// The cut is made at the end, so a long name is kept and the description loses its tail.
QString LedgerEntries::cashText(const QString& supplier, const QString& aciklama)
{
    // The cash row has room for less than a long name and description together.
    return (supplier + QLatin1Char(' ') + aciklama).left(CashMovements::descriptionLimit);
}

QString LedgerEntries::endorsementText(const QString& supplier)
{
    return supplier + QStringLiteral(" adlı tedarikçiye ciro edildi");
}

bool LedgerEntries::acceptable(const QString& aciklama, const std::optional<Money>& amount,
                               const std::optional<QString>& tooLarge, const QString& chooseMessage,
                               const QString& emptyMessage) const
{
    MessageService& messages = app_.platform().messages;
    if (!ledger_.hasSupplier()) {
        messages.info(chooseMessage, QStringLiteral("Tedarikçi Seç"));
        return false;
    }
    // Zero counts as left empty. An amount without a value passes this test and is caught by the
    // next one.
    if (aciklama.isEmpty() || (amount && amount->isZero())) {
        messages.error(emptyMessage, emptyTitle);
        return false;
    }
    // Text that is no number and amounts below zero end here together; tooLarge, when set,
    // replaces the hint about the number format. Past this test the amount exists and is above
    // zero, which both saves rely on when they read *in.amount.
    if (!amount || *amount < Money()) {
        messages.error(tooLarge.value_or(QStringLiteral("Miktar bir sayı değil. Örnek: 1.234,56")), emptyTitle);
        return false;
    }
    return true;
}

qint64 LedgerEntries::saveDebt(const DebtInput& in)
{
    if (!acceptable(in.aciklama, in.amount, in.tooLarge,
                    QStringLiteral("Borç ekleyebilmek için Tedarikçi Bul butonuna tıklayarak bir tedarikçi seçiniz."),
                    QStringLiteral("Açıklama veya Borç Miktarı Kısmı Boş Geçilemez  !")))
        return 0;
    SupplierEntry e = entryOf(ledger_.supplierKey(), in.tarih, in.saat, in.aciklama);
    e.faturaNo = in.faturaNo.left(faturaNoLimit);
    e.borc = *in.amount;
    e.odemeSozuTarihi = in.vadeTarihi.isValid() ? dbDate(in.vadeTarihi) : QString();
    const qint64 editing = ledger_.editingEntry();
    qint64 kimlik = 0;
    guarded(app_.platform().messages, [&] {
        db::Database& db = app_.db();
        LedgerStore store(db);
        // When the write throws, this assignment does not happen and kimlik keeps its 0, which the
        // caller reads as nothing stored.
        kimlik = ledger_.write(
                [&] {
                    if (editing == 0) return store.insert(e);
                    e.kimlik = editing;
                    store.update(e);
                    return editing;
                },
                editing == 0);
    });
    if (kimlik != 0) ledger_.finishCorrection();
    return kimlik;
}

// The endorsement question comes up only for a new payment of the cheque type with a cheque
// picked. A "no" still saves the payment and leaves the cheque's row as it was.
qint64 LedgerEntries::savePayment(const PaymentInput& in)
{
    if (!acceptable(in.aciklama, in.amount, in.tooLarge,
                    QStringLiteral("Ödeme ekleyebilmek için Tedarikçi Bul butonuna tıklayarak bir tedarikçi seçiniz."),
                    QStringLiteral("Açıklama veya Ödeme Miktarı Kısmı Boş Geçilemez  !")))
        return 0;
    MessageService& messages = app_.platform().messages;
    const QString name = ledger_.supplier()->adi;
    SupplierEntry e = entryOf(ledger_.supplierKey(), in.tarih, in.saat, in.aciklama);
    e.odeme = *in.amount;
    const qint64 editing = ledger_.editingEntry();
    // Asked before anything is written, so that the payment, its cash row and the
    // endorsement are stored together or not at all.
    const bool endorse = editing == 0 && in.paraTipi == cheque && in.cekKimlik != 0 &&
                         messages.confirm(QStringLiteral("Seçilen çek ") + name +
                                                  QStringLiteral(" adlı tedarikçiye Ciro Edilsin mi ?"),
                                          QStringLiteral("Ciro Onayı"));
    qint64 kimlik = 0;
    guarded(messages, [&] {
        db::Database& db = app_.db();
        LedgerStore store(db);
        kimlik = ledger_.write(
                [&] {
                    // An edit writes the entry alone and returns here, so saving a payment again
                    // adds no second cash row and does not touch a cheque.
                    if (editing != 0) {
                        e.kimlik = editing;
                        store.update(e);
                        return editing;
                    }
                    const qint64 added = store.insert(e);
                    if (AppSettings(db).cash().otomatikGider)
                        CashMovements(db).append(CashMovement::expense(in.tarih, in.saat, cashText(name, e.aciklama),
                                                                       e.odeme, in.paraTipi));
                    // No row changed means the cheque is gone. The throw leaves the write before
                    // it can finish, so the payment and cash row above are given up too.
                    if (endorse &&
                        db.exec(QStringLiteral("UPDATE tblcek SET Durumu=:prm_durumu, Aciklama=:prm_aciklama "
                                               "WHERE Kimlik=:prm_kimlik"),
                                {{QStringLiteral("prm_durumu"), QStringLiteral("Ciro Edildi")},
                                 {QStringLiteral("prm_aciklama"), endorsementText(name)},
                                 {QStringLiteral("prm_kimlik"), in.cekKimlik}}) == 0)
                        throw db::DbError(
                                QStringLiteral("Seçilen çek bulunamadı; silinmiş olabilir. Ödeme kaydedilmedi."));
                    return added;
                },
                editing == 0);
    });
    if (kimlik != 0) ledger_.finishCorrection();
    return kimlik;
}

} // namespace kv
