/*
 * Checks a collection and stores it as a new account row or over the row being edited, then lets
 * the account book follow up. add and correct run the same checks first, then write inside the
 * book's writeTogether, itself wrapped in guarded, whose result tells whether the write succeeded.
 * Only after a success does add play its sound and return the key, or correct finish the editing.
 */
#include "customers/collection/CollectionEntry.h"

#include "base/db/Database.h"
#include "base/format/RunFormats.h"
#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/settings/AppSettings.h"
#include "cash/book/CashMovements.h"

namespace kv {

namespace {

const QString errorTitle = QStringLiteral("Hata");

// Reads *in.amount without a test, so acceptable must have passed first. The suffix is added after
// the trim and is not counted by overLimit.
CollectionRowValues rowValues(const CollectionInput& in)
{
    return {in.aciklama.trimmed() + collectionSuffix(), *in.amount, in.tarih, in.saat};
}

} // namespace

// Ends for every text, since an empty one is never over the limit. Leading spaces are kept: two
// spaces and 40 letters lose one letter and come back as 41 characters, 39 of them counted.
QString CollectionEntry::cutToLimit(QString text)
{
    while (overLimit(text)) text.chop(1);
    return text;
}

void CollectionEntry::tellOverLimit() const
{
    app_.platform().messages.error(
            QStringLiteral("Bir Satırlık İşlem Kaydı için Ayrılan Yeri Doldurdunuz. Başka Bir İşlem için F10+Ekle "
                           "Butonunu Kullanarak Yeni Kayıt Girebilirsiniz"),
            QStringLiteral("Uyarı"));
}

QString CollectionEntry::cashText(const AccountCustomer& customer, const QString& aciklama)
{
    return customer.adi + QLatin1Char(' ') + customer.soyadi + QLatin1Char(' ') + aciklama;
}

bool CollectionEntry::acceptable(const CollectionInput& in, const QString& emptyMessage) const
{
    MessageService& messages = app_.platform().messages;
    // A missing amount does not count as empty here; it falls to the next check, which can say
    // whether it was too large or not a number.
    if (in.aciklama.trimmed().isEmpty() || (in.amount && in.amount->isZero())) {
        messages.error(emptyMessage, errorTitle);
        return false;
    }
    if (!in.amount) {
        messages.error(in.tooLarge.value_or(QStringLiteral("Tahsilat miktarı bir sayı değil. Örnek: 1.234,56")),
                       errorTitle);
        return false;
    }
    return true;
}

qint64 CollectionEntry::add(const CollectionInput& in, CollectionKey key)
{
    MessageService& messages = app_.platform().messages;
    if (!book_.hasCustomer()) {
        messages.error(QStringLiteral("Önce Bir Müşteri Seçmeniz Gerekmektedir  !"), errorTitle);
        return 0;
    }
    if (!acceptable(in, QStringLiteral("Açıklama veya Tahsilat Kısmı Boş Geçilemez  !"))) return 0;

    // May already hold a key when a later step in the lambda fails, so the result of guarded, not
    // this value, decides what is returned.
    qint64 sirano = 0;
    // The account row, its cash-book row and its running balance are stored together or
    // not at all.
    const bool stored = guarded(messages, [&] {
        book_.writeTogether([&] {
            db::Database& db = app_.db();
            sirano = AccountStore(db).insertCollection(book_.customerKey(), rowValues(in));
            if (key == CollectionKey::F5Kaydet && AppSettings(db).cash().otomatikGelir) {
                const QString tip = in.paraTipi.isEmpty() ? CashMovement::cash() : in.paraTipi;
                CashMovements(db).append(CashMovement::income(
                        in.tarih, in.saat, cashText(*book_.customer(), in.aciklama.trimmed()), *in.amount, tip));
            }
            book_.rowWritten(AccountBook::Change::CollectionAdded, sirano);
        });
    });
    if (!stored) return 0;
    app_.platform().sound.play(app_.programFile(QStringLiteral("ses_kasa.wav")));
    return sirano;
}

bool CollectionEntry::correct(const CollectionInput& in)
{
    if (!acceptable(in, QStringLiteral("Yapılan İş veya Borç Kısmı Boş Geçilemez  !"))) return false;
    MessageService& messages = app_.platform().messages;
    const qint64 sirano = book_.editingRow();
    // The corrected row and the balances walked again are stored together or not at all; a
    // failure keeps the correction open for another try.
    const bool stored = guarded(messages, [&] {
        book_.writeTogether([&] {
            // updateCollection reports a vanished row by returning false. The throw turns that
            // into a failure, so rowWritten is skipped and the editing is not finished.
            if (!AccountStore(app_.db()).updateCollection(sirano, rowValues(in)))
                throw db::DbError(QStringLiteral("Düzeltilecek tahsilat kaydı bulunamadı; silinmiş olabilir."));
            book_.rowWritten(AccountBook::Change::CollectionCorrected, sirano);
        });
    });
    if (!stored) return false;
    book_.finishCorrection();
    return true;
}

// Call it after add when the balance has to include the new collection, as the totals are taken at
// the moment of the call. A missing amount is formatted as zero.
ReceiptDetails CollectionEntry::receipt(const CollectionInput& in) const
{
    return {in.aciklama.trimmed(), formatDate(in.tarih), formatTime(in.saat), in.amount.value_or(Money()).format(),
            book_.totals().bakiye().format()};
}

} // namespace kv
