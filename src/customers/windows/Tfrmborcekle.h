#pragma once

#include "customers/debt/DebtEntry.h"
#include "customers/debt/DebtProducts.h"

#include <QDialog>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStringListModel;
class QTimeEdit;

namespace kv {

class AccountBook;
struct AccountRow;
class AppContext;
class DecimalAmountBox;
class Timer;

// "Borç Ekle": a debt or sale of the customer open in the account book, or the correction
// of one of its debt rows. A sale of a product takes its quantity out of stock.
class Tfrmborcekle : public QDialog {
    Q_OBJECT
public:
    Tfrmborcekle(AppContext& app, AccountBook& book, QWidget* parent = nullptr);
    ~Tfrmborcekle() override;

    // A new debt ("F2-Borç Ekle", menu "Borç Ekle"): empty boxes, today, the running time.
    int openNew();
    // "Düzelt" on a debt row: the row's values, "F10+Ekle" disabled. The book is put into
    // editing for this row when it is not already.
    int openCorrection(const AccountRow& row);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildMenus();
    void wireKeys();
    int run();
    bool prepare();
    void closed();
    void clearForNew();
    void fill(const AccountRow& row);
    void resetForNext();
    DebtEntry entry() const;
    void save(bool stay);
    void chooseDecimals(DebtDecimals::Box box, int decimals);

    // The amount rules.
    void productChanged();
    void priceChanged();
    void quantityChanged();
    void leftPrice();
    void leftQuantity();
    void takeAmount(double quantity);

    AppContext& app_;
    AccountBook& book_;
    DebtProducts products_;
    std::unique_ptr<Timer> clock_;
    bool closing_ = false;
    bool productTooLarge_ = false; // quantity x price did not fit an amount

    QPlainTextEdit* sikayet_;
    QLineEdit* km_;
    QComboBox* urun_;
    QStringListModel* urunler_;
    DecimalAmountBox* fiyat_;
    QLineEdit* adet_;
    DecimalAmountBox* borc_;
    QCheckBox* odemeSozu_;
    QDateEdit* odemeSozuTarihi_;
    QDateEdit* tarih_;
    QTimeEdit* saat_;
    QPlainTextEdit* aciklama_;
    QPushButton* ekle_;
    QPushButton* kaydet_;
    QPushButton* iptal_;
};

} // namespace kv
