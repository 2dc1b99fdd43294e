#include "program/AppWindows.h"

#include "app/AppContext.h"
#include "mainwindow/MainAction.h"
#include "platform/Platform.h"
#include "program/CustomerWindows.h"
#include "program/SupplierWindows.h"
#include "windows/ProductWindows.h"
#include "windows/Tfrmkasa.h"
#include "windows/Tfrmayarlar.h"
#include "windows/Tfrmfirmabilgileri.h"
#include "windows/Tfrmhakkinda.h"
#include "windows/Tfrmilk.h"
#include "windows/Tfrmlogin.h"
#include "windows/Tfrmmain.h"

namespace kv {

AppWindows::AppWindows(AppContext& app) : app_(app) {}

AppWindows::~AppWindows() = default;

Tfrmmain& AppWindows::main()
{
    if (!main_) {
        main_ = std::make_unique<Tfrmmain>(app_);
        wireMain(*main_);
    }
    return *main_;
}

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
    window.setAction(MainAction::SupplierAdd, [this] { suppliers().openAdd(); });
    window.setAction(MainAction::SupplierEdit, [this] { suppliers().openChange(); });
    window.setAction(MainAction::SupplierBook, [this] { suppliers().openAccountBook(); });
    window.setAction(MainAction::CreditorSuppliers, [this] { suppliers().openCreditors(); });
    window.setAction(MainAction::SupplierDues, [this] { suppliers().openDues(); });
    window.setAction(MainAction::SupplierList, [this] { suppliers().printSupplierList(); });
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

Tfrmayarlar& AppWindows::settings()
{
    if (!settings_) settings_ = std::make_unique<Tfrmayarlar>(app_);
    return *settings_;
}

CustomerWindows& AppWindows::customers()
{
    if (!customers_) customers_ = std::make_unique<CustomerWindows>(app_);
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

void AppWindows::openCashBook()
{
    app_.platform().modal.exec(cashBook());
}

SupplierWindows& AppWindows::suppliers()
{
    if (!suppliers_) suppliers_ = std::make_unique<SupplierWindows>(app_);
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

void AppWindows::showMain()
{
    main().showMaximized();
}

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

} // namespace kv
