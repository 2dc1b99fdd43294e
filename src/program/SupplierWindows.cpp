/*
 * Creates each supplier window on first request and keeps it for later openings. The account book
 * is the centre: it gets callbacks that open the finder, the entry windows and the statement, and
 * those entry windows and the statement work on its ledger. One finder serves several purposes, so
 * whoever opens it sets the display mode first, and a target registered under the same mode
 * receives the choice.
 */
#include "program/SupplierWindows.h"

#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "suppliers/SupplierPick.h"
#include "suppliers/report/SupplierReports.h"
#include "suppliers/windows/SupplierReportWindows.h"
#include "suppliers/windows/Tfrmtdborcekle.h"
#include "suppliers/windows/Tfrmtdodemeekle.h"
#include "suppliers/windows/Tfrmtedarikcibul.h"
#include "suppliers/windows/Tfrmtedarikcidefteri.h"
#include "suppliers/windows/Tfrmtedarikciekle.h"
#include "suppliers/windows/Tfrmtedarikciguncelle.h"

namespace kv {

namespace {
const QString defterMode = QStringLiteral("defter");
const QString senetMode = QStringLiteral("senet");
} // namespace

SupplierWindows::SupplierWindows(AppContext& app) : app_(app) { }

SupplierWindows::~SupplierWindows() = default;

SupplierReports& SupplierWindows::reports()
{
    if (!reports_) reports_ = std::make_unique<SupplierReports>(app_);
    return *reports_;
}

Tfrmtedarikcibul& SupplierWindows::finder()
{
    if (!finder_) finder_ = std::make_unique<Tfrmtedarikcibul>(app_);
    return *finder_;
}

Tfrmtedarikcidefteri& SupplierWindows::accountBook()
{
    if (!accountBook_) {
        accountBook_ = std::make_unique<Tfrmtedarikcidefteri>(app_);
        // The book stays registered for "defter" from here on, so opening the finder in that mode
        // needs only setDisplay().
        finder().setTarget(defterMode, accountBook_.get());
        SupplierBookWindows windows;
        windows.finder = [this] {
            finder().setDisplay(defterMode);
            app_.platform().modal.exec(finder());
        };
        // accountBook_ is already set when these callbacks can run, so debtWindow() asking for
        // accountBook() gets this book instead of building a second one.
        windows.debtEntry = [this] { debtWindow().openNew(); };
        windows.paymentEntry = [this] { paymentWindow().openNew(); };
        windows.debtCorrection = [this](const SupplierEntry& entry) { debtWindow().openCorrection(entry); };
        windows.paymentCorrection = [this](const SupplierEntry& entry) { paymentWindow().openCorrection(entry); };
        windows.statement = [this] { statementWindow().openModal(); };
        accountBook_->setWindows(std::move(windows));
    }
    return *accountBook_;
}

Tfrmtedarikciekle& SupplierWindows::addWindow()
{
    if (!add_) add_ = std::make_unique<Tfrmtedarikciekle>(app_);
    return *add_;
}

Tfrmtedarikciguncelle& SupplierWindows::changeWindow()
{
    if (!change_) change_ = std::make_unique<Tfrmtedarikciguncelle>(app_, finder());
    return *change_;
}

Tfrmtdborcekle& SupplierWindows::debtWindow()
{
    // The first accountBook() call builds the book if needed and the second returns the same one,
    // so ledger and book match whichever argument is evaluated first.
    if (!debt_) debt_ = std::make_unique<Tfrmtdborcekle>(app_, accountBook().ledger(), &accountBook());
    return *debt_;
}

Tfrmtdodemeekle& SupplierWindows::paymentWindow()
{
    if (!payment_) {
        payment_ = std::make_unique<Tfrmtdodemeekle>(app_, accountBook().ledger(), &accountBook());
        payment_->setPaperBooks(paperBooks_);
    }
    return *payment_;
}

Tfrmtdtariharasi& SupplierWindows::statementWindow()
{
    if (!statement_)
        statement_ = std::make_unique<Tfrmtdtariharasi>(app_, accountBook().ledger(), reports(), &accountBook());
    return *statement_;
}

Tfrmtddetaysecim& SupplierWindows::creditorWindow()
{
    // Unlike the statement window, this one takes no ledger or book, so asking for it does not
    // create the account book.
    if (!creditors_) creditors_ = std::make_unique<Tfrmtddetaysecim>(app_, reports());
    return *creditors_;
}

Tfrmgelenodemeler& SupplierWindows::duesWindow()
{
    if (!dues_) dues_ = std::make_unique<Tfrmgelenodemeler>(app_, reports());
    return *dues_;
}

// May be called before or after the payment window exists: paymentWindow() hands over the stored
// pointer when it builds the window, and an existing window gets the new one at once. The books
// are not owned here.
void SupplierWindows::setPaperBooks(PaperBooks* books)
{
    paperBooks_ = books;
    if (payment_) payment_->setPaperBooks(books);
}

void SupplierWindows::pickForNote(SupplierPickTarget& target)
{
    finder().setTarget(senetMode, &target);
    finder().setDisplay(senetMode);
    app_.platform().modal.exec(finder());
    // The receiver belongs to the caller and may not outlive this call, so the finder must not
    // keep it.
    finder().setTarget(senetMode, nullptr);
}

void SupplierWindows::openAdd()
{
    app_.platform().modal.exec(addWindow());
}

void SupplierWindows::openChange()
{
    app_.platform().modal.exec(changeWindow());
}

void SupplierWindows::openAccountBook()
{
    // accountBook() comes first because building the book also registers it as the finder's
    // "defter" target.
    accountBook().show();
    accountBook().raise();
    finder().setDisplay(defterMode);
    app_.platform().modal.exec(finder());
}

void SupplierWindows::openCreditors()
{
    creditorWindow().openModal();
}

void SupplierWindows::openDues()
{
    duesWindow().openModal();
}

void SupplierWindows::printSupplierList()
{
    reports().showSupplierList();
}

} // namespace kv
