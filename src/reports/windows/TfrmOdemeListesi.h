#pragma once

#include <QDialog>

class QDateEdit;

namespace kv {

class AppContext;
class BalanceReportWindows;

// "Ödeme Listesi": the customers' payment promises falling in a period; the window closes
// once the list is shown.
class TfrmOdemeListesi : public QDialog {
    Q_OBJECT
public:
    TfrmOdemeListesi(AppContext& app, BalanceReportWindows& reports, QWidget* parent = nullptr);
    void report();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppContext& app_;
    BalanceReportWindows& reports_;
    QDateEdit* ilk_;
    QDateEdit* son_;
};

} // namespace kv
