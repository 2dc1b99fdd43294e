/*
 * Builds the customer windows on demand and ties them to the account book and the finder, which
 * most of them share. The finder passes a picked customer to a target registered under a name;
 * accountBook() registers the book itself and the handover for new customers. The book in turn
 * opens its entry, correction and statement windows through callbacks, which build them at first
 * use. Those windows are made on the account book, so asking for one of them builds the book
 * first.
 */
#include "program/CustomerWindows.h"

#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "customers/CustomerPick.h"
#include "customers/report/CustomerLists.h"
#include "customers/windows/Tfrmborcekle.h"
#include "customers/windows/Tfrmdefter.h"
#include "customers/windows/Tfrmdetaysecim.h"
#include "customers/windows/Tfrmduzelt.h"
#include "customers/windows/Tfrmekstre_ayarla.h"
#include "customers/windows/Tfrmislemdetay.h"
#include "customers/windows/Tfrmmusteribul.h"
#include "customers/windows/Tfrmmusteriekle.h"
#include "customers/windows/Tfrmtahsilat.h"

namespace kv {

// Mode "Ekle": the new customer goes into the account book, which then opens modally.
class CustomerWindows::NewAccountHandover : public CustomerPickTarget {
public:
    NewAccountHandover(AppContext& app, Tfrmdefter& book) : app_(app), book_(book) { }
    void customerPicked(qint64 sirano) override
    {
        // The customer goes in before the book opens, since the modal call returns only when the
        // book is closed.
        book_.customerPicked(sirano);
        book_.execKeepingCustomer();
    }

private:
    AppContext& app_;
    Tfrmdefter& book_;
};

CustomerWindows::CustomerWindows(AppContext& app) : app_(app) { }

// Defined here, where the window types and the private NewAccountHandover are complete, as
// unique_ptr needs them to be for deletion.
CustomerWindows::~CustomerWindows() = default;

Tfrmmusteribul& CustomerWindows::finder()
{
    if (!finder_) finder_ = std::make_unique<Tfrmmusteribul>(app_);
    return *finder_;
}

// accountBook_ is set before the wiring starts, so a callback that leads back here through
// collectionWindow() or its like finds the finished book and does not wire it twice.
Tfrmdefter& CustomerWindows::accountBook()
{
    if (!accountBook_) {
        accountBook_ = std::make_unique<Tfrmdefter>(app_);
        Tfrmdefter& book = *accountBook_;
        newAccount_ = std::make_unique<NewAccountHandover>(app_, book);
        // The finder gets plain pointers; accountBook_ and newAccount_ keep the ownership.
        finder().setTarget(QStringLiteral("defter"), &book);
        finder().setTarget(QStringLiteral("Ekle"), newAccount_.get());
        AccountBookWindows windows;
        windows.finder = [this] {
            finder().setDisplay(QStringLiteral("defter"));
            app_.platform().modal.exec(finder());
        };
        windows.collectionEntry = [this] { collectionWindow().openNew(); };
        windows.collectionCorrection = [this](const AccountRow& row) { collectionWindow().openCorrection(row); };
        windows.lineItems = [this](const AccountRow& row) { lineItemsWindow().open(row); };
        windows.debtEntry = [this] { debtWindow().openNew(); };
        windows.debtCorrection = [this](const AccountRow& row) { debtWindow().openCorrection(row); };
        windows.statement = [this] { app_.platform().modal.exec(statementWindow()); };
        book.setWindows(std::move(windows));
        // The finder's list is closed together with the book.
        book.setOnClosed([this] { finder().closeList(); });
    }
    return *accountBook_;
}

Tfrmmusteriekle& CustomerWindows::addWindow()
{
    if (!add_) {
        // The result is dropped on purpose: the call registers the "Ekle" target with the finder
        // that the add window is given next. Without it, adding a customer before the book was
        // ever opened would find no such target.
        accountBook(); // "Hesabını Aç" hands over to it
        add_ = std::make_unique<Tfrmmusteriekle>(app_, finder());
    }
    return *add_;
}

Tfrmduzelt& CustomerWindows::correctionWindow()
{
    if (!correction_) correction_ = std::make_unique<Tfrmduzelt>(app_, finder());
    return *correction_;
}

Tfrmtahsilat& CustomerWindows::collectionWindow()
{
    if (!collection_) {
        collection_ = std::make_unique<Tfrmtahsilat>(app_, accountBook().book(), &accountBook());
        collection_->setPaperBooks(paperBooks_);
    }
    return *collection_;
}

// Works in either order: the pointer is stored for a collection window still to be built and
// passed on at once to one that exists. The paper books are not owned and must outlive their use
// here.
void CustomerWindows::setPaperBooks(PaperBooks* books)
{
    paperBooks_ = books;
    if (collection_) collection_->setPaperBooks(books);
}

Tfrmislemdetay& CustomerWindows::lineItemsWindow()
{
    if (!lineItems_) lineItems_ = std::make_unique<Tfrmislemdetay>(app_, accountBook());
    return *lineItems_;
}

// Takes both the book's data and the account book window, as the collection and statement windows
// do, so one shared account stands behind them.
Tfrmborcekle& CustomerWindows::debtWindow()
{
    if (!debt_) debt_ = std::make_unique<Tfrmborcekle>(app_, accountBook().book(), &accountBook());
    return *debt_;
}

Tfrmekstre_ayarla& CustomerWindows::statementWindow()
{
    if (!statement_) statement_ = std::make_unique<Tfrmekstre_ayarla>(app_, accountBook().book(), &accountBook());
    return *statement_;
}

Tfrmdetaysecim& CustomerWindows::debtorListWindow()
{
    if (!debtorList_) debtorList_ = std::make_unique<Tfrmdetaysecim>(app_);
    return *debtorList_;
}

void CustomerWindows::openDebtorList()
{
    app_.platform().modal.exec(debtorListWindow());
}

// The same object is returned each time, so a caller may keep the reference for as long as this
// CustomerWindows lives.
CustomerLists& CustomerWindows::lists()
{
    if (!lists_) lists_ = std::make_unique<CustomerLists>(app_);
    return *lists_;
}

void CustomerWindows::openAdd()
{
    app_.platform().modal.exec(addWindow());
}

void CustomerWindows::openCorrection()
{
    app_.platform().modal.exec(correctionWindow());
}

void CustomerWindows::printCustomerList()
{
    lists().printCustomerList();
}

void CustomerWindows::openAccountBook()
{
    // The book is shown without blocking, and the finder then runs modally. Calling accountBook()
    // first also makes sure that the "defter" target is registered before a customer can be
    // picked. The finder is shared, so its display is set again at each opening.
    accountBook().show();
    finder().setDisplay(QStringLiteral("defter"));
    app_.platform().modal.exec(finder());
}

} // namespace kv
