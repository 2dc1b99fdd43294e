#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace kv {

class AppContext;
class MovementChoice;
class TransactionReportWindows;

// "İşlem Bazında Rapor": the account rows of every customer between two dates.
class Tfrmtariharasi : public QDialog {
    Q_OBJECT
public:
    Tfrmtariharasi(AppContext& app, TransactionReportWindows& reports, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void report();
    void toExcel();

    AppContext& app_;
    TransactionReportWindows& reports_;
    MovementChoice* movements_;
    QDateEdit* ilk_;
    QDateEdit* son_;
};

} // namespace kv
