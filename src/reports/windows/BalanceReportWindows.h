#pragma once

#include "reports/balances/BalanceRows.h"

#include <memory>
#include <optional>

namespace kv {

class AppContext;
class TfrmOdemeListesi;
class Tfrmozelliste;

namespace report {
class PreviewWindow;
}

// The balance and payment reports: "Genel Rapor" and "Alacaklı Listesi" straight from the
// main window, "Özel Liste" and "Ödemesi Gelenler" through their windows. Windows and
// previews are created on first use and kept.
class BalanceReportWindows {
public:
    explicit BalanceReportWindows(AppContext& app);
    ~BalanceReportWindows();

    bool printGeneralReport();
    bool printCreditorList();
    void openSpecialList();
    void openPromiseList();

    bool previewSpecialList(const SpecialChoice& choice);
    // The payment promises of the period (without a start: every one up to its end).
    bool previewPromises(const std::optional<QDate>& from, const QDate& to, PromiseLines lines);

    Tfrmozelliste& specialWindow();
    TfrmOdemeListesi& promiseWindow();
    report::PreviewWindow& generalPreview();
    report::PreviewWindow& creditorPreview();
    report::PreviewWindow& specialPreview();
    report::PreviewWindow& promisePreview();

private:
    AppContext& app_;
    std::unique_ptr<Tfrmozelliste> special_;
    std::unique_ptr<TfrmOdemeListesi> promises_;
    std::unique_ptr<report::PreviewWindow> generalPreview_;
    std::unique_ptr<report::PreviewWindow> creditorPreview_;
    std::unique_ptr<report::PreviewWindow> specialPreview_;
    std::unique_ptr<report::PreviewWindow> promisePreview_;
};

} // namespace kv
