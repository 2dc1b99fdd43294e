#include "windows/Tfrmlogin.h"

#include "app/AppContext.h"

namespace kv {

Tfrmlogin::Tfrmlogin(AppContext& app) : app_(app)
{
    setObjectName(QStringLiteral("Tfrmlogin"));
    setWindowTitle(QStringLiteral("Giriş"));
}

} // namespace kv
