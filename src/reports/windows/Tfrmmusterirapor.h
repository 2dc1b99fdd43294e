#pragma once

#include "reports/report/TransactionReports.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTableView;

namespace kv {

class AppContext;
class MovementChoice;
class ReportCustomersModel;
class TransactionReportWindows;

// "Müşteri Bazında Rapor": one chosen customer's account rows, optionally between two dates.
class Tfrmmusterirapor : public QDialog {
    Q_OBJECT
public:
    Tfrmmusterirapor(AppContext& app, TransactionReportWindows& reports, QWidget* parent = nullptr);

    ReportCustomersModel& customers() { return *model_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void searchByName(const QString& text);
    void searchBySurname(const QString& text);
    // The selected customer, or one without a key (no rows) when the list is empty.
    ReportCustomer selected() const;
    std::optional<DateRange> range() const;
    void report();
    void toExcel();

    AppContext& app_;
    TransactionReportWindows& reports_;
    ReportCustomersModel* model_;
    QTableView* grid_;
    QLineEdit* adi_;
    QLineEdit* soyadi_;
    MovementChoice* movements_;
    QCheckBox* tarih_;
    QDateEdit* ilk_;
    QDateEdit* son_;
};

} // namespace kv
