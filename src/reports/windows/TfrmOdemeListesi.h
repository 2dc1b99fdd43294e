#pragma once

#include "reports/windows/PeriodDialog.h"

namespace kv {

class BalanceReportWindows;

// "Ödeme Listesi": the customers' payment promises falling in a period.
class TfrmOdemeListesi : public PeriodDialog {
    Q_OBJECT
public:
    TfrmOdemeListesi(AppContext& app, BalanceReportWindows& reports, QWidget* parent = nullptr);
};

} // namespace kv
