#pragma once

#include "reports/windows/PeriodDialog.h"

namespace kv {

// "Bakımı Gelenler Listesi": the maintenance list over a chosen period.
class Tfrmbakimigelenler : public PeriodDialog {
    Q_OBJECT
public:
    Tfrmbakimigelenler(AppContext& app, ShowReport show, QWidget* parent = nullptr)
            : PeriodDialog(app, QStringLiteral("Tfrmbakimigelenler"), QStringLiteral("Bakımı Gelenler Listesi"),
                           "btn_raporla", std::move(show), parent)
    { }
};

} // namespace kv
