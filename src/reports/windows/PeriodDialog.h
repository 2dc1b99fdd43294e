#pragma once

#include <QDialog>
#include <functional>

class QDateEdit;

namespace kv {

class AppContext;

// A report's period: two dates joined by "İle" and "Raporla". Shown, it starts today and
// ends a calendar month later; once the report is shown the window closes.
class PeriodDialog : public QDialog {
    Q_OBJECT
public:
    using ShowReport = std::function<bool(const QDate& from, const QDate& to)>;
    PeriodDialog(AppContext& app, const QString& name, const QString& title, const char* buttonName, ShowReport show,
                 QWidget* parent = nullptr);
    void report();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppContext& app_;
    ShowReport show_;
    QDateEdit* ilk_;
    QDateEdit* son_;
};

} // namespace kv
