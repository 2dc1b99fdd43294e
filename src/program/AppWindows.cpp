/*
 * Builds the program's windows on demand and connects them. Each accessor creates its window or
 * group of windows at the first call, does the wiring it needs and afterwards returns the same
 * object. The main window's buttons hold lambdas that go through these accessors, so a press
 * builds what it needs and opens it, often through the platform's modal runner. Showing the main
 * window also starts filling the customer and work order indexes behind it. Settings and
 * conversion share restartProgram, which launches a new run and closes this one.
 */
#include "program/AppWindows.h"

#include "base/db/Query.h"
#include "base/install/AppContext.h"
#include "base/install/InstallSettings.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "cash/windows/Tfrmkasa.h"
#include "cheques/papers/PaperFilter.h"
#include "cheques/report/PaperListReport.h"
#include "cheques/report/PaperReports.h"
#include "core/mainwindow/HelperPrograms.h"
#include "core/mainwindow/MainAction.h"
#include "core/report/PreviewWindow.h"
#include "core/startup/DataFileOpen.h"
#include "core/windows/Tfrmayarlar.h"
#include "core/windows/Tfrmfirmabilgileri.h"
#include "core/windows/Tfrmhakkinda.h"
#include "core/windows/Tfrmilk.h"
#include "core/windows/Tfrmlogin.h"
#include "core/windows/Tfrmmain.h"
#include "customers/finder/CustomerIndex.h"
#include "customers/report/CustomerLists.h"
#include "customers/windows/Tfrmmusteribul.h"
#include "import/windows/Tfrmaktarim.h"
#include "program/CustomerWindows.h"
#include "program/PaperWindows.h"
#include "program/SupplierWindows.h"
#include "program/WorkOrderWindows.h"
#include "reports/report/ReminderRows.h"
#include "reports/windows/BalanceReportWindows.h"
#include "reports/windows/StartupReminders.h"
#include "reports/windows/TransactionReportWindows.h"
#include "stock/windows/ProductWindows.h"
#include "suppliers/report/SupplierReports.h"
#include "update/windows/UpdateWindows.h"
#include "workorders/orders/WorkOrderIndex.h"

namespace kv {

AppWindows::AppWindows(AppContext& app) : app_(app) { }

// Defined here because the header only forward-declares the window types, and unique_ptr needs
// them complete to delete them. The members go in reverse order of declaration, so a window that
// holds a reference to another must be declared after it.
AppWindows::~AppWindows() = default;

Tfrmmain& AppWindows::main()
{
    if (!main_) {
        main_ = std::make_unique<Tfrmmain>(app_);
        wireMain(*main_);
    }
    return *main_;
}

// The lambdas capture this and call the accessors when a button is pressed. Wiring the main window
// therefore builds none of the other windows, and a window's constructor first runs when it is
// needed.
void AppWindows::wireMain(Tfrmmain& window)
{
    window.setAction(MainAction::Help, [this] { showHelp(); });
    window.setAction(MainAction::About, [this] { showAbout(); });
    window.setAction(MainAction::Settings, [this] { openSettings(); });
    window.setAction(MainAction::Company, [this] { openCompany(); });
    window.setAction(MainAction::CustomerAdd, [this] { customers().openAdd(); });
    window.setAction(MainAction::CustomerEdit, [this] { customers().openCorrection(); });
    window.setAction(MainAction::CustomerList, [this] { customers().printCustomerList(); });
    window.setAction(MainAction::AccountBook, [this] { customers().openAccountBook(); });
    window.setAction(MainAction::CashBook, [this] { openCashBook(); });
    // The product windows run the expiry-column guard before they open.
    window.setAction(MainAction::ProductAdd, [this] { products().openAdd(); });
    window.setAction(MainAction::ProductEdit, [this] { products().openCorrection(); });
    window.setAction(MainAction::ProductList, [this] { products().printProductList(); });
    window.setAction(MainAction::ProductQuery, [this] { products().openExpiryQuery(); });
    window.setAction(MainAction::SalesQuery, [this] { products().openSalesQuery(); });
    window.setAction(MainAction::DebtorList, [this] { customers().openDebtorList(); });
    window.setAction(MainAction::DailyReport, [this] { transactionReports().printDailyReport(); });
    window.setAction(MainAction::TransactionReport, [this] { transactionReports().openRangeReport(); });
    window.setAction(MainAction::CustomerReport, [this] { transactionReports().openCustomerReport(); });
    window.setAction(MainAction::GeneralReport, [this] { balanceReports().printGeneralReport(); });
    window.setAction(MainAction::CreditorList, [this] { balanceReports().printCreditorList(); });
    window.setAction(MainAction::SpecialList, [this] { balanceReports().openSpecialList(); });
    window.setAction(MainAction::PaymentsDue, [this] { balanceReports().openPromiseList(); });
    window.setAction(MainAction::MaintenanceDue, [this] { reminders().openMaintenanceList(); });
    window.setStartupReminders([this] { reminders().run(); });
    window.setAction(MainAction::WorkOrders, [this] { workOrders().openList(); });
    window.setAction(MainAction::ChequeBook, [this] { papers().openChequeBook(); });
    window.setAction(MainAction::NoteBook, [this] { papers().openNoteBook(); });
    window.setAction(MainAction::SupplierAdd, [this] { suppliers().openAdd(); });
    window.setAction(MainAction::SupplierEdit, [this] { suppliers().openChange(); });
    window.setAction(MainAction::SupplierBook, [this] { suppliers().openAccountBook(); });
    window.setAction(MainAction::CreditorSuppliers, [this] { suppliers().openCreditors(); });
    window.setAction(MainAction::SupplierDues, [this] { suppliers().openDues(); });
    window.setAction(MainAction::SupplierList, [this] { suppliers().printSupplierList(); });
    window.setAction(MainAction::Update, [this] { updates().checkForUpdate(); });
    // The dialog is kept between openings, so a file chosen earlier is still there when it opens
    // again.
    window.setAction(MainAction::ImportOldBooks, [this] { app_.platform().modal.exec(conversion()); });
    window.setMissingBackupProgram([this] { updates().offerBackupProgram(); });
    // Every other window of the ribbon joins here as it is built; until then its buttons
    // stay disabled.
}

Tfrmlogin& AppWindows::login()
{
    if (!login_) login_ = std::make_unique<Tfrmlogin>(app_, *this);
    return *login_;
}

Tfrmilk& AppWindows::firstUse()
{
    if (!firstUse_) firstUse_ = std::make_unique<Tfrmilk>(app_);
    return *firstUse_;
}

Tfrmhakkinda& AppWindows::about()
{
    if (!about_) about_ = std::make_unique<Tfrmhakkinda>();
    return *about_;
}

// Moving the books needs the same restart as a conversion, so the window gets the same callback.
// The address trial goes to the update windows, which are built at the first trial, not together
// with the settings.
Tfrmayarlar& AppWindows::settings()
{
    if (!settings_) {
        settings_ = std::make_unique<Tfrmayarlar>(app_);
        settings_->setRestart([this] { restartProgram(); });
        settings_->setAddressTrial(
                [this](const QString& program, const QUrl& address) { return updates().tryAddress(program, address); });
    }
    return *settings_;
}

CustomerWindows& AppWindows::customers()
{
    if (!customers_) {
        customers_ = std::make_unique<CustomerWindows>(app_);
        // customers_ is set before papers() is called, so a paper window callback that comes back
        // to customers() finds the finished object. The pointer is not owned and stays valid
        // because papers_ is kept until this object is destroyed.
        customers_->setPaperBooks(&papers());
    }
    return *customers_;
}

Tfrmkasa& AppWindows::cashBook()
{
    if (!cashBook_) cashBook_ = std::make_unique<Tfrmkasa>(app_);
    return *cashBook_;
}

ProductWindows& AppWindows::products()
{
    if (!products_) products_ = std::make_unique<ProductWindows>(app_);
    return *products_;
}

TransactionReportWindows& AppWindows::transactionReports()
{
    if (!transactionReports_) transactionReports_ = std::make_unique<TransactionReportWindows>(app_);
    return *transactionReports_;
}

BalanceReportWindows& AppWindows::balanceReports()
{
    if (!balanceReports_) balanceReports_ = std::make_unique<BalanceReportWindows>(app_);
    return *balanceReports_;
}

StartupReminders& AppWindows::reminders()
{
    if (!reminders_) {
        // The balance reports and customer lists are passed as objects and so are built right
        // here, along with the customer windows. The product preview is passed as a function and
        // waits until a reminder asks for it. reminders_ is declared after the owners of what it
        // refers to and is destroyed before them.
        reminders_ = std::make_unique<StartupReminders>(
                app_, balanceReports(), customers().lists(),
                [this]() -> report::PreviewWindow& { return products().listPreview(); });
        // A function rather than a stored date: each reminder asks the clock anew, so a run that
        // lasts past midnight uses the new day.
        const auto today = [this] { return app_.platform().clock.today(); };
        // The rows leave the guarded lambda through the shared pointer. The list is shown only
        // when guarded returns true, so a failed read opens no window with missing rows.
        reminders_->setSupplierPromises([this, today](bool orEarlier) {
            std::shared_ptr<report::TableData> rows;
            if (guarded(app_.platform().messages, [&] { rows = supplierPromisesDue(app_.db(), orEarlier, today()); }))
                suppliers().reports().showDues(rows);
        });
        // Makes the reminder for either kind of paper from its table description and the function
        // that opens the matching query. The table is captured by reference and must outlive
        // reminders_. The query runs before the preview is touched, so an exception while opening
        // it leaves the preview as it was.
        const auto paperList = [this, today](const PaperTable& table, auto open) {
            return [this, today, &table, open](bool orEarlier) {
                guarded(app_.platform().messages, [&] {
                    db::Query q(app_.db());
                    open(q, orEarlier, today());
                    report::PreviewWindow& preview = papers().reports().preview();
                    // paperListData reads from q, so the query has to stay in scope until the
                    // preview has been given its rows.
                    preview.preview(paperListReport(table, QString(), QString(), false), paperListData(table, q));
                    preview.showMaximized();
                });
            };
        };
        reminders_->setNotes(paperList(PaperTable::notes(), openNotesDue));
        reminders_->setCheques(paperList(PaperTable::cheques(), openChequesDue));
    }
    return *reminders_;
}

WorkOrderWindows& AppWindows::workOrders()
{
    // Calling customers() here builds the customer windows first if need be; workOrders_ is
    // declared after customers_ and so goes before them.
    if (!workOrders_) workOrders_ = std::make_unique<WorkOrderWindows>(app_, customers());
    return *workOrders_;
}

// The cash book, finder and supplier windows are passed as functions because the dependencies run
// in a circle. With objects instead, suppliers() would be called while papers_ is still null, and
// its own call to papers() would build a second PaperWindows. The outer assignment would then
// destroy that one, and the supplier windows would keep a pointer to it.
PaperWindows& AppWindows::papers()
{
    if (!papers_)
        papers_ = std::make_unique<PaperWindows>(
                app_, [this]() -> Tfrmkasa& { return cashBook(); },
                [this]() -> Tfrmmusteribul& { return customers().finder(); },
                [this](SupplierPickTarget& target) { suppliers().pickForNote(target); });
    return *papers_;
}

void AppWindows::openCashBook()
{
    app_.platform().modal.exec(cashBook());
}

SupplierWindows& AppWindows::suppliers()
{
    if (!suppliers_) {
        suppliers_ = std::make_unique<SupplierWindows>(app_);
        // As with customers_, the member is set before papers() is called, so the way back through
        // suppliers() ends at the existing object.
        suppliers_->setPaperBooks(&papers());
    }
    return *suppliers_;
}

Tfrmfirmabilgileri& AppWindows::company()
{
    if (!company_) company_ = std::make_unique<Tfrmfirmabilgileri>(app_);
    return *company_;
}

void AppWindows::showLogin()
{
    login().show();
}

// The main window is shown before the fill is started, so the user does not wait for the lists. A
// repeated call shows the window again but starts no second fill.
void AppWindows::showMain()
{
    main().showMaximized();
    fillListsBehind();
}

void AppWindows::fillListsBehind()
{
    // The finder and the work order list keep every customer and order in memory; reading
    // them takes a second or more in large books, so it happens now, behind the main window,
    // each on a connection of its own, rather than at their first opening.
    if (customerIndex_) return;
    // Path, server and password are fetched here and captured by value below. The opener can then
    // run later, on its own, without reading from app_ or the settings.
    const QString path = app_.db().path();
    InstallSettings settings;
    // Leaving here keeps customerIndex_ empty, so the next showMain tries again. A failure is
    // silent because the fill only saves time.
    try {
        settings = InstallSettings::load(app_.programDir());
    } catch (...) {
        return; // the first opening reads for itself
    }
    // A connection of the fill's own, to the same books as the program's.
    const db::Opener open = app_.db().onServer()
                                    ? db::Opener([server = settings.server()] { return db::Database::connect(server); })
                                    : db::Opener([path, password = settings.databasePassword()] {
                                          return db::Database::open(path, password);
                                      });
    // Holding this index also marks the fill as started; the test at the top of the method relies
    // on it. Both fills get the same opener, and each call of it makes a new connection.
    customerIndex_ = CustomerIndex::of(app_.db());
    customerIndex_->fillBehind(open);
    workOrderIndex_ = WorkOrderIndex::of(app_.db());
    workOrderIndex_->fillBehind(open);
}

// The first-use guide and the help are one window. Since it is kept, the offer of the box must be
// set before each opening, or the choice of the previous caller would remain.
void AppWindows::showFirstUse()
{
    firstUse().setDontShowAgainOffered(true);
    app_.platform().modal.exec(firstUse());
}

void AppWindows::showHelp()
{
    firstUse().setDontShowAgainOffered(false);
    app_.platform().modal.exec(firstUse());
}

void AppWindows::showAbout()
{
    app_.platform().modal.exec(about());
}

// The window outlives its closing, so prepare() comes before each opening; openCompany follows the
// same order.
void AppWindows::openSettings()
{
    settings().prepare();
    app_.platform().modal.exec(settings());
}

void AppWindows::openCompany()
{
    company().prepare();
    app_.platform().modal.exec(company());
}

// The update windows end the run through this callback, which closes the main window without
// starting a new run.
UpdateWindows& AppWindows::updates()
{
    if (!updates_) updates_ = std::make_unique<UpdateWindows>(app_, [this] { main().close(); });
    return *updates_;
}

Tfrmaktarim& AppWindows::conversion()
{
    if (!conversion_) conversion_ = std::make_unique<Tfrmaktarim>(app_, [this] { restartProgram(); });
    return *conversion_;
}

// An empty path means the program file was not found, and the launch is skipped. The launch comes
// before the close because closing the main window starts the end of this run.
void AppWindows::restartProgram()
{
    const QString karvola = HelperPrograms(app_.programDir(), app_.platform()).find(QStringLiteral("karvola"));
    if (!karvola.isEmpty()) app_.platform().launcher.run(karvola, {QString::fromLatin1(RestartArgument)});
    main().close();
}

} // namespace kv
