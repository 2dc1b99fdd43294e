#pragma once

#include "base/report/ReportData.h"
#include "core/report/Report.h"

#include <QString>
#include <memory>

namespace kv {

class InstallSettings;

// The recovery sheet the owner prints or copies by hand and keeps safe: the installation's
// database key and what it is for.
struct RecoverySheet {
    report::Report layout;
    std::shared_ptr<const report::ReportData> rows;
};

RecoverySheet recoverySheet(const InstallSettings& settings, const QString& programDir);

} // namespace kv
