/*
 * Builds the cheque and note books on first use, keeps them until this object is destroyed and
 * connects them to the windows they work with. Both books share one report object. The cash book
 * and the finders are reached through functions given to the constructor, called at the moment of
 * use. A finder answers with a key; a handover object reads the record behind it and fills the
 * note entry window. A pick runs a book under the caller's mode, then clears that mode.
 */
#include "program/PaperWindows.h"

#include "suppliers/SupplierPick.h"
#include "suppliers/records/SupplierRecord.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "cash/windows/Tfrmkasa.h"
#include "cheques/papers/Cheque.h"
#include "cheques/report/PaperReports.h"
#include "cheques/windows/Tfrmcekdefteri.h"
#include "cheques/windows/Tfrmsenetdefteri.h"
#include "cheques/windows/Tfrmsenetekle.h"
#include "customers/CustomerPick.h"
#include "customers/records/CustomerRecord.h"
#include "customers/windows/Tfrmmusteribul.h"

namespace kv {

// The customer finder's mode "senet": the chosen customer becomes the received note's debtor.
class PaperWindows::DebtorHandover : public CustomerPickTarget {
public:
    DebtorHandover(AppContext& app, Tfrmsenetekle& entry) : app_(app), entry_(entry) { }
    void customerPicked(qint64 sirano) override
    {
        std::optional<CustomerRecord> customer;
        // A failed read and a key without a record both end here, leaving the entry window
        // untouched.
        if (!guarded(app_.platform().messages, [&] { customer = CustomerStore(app_.db()).read(sirano); }) || !customer)
            return;
        // The outer trim drops the joining space when one part is blank: "Ali" with an empty
        // surname first gives "Ali " and then "Ali".
        const QString name = (customer->adi.trimmed() + QLatin1Char(' ') + customer->soyadi.trimmed()).trimmed();
        entry_.fillDebtor({name, customer->adres, customer->cep});
    }

private:
    AppContext& app_;
    Tfrmsenetekle& entry_;
};

// Mode "senet" of the supplier finder: the chosen supplier is the issued note's creditor.
class PaperWindows::CreditorHandover : public SupplierPickTarget {
public:
    CreditorHandover(AppContext& app, Tfrmsenetekle& entry) : app_(app), entry_(entry) { }
    void supplierPicked(qint64 kimlik) override
    {
        std::optional<SupplierRecord> supplier;
        if (!guarded(app_.platform().messages, [&] { supplier = SupplierStore(app_.db()).read(kimlik); }) || !supplier)
            return;
        entry_.fillCreditor(supplier->adi.trimmed());
    }

private:
    AppContext& app_;
    Tfrmsenetekle& entry_;
};

// cashBook and finder are called without a test, so both must hold a function; pickSupplier may be
// empty, in which case noteBook() sets no creditor finder.
PaperWindows::PaperWindows(AppContext& app, std::function<Tfrmkasa&()> cashBook,
                           std::function<Tfrmmusteribul&()> finder,
                           std::function<void(SupplierPickTarget&)> pickSupplier)
        : app_(app), cashBook_(std::move(cashBook)), finder_(std::move(finder)), pickSupplier_(std::move(pickSupplier))
{ }

// The program's window registry destroys the books before the customer windows.
PaperWindows::~PaperWindows() = default;

PaperReports& PaperWindows::reports()
{
    if (!reports_) reports_ = std::make_unique<PaperReports>(app_);
    return *reports_;
}

Tfrmcekdefteri& PaperWindows::chequeBook()
{
    if (!chequeBook_) {
        chequeBook_ = std::make_unique<Tfrmcekdefteri>(app_, reports());
        // The cash book is fetched when a cheque is used, not while the cheque book is being
        // built.
        chequeBook_->setChequeUse(
                [this](const Cheque& c) { cashBook_().useCheque(c.hesapSahibi, c.kesideTarihi, c.tutar); });
    }
    return *chequeBook_;
}

Tfrmsenetdefteri& PaperWindows::noteBook()
{
    if (!noteBook_) {
        noteBook_ = std::make_unique<Tfrmsenetdefteri>(app_, reports());
        Tfrmsenetekle& entry = noteBook_->entryWindow();
        // Both handovers refer to the entry window obtained from the note book. Members are
        // destroyed in reverse order of declaration, so the handovers go before noteBook_.
        debtor_ = std::make_unique<DebtorHandover>(app_, entry);
        entry.setDebtorFinder([this] {
            Tfrmmusteribul& finder = finder_();
            finder.setTarget(QStringLiteral("senet"), debtor_.get());
            finder.setDisplay(QStringLiteral("senet"));
            app_.platform().modal.exec(finder);
        });
        creditor_ = std::make_unique<CreditorHandover>(app_, entry);
        if (pickSupplier_) entry.setCreditorFinder([this] { pickSupplier_(*creditor_); });
    }
    return *noteBook_;
}

void PaperWindows::openChequeBook()
{
    chequeBook().setGelen(QString());
    app_.platform().modal.exec(chequeBook());
}

void PaperWindows::openNoteBook()
{
    noteBook().setGelen(QString());
    app_.platform().modal.exec(noteBook());
}

void PaperWindows::pickCheque(const QString& gelen, PaperPickTarget& target)
{
    Tfrmcekdefteri& book = chequeBook();
    book.setGelen(gelen, &target);
    // Only the exact text "Ödeme" selects given cheques; any other value, an empty one included,
    // selects received ones.
    book.setKindFilter(gelen == QStringLiteral("Ödeme") ? QStringLiteral("Verilen Çekler")
                                                        : QStringLiteral("Alınan Çekler"));
    app_.platform().modal.exec(book);
    // The pick is over once exec returns; the shared book goes back to no mode, the state
    // openChequeBook() also sets.
    book.setGelen(QString());
}

// Takes the same steps as pickCheque(), on the note book.
void PaperWindows::pickNote(const QString& gelen, PaperPickTarget& target)
{
    Tfrmsenetdefteri& book = noteBook();
    book.setGelen(gelen, &target);
    book.setKindFilter(gelen == QStringLiteral("Ödeme") ? QStringLiteral("Verilen Senetler")
                                                        : QStringLiteral("Alınan Senetler"));
    app_.platform().modal.exec(book);
    book.setGelen(QString());
}

} // namespace kv
