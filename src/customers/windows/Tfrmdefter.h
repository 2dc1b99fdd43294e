#pragma once

#include "customers/CustomerPick.h"
#include "customers/accountbook/AccountBook.h"

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QDateEdit;
class QPushButton;
class QTableView;

namespace kv {

class AppContext;
class AccountRowsModel;
class TfrmProgresBar;
class TurkishUpperFilter;

// The windows the account book opens. Each button or menu entry stays disabled until the
// window behind it is given here.
struct AccountBookWindows {
    std::function<void()> finder; // "F1-Müşteri Bul": the finder in mode "defter"
    std::function<void()> debtEntry; // "F2-Borç Ekle", menu "Borç Ekle"
    std::function<void()> collectionEntry; // "F3-Tahsilat", menu "Tahsilat Ekle"
    std::function<void(const AccountRow&)> debtCorrection; // "Düzelt" on a debt
    std::function<void(const AccountRow&)> collectionCorrection; // "Düzelt" on a collection
    std::function<void(const AccountRow&)> lineItems; // "F4-İşlem Detayı"
    std::function<void()> statement; // "F8-Yazdır"
};

// "Hesap Defteri": one customer's data, account rows with running balances and totals.
class Tfrmdefter : public QDialog, public CustomerPickTarget {
    Q_OBJECT
public:
    explicit Tfrmdefter(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmdefter() override;

    // The finder's choice (modes "defter" and "Ekle"): fills the customer panel and
    // loads the account.
    void customerPicked(qint64 sirano) override;

    // The add window's hand-over (mode "Ekle"): shown modally with the customer just
    // loaded, instead of starting empty.
    int execKeepingCustomer();

    void setWindows(AccountBookWindows windows);
    // Closing the book also closes the finder's customer list.
    void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

    // What the entry windows work with: the book's rows, state and balance operations,
    // and the progress window those operations show.
    AccountBook& book() { return book_; }
    RecomputeProgress& progress();
    // The key of the grid's current row, 0 when there is none.
    qint64 currentSirano() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel(QWidget* panel);
    void buildMenus();
    void wireKeys();
    void empty();
    void fillPanel();
    void showBook();
    void updateRemaining();
    void updateEnabled();
    void run(const std::function<void()>& action);

    void pressF2();
    void pressF3();
    void pressF4();
    void pressF8();
    void correctRow();
    void askMargin(int margin);

    AppContext& app_;
    AccountBook book_;
    AccountBookWindows windows_;
    std::function<void()> onClosed_;
    bool keepOnShow_ = false;

    TfrmProgresBar* progress_;
    AccountRowsModel* model_;
    TurkishUpperFilter* upper_;
    QTableView* grid_ = nullptr;
    QPushButton* btnFinder_ = nullptr;
    QPushButton* btnDebt_ = nullptr;
    QPushButton* btnCollection_ = nullptr;
    QPushButton* btnDetail_ = nullptr;
    QPushButton* btnPrint_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    QLineEdit* edtAdi_ = nullptr;
    QLineEdit* edtSoyadi_ = nullptr;
    QPlainTextEdit* mmFirma_ = nullptr;
    QLineEdit* edtMarka_ = nullptr;
    QLineEdit* edtModel_ = nullptr;
    QLineEdit* edtCep_ = nullptr;
    QLineEdit* edtIlkKm_ = nullptr;
    QLineEdit* edtPlaka_ = nullptr;
    QLineEdit* edtMotorNo_ = nullptr;
    QLineEdit* edtSasiNo_ = nullptr;
    QLineEdit* edtVergiNo_ = nullptr;
    QLineEdit* edtVergiDairesi_ = nullptr;
    QPlainTextEdit* mmAdres_ = nullptr;
    QPlainTextEdit* mmAciklama_ = nullptr;
    QLabel* lblRemaining_ = nullptr;
    QLineEdit* edtBakiye_ = nullptr;
    QLabel* lblBakim_ = nullptr;
    QDateEdit* dtpBakim_ = nullptr;
    QLineEdit* edtToplamBorc_ = nullptr;
    QLineEdit* edtToplamTahsilat_ = nullptr;
    QLineEdit* edtToplamBakiye_ = nullptr;

    QMenu* gridMenu_ = nullptr;
    QMenu* noteMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QAction* actDebt_ = nullptr;
    QAction* actCollection_ = nullptr;
    QAction* actDelete_ = nullptr;
    QAction* actCorrect_ = nullptr;
    QAction* actDeleteAll_ = nullptr;
    QAction* actDetail_ = nullptr;
};

} // namespace kv
