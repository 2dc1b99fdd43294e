#pragma once

#include "startup/Startup.h"

#include <memory>

namespace kv {

class AppContext;
class Tfrmmain;
class Tfrmlogin;
class Tfrmilk;

// The windows of the run, each created once on first use and kept until the end.
class AppWindows : public StartupHandover {
public:
    explicit AppWindows(AppContext& app);
    ~AppWindows() override;

    Tfrmmain& main();
    Tfrmlogin& login();
    Tfrmilk& firstUse();

    void showLogin() override;
    void showMain() override;
    void showFirstUse() override;

private:
    AppContext& app_;
    std::unique_ptr<Tfrmmain> main_;
    std::unique_ptr<Tfrmlogin> login_;
    std::unique_ptr<Tfrmilk> firstUse_;
};

} // namespace kv
