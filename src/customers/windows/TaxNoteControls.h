#pragma once

#include "customers/report/DetailReport.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QWidget;

namespace kv {

// "KDV uyarısı ekle" with the rate (1 to 100, 18 at first), "%" and "Dahildir"/"Hariçtir",
// as the printing windows offer them.
class TaxNoteControls {
public:
    explicit TaxNoteControls(QWidget* parent);
    // The four controls side by side at the end of a row.
    void addTo(QBoxLayout* row) const;
    // The rate, "%" and the list shown only while the box is ticked.
    void showDetailsOnlyWhenTicked();
    TaxNote note() const;
    void untick();

private:
    QCheckBox* tick_;
    QSpinBox* percent_;
    QLabel* sign_;
    QComboBox* included_;
};

} // namespace kv
