#pragma once

#include <QDialog>
#include <functional>

class QDateEdit;

namespace kv {

class AppContext;

// "Bakımı Gelenler Listesi": the maintenance list over a chosen period; the window closes
// once the list is shown.
class Tfrmbakimigelenler : public QDialog {
    Q_OBJECT
public:
    using ShowList = std::function<bool(const QDate& from, const QDate& to)>;
    Tfrmbakimigelenler(AppContext& app, ShowList show, QWidget* parent = nullptr);
    void report();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppContext& app_;
    ShowList show_;
    QDateEdit* ilk_;
    QDateEdit* son_;
};

} // namespace kv
