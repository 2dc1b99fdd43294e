#include "windows/Tfrmilk.h"

#include "app/AppContext.h"

namespace kv {

Tfrmilk::Tfrmilk(AppContext& app) : app_(app)
{
    setObjectName(QStringLiteral("Tfrmilk"));
    setWindowTitle(QStringLiteral("İlk Kullanım"));
}

} // namespace kv
