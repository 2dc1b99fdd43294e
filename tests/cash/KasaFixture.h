#pragma once

#include "CashFixture.h"
#include "base/install/AppContext.h"
#include "cash/windows/Tfrmkasa.h"
#include "support/Driver.h"

#include <QLineEdit>

namespace kv::test {

// The cash book window over a fixture's data file.
struct KasaFixture : CashFixture {
    Tfrmkasa kasa {app};
    Driver d {kasa};

    QString box(const char* name) const { return d.find<QLineEdit>(QLatin1String(name))->text(); }
};

} // namespace kv::test
