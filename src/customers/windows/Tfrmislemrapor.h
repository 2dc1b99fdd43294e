#pragma once

#include "customers/report/DetailReport.h"

#include <memory>

class QWidget;

namespace kv {

class AppContext;

namespace report {
class PreviewWindow;
}

// The printed line items of one account row, shown in a preview window that is created on
// first use and reused. The preview is modal, as it opens over the line-item window.
class Tfrmislemrapor {
public:
    Tfrmislemrapor(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmislemrapor();
    Tfrmislemrapor(const Tfrmislemrapor&) = delete;
    Tfrmislemrapor& operator=(const Tfrmislemrapor&) = delete;

    // The row's items with the margins of the settings and the company's details in the
    // preview, maximised; no printer is needed until the user prints. False when nothing was shown.
    bool print(DetailPrintout printout);

    report::PreviewWindow& preview();

private:
    AppContext& app_;
    QWidget* parent_;
    report::PreviewWindow* preview_ = nullptr;
    std::unique_ptr<report::PreviewWindow> owned_; // when there is no parent to own it
};

} // namespace kv
