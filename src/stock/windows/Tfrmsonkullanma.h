#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QDateEdit;

namespace kv {

class AppContext;

// "Ürünleri Raporla": the products whose expiry date falls in a period, printed with the
// product list report; the window closes once the list is shown.
class Tfrmsonkullanma : public QDialog {
    Q_OBJECT
public:
    // show previews the rows chosen and says whether it did.
    using ShowList = std::function<bool(const QDate& from, const QDate& to, bool inStockOnly)>;
    Tfrmsonkullanma(AppContext& app, ShowList show, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void report();

    AppContext& app_;
    ShowList show_;
    QCheckBox* stokDurumu_;
    QDateEdit* ilk_;
    QDateEdit* son_;
};

} // namespace kv
