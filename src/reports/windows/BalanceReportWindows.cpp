/*
 * Builds the balance and payment reports and shows them in preview windows that are kept between
 * uses. Two reports are printed directly, while the other two start in a modal window that calls
 * back into this object with the user's choice. Each report is read and shown inside guarded,
 * whose result tells the caller whether it succeeded.
 */
#include "reports/windows/BalanceReportWindows.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/report/DataFeed.h"
#include "core/report/PreviewWindow.h"
#include "customers/report/DebtorList.h"
#include "reports/report/BalanceReports.h"
#include "reports/windows/TfrmOdemeListesi.h"
#include "reports/windows/Tfrmozelliste.h"

namespace kv {

BalanceReportWindows::BalanceReportWindows(AppContext& app) : app_(app) { }

// Defined here because the unique_ptr members need the complete window types, which the header
// only forward-declares.
BalanceReportWindows::~BalanceReportWindows() = default;

report::PreviewWindow& BalanceReportWindows::generalPreview()
{
    return report::previewIn(generalPreview_, app_.platform(), QStringLiteral("Tfrmgenelrapor"));
}

report::PreviewWindow& BalanceReportWindows::creditorPreview()
{
    return report::previewIn(creditorPreview_, app_.platform(), QStringLiteral("Tfrmalacakli"));
}

report::PreviewWindow& BalanceReportWindows::specialPreview()
{
    return report::previewIn(specialPreview_, app_.platform(), QStringLiteral("Tfrmdetay"));
}

report::PreviewWindow& BalanceReportWindows::promisePreview()
{
    return report::previewIn(promisePreview_, app_.platform(), QStringLiteral("TfrmOdemeSozuRapor"));
}

Tfrmozelliste& BalanceReportWindows::specialWindow()
{
    // The window gets this object by reference and is owned by it, so the reference holds for the
    // window's whole life.
    if (!special_) special_ = std::make_unique<Tfrmozelliste>(app_, *this);
    return *special_;
}

TfrmOdemeListesi& BalanceReportWindows::promiseWindow()
{
    if (!promises_) promises_ = std::make_unique<TfrmOdemeListesi>(app_, *this);
    return *promises_;
}

bool BalanceReportWindows::printGeneralReport()
{
    return guarded(app_.platform().messages, [this] {
        // The figures are read before the preview is touched, so a failed read opens no window.
        const GeneralFigures figures = generalFigures(app_.db());
        // There is no row table here: the figures are built into the report itself, hence the null
        // data.
        generalPreview().preview(generalReport(readCompany(app_.db()), figures), nullptr);
        generalPreview().showMaximized();
    });
}

bool BalanceReportWindows::printCreditorList()
{
    return guarded(app_.platform().messages, [this] {
        const auto rows = customerCreditorRows(app_.db());
        // The totals are summed from the very rows handed to the preview, so the heading cannot
        // differ from the list below it.
        creditorPreview().preview(customerCreditorReport(readCompany(app_.db()), customerCreditorTotals(*rows)), rows);
        creditorPreview().showMaximized();
    });
}

void BalanceReportWindows::openSpecialList()
{
    app_.platform().modal.exec(specialWindow());
}

void BalanceReportWindows::openPromiseList()
{
    app_.platform().modal.exec(promiseWindow());
}

bool BalanceReportWindows::previewSpecialList(const SpecialChoice& choice)
{
    return guarded(app_.platform().messages, [&] {
        const auto rows = specialRows(app_.db(), choice);
        const QString criterion = QStringLiteral("Kriter : Özel Liste");
        specialPreview().preview(debtorListReport(readCompany(app_.db()), criterion, debtorTotals(*rows)), rows);
        specialPreview().showMaximized();
    });
}

bool BalanceReportWindows::previewPromises(const std::optional<QDate>& from, const QDate& to, PromiseLines lines)
{
    // The result goes back to the period window, which closes on true and stays open on false.
    return guarded(app_.platform().messages, [&] {
        const auto rows = promiseRows(app_.db(), from, to, lines);
        // The shared rows go to the preview along with the report, whose heading takes only the
        // company and no totals.
        promisePreview().preview(promiseListReport(readCompany(app_.db())), rows);
        promisePreview().showMaximized();
    });
}

} // namespace kv
