/*
 * Sets up the period dialog for payment promises, with a callback that asks the report windows for
 * one line per debt.
 */
#include "reports/windows/TfrmOdemeListesi.h"
#include "core/ui/DialogBorder.h"

#include "reports/windows/BalanceReportWindows.h"

namespace kv {

TfrmOdemeListesi::TfrmOdemeListesi(AppContext& app, BalanceReportWindows& reports, QWidget* parent)
        : PeriodDialog(
                  app, QStringLiteral("TfrmOdemeListesi"), QStringLiteral("Ödeme Listesi"), "Button1",
                  [&reports](const QDate& from, const QDate& to) {
                      // Both dates are passed, so this list has a start, unlike the reminder's.
                      // The captured reports object must outlive the dialog.
                      return reports.previewPromises(from, to, PromiseLines::EachDebt);
                  },
                  parent)
{
    useDialogBorder(*this);
}

} // namespace kv
