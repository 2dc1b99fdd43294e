#pragma once

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace kv {

class AmountBox;
class AppContext;
class BalanceReportWindows;

// "Özel Rapor": the customers who owe, in the order chosen, optionally only those who never
// paid and those whose balance lies between two amounts. The window stays open.
class Tfrmozelliste : public QDialog {
    Q_OBJECT
public:
    Tfrmozelliste(AppContext& app, BalanceReportWindows& reports, QWidget* parent = nullptr);
    void report();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    AppContext& app_;
    BalanceReportWindows& reports_;
    QRadioButton* desc_;
    QRadioButton* asc_;
    QRadioButton* none_;
    QCheckBox* aralik_;
    AmountBox* ilk_;
    AmountBox* son_;
};

} // namespace kv
