#include "windows/Tfrmmain.h"

#include "app/AppContext.h"

namespace kv {

Tfrmmain::Tfrmmain(AppContext& app) : app_(app)
{
    setObjectName(QStringLiteral("Tfrmmain"));
    setWindowTitle(QStringLiteral("Karvola Pro"));
}

} // namespace kv
