/*
 * Hands out the main, login and first-use windows, building each on the first call for it and
 * returning the same object from then on. Login and main are simply shown, while first use runs
 * through the platform's modal service.
 */
#include "app/AppWindows.h"

#include "app/AppContext.h"
#include "platform/Platform.h"
#include "windows/Tfrmilk.h"
#include "windows/Tfrmlogin.h"
#include "windows/Tfrmmain.h"

namespace kv {

AppWindows::AppWindows(AppContext& app) : app_(app) {}

AppWindows::~AppWindows() = default;

Tfrmmain& AppWindows::main()
{
    if (!main_) main_ = std::make_unique<Tfrmmain>(app_);
    return *main_;
}

Tfrmlogin& AppWindows::login()
{
    if (!login_) login_ = std::make_unique<Tfrmlogin>(app_);
    return *login_;
}

Tfrmilk& AppWindows::firstUse()
{
    if (!firstUse_) firstUse_ = std::make_unique<Tfrmilk>(app_);
    return *firstUse_;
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
    app_.platform().modal.exec(firstUse());
}

} // namespace kv
