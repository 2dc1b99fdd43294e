#pragma once

#include "customers/report/Receipt.h"

#include <memory>

namespace kv {

class AppContext;

namespace report {
class PreviewWindow;
}

// "Ödeme Dekontu": the receipt of a collection, shown in its own preview window, which is
// created on first use and reused.
class Tfrmdekont {
public:
    explicit Tfrmdekont(AppContext& app);
    ~Tfrmdekont();
    Tfrmdekont(const Tfrmdekont&) = delete;
    Tfrmdekont& operator=(const Tfrmdekont&) = delete;

    // The receipt for the customer in the preview, maximised, with the company's details
    // read again; no printer is needed until the user prints. False when nothing could be read.
    bool print(const AccountCustomer& customer, const ReceiptDetails& details);

    report::PreviewWindow& preview();

private:
    AppContext& app_;
    std::unique_ptr<report::PreviewWindow> preview_;
};

} // namespace kv
