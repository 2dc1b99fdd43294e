#pragma once

#include "customers/finder/CustomerSearch.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QTableView;

namespace kv {

class AppContext;
class CustomerListModel;
class CustomerPickTarget;

// "Müşteri Bul": the one place where a customer is picked. Each caller sets the mode text
// (display) before opening it; a choice goes to the receiver of that mode and closes the
// finder. Modes: "defter" and "Ekle" (the account book), "duzelt" (the correction window),
// "isemirleri" (work order entry), "senet" (no receiver), "null" (none).
class Tfrmmusteribul : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmmusteribul(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmmusteribul() override;

    void setDisplay(const QString& mode) { display_ = mode; }
    const QString& display() const { return display_; }
    // The window that receives a choice made in this mode; nullptr removes it.
    void setTarget(const QString& mode, CustomerPickTarget* target);

    // The add window's hand-over: mode "Ekle", the list by key, the newest customer
    // chosen for the account book without the user's choice.
    void pickNewestForAccountBook();
    // Reads the list again on the same customer (after a customer was added).
    void refreshList();
    // Closes the list (the account book, the work order list and the correction window do).
    void closeList();

    CustomerSearch& search() { return search_; }
    // The key of the list's current row, 0 when none.
    qint64 currentSirano() const { return search_.currentSirano(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* searchBox(const char* name, const QString& hint);
    void searchFrom(QLineEdit* box);
    void emptyBoxes();
    void showList();
    void listChanged();
    void choose();
    void hand(qint64 sirano);

    AppContext& app_;
    CustomerSearch search_;
    CustomerListModel* model_;
    QString display_ = QStringLiteral("null");
    QHash<QString, CustomerPickTarget*> targets_;
    QLineEdit* adi_ = nullptr;
    QLineEdit* soyadi_ = nullptr;
    QLineEdit* cep_ = nullptr;
    QLineEdit* plaka_ = nullptr;
    QLineEdit* sasiNo_ = nullptr;
    QTableView* grid_ = nullptr;
};

} // namespace kv
