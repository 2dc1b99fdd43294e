#pragma once

#include "reports/report/ReminderRows.h"

#include <QDialog>
#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace kv {

class AppContext;

// "Otomatik Hatırlatmalar": the six counts of the start, each with a button that shows its
// list. A button does nothing for a count of 0.
class Tfrmhatirlatma : public QDialog {
    Q_OBJECT
public:
    enum Row { HesapDefteri, TedarikciDefteri, SenetDefteri, CekDefteri, Bakim, StokAzalan, RowCount };

    explicit Tfrmhatirlatma(AppContext& app, QWidget* parent = nullptr);

    void setCounts(const ReminderCounts& counts);
    // What a row's button shows; a row without one keeps its button disabled.
    void setViewer(Row row, std::function<void()> show);
    void pressRow(Row row);

private:
    AppContext& app_;
    std::array<QLineEdit*, RowCount> boxes_ {};
    std::array<QPushButton*, RowCount> buttons_ {};
    std::array<std::function<void()>, RowCount> viewers_;
};

} // namespace kv
