#pragma once

#include "cash/book/CashBook.h"

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace kv {

class AppContext;
class CashRowsModel;
class Tfrmcikan;
class Tfrmgiren;
class Tfrmtopla;

// "Kasa Defteri": the till's movements of a date range under the filters, the till balance
// and today's cash, deleting and correcting rows, and the way to the income, expense and
// totals windows. Shown modally; every showing returns the dates to today.
class Tfrmkasa : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmkasa(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmkasa() override;

    // The windows it leads to, created on first use and kept.
    Tfrmgiren& incomeWindow();
    Tfrmcikan& expenseWindow();
    Tfrmtopla& totalsWindow();

    // The cheque book's "Çeki Kullan": the expense window in mode "Kullan" with the cheque.
    int useCheque(const QString& hesapSahibi, const QDate& kesideTarihi, Money tutar);

    CashBook& book() { return book_; }
    CashRowsModel* model() const { return model_; }
    // The key of the grid's current row, 0 when there is none.
    qint64 currentKimlik() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFilters(QWidget* panel);
    void buildMenus();
    void run(const std::function<void()>& action);
    void filtersChanged();
    void showBook();
    void deleteSelected();
    void correctSelected();
    void openMenu(const QPoint& pos);

    AppContext& app_;
    CashBook book_;
    CashRowsModel* model_;
    Tfrmgiren* income_ = nullptr; // children, created on first use
    Tfrmcikan* expense_ = nullptr;
    Tfrmtopla* totals_ = nullptr;

    QDateEdit* ilkTarih_ = nullptr;
    QDateEdit* sonTarih_ = nullptr;
    QLineEdit* aciklama_ = nullptr;
    QComboBox* kayitTuru_ = nullptr;
    QComboBox* paraTipi_ = nullptr;
    QLineEdit* kasa_ = nullptr;
    QLineEdit* girenNakit_ = nullptr;
    QLineEdit* cikanNakit_ = nullptr;
    QLineEdit* kalanNakit_ = nullptr;
    QTableView* grid_ = nullptr;
    QMenu* rowMenu_ = nullptr;
    QMenu* tipMenu_ = nullptr;
};

} // namespace kv
