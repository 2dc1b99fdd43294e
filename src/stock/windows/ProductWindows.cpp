#include "windows/ProductWindows.h"

#include "app/AppContext.h"
#include "platform/Platform.h"
#include "schema/Schema.h"
#include "ui/Guarded.h"
#include "windows/Tfrmurunduzelt.h"
#include "windows/Tfrmurunekle.h"

namespace kv {

ProductWindows::ProductWindows(AppContext& app) : app_(app) {}

ProductWindows::~ProductWindows() = default;

Tfrmurunekle& ProductWindows::addWindow()
{
    if (!add_) add_ = std::make_unique<Tfrmurunekle>(app_);
    return *add_;
}

Tfrmurunduzelt& ProductWindows::correctionWindow()
{
    if (!correction_) correction_ = std::make_unique<Tfrmurunduzelt>(app_);
    return *correction_;
}

bool ProductWindows::expiryColumnReady()
{
    return guarded(app_.platform().messages, [this] { schema::ensureExpiryColumn(app_.db()); });
}

void ProductWindows::openAdd()
{
    if (expiryColumnReady()) app_.platform().modal.exec(addWindow());
}

void ProductWindows::openCorrection()
{
    if (expiryColumnReady()) app_.platform().modal.exec(correctionWindow());
}

} // namespace kv
