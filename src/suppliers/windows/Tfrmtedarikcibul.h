#pragma once

#include "suppliers/finder/SupplierSearch.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QTableView;

namespace kv {

class AppContext;
class SupplierListModel;
class SupplierPickTarget;

// "Tedarikçi Bul": the one place where a supplier is picked. The opener sets the mode
// (display) first. "Seç", a double click and closing the window in any way hand the current
// supplier to the receiver of modes "defter" and "duzelt"; mode "senet" hands over only on
// "Seç" or a double click, so that closing the finder never fills a note by itself. A mode
// without a receiver hands nothing, and "Seç" leaves the finder open.
class Tfrmtedarikcibul : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmtedarikcibul(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmtedarikcibul() override;

    void setDisplay(const QString& mode) { display_ = mode; }
    const QString& display() const { return display_; }
    void setTarget(const QString& mode, SupplierPickTarget* target);

    SupplierSearch& search() { return search_; }
    qint64 currentKimlik() const { return search_.currentKimlik(); }
    // A supplier was deleted: off the list, the current row on the next one.
    void forget(qint64 kimlik);

    // "Seç" and the grid's double click.
    void choose();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* searchBox(const char* name, const QString& hint);
    void searchFrom(QLineEdit* box);
    void listChanged();

    AppContext& app_;
    SupplierSearch search_;
    SupplierListModel* model_;
    QString display_;
    QHash<QString, SupplierPickTarget*> targets_;
    bool chosen_ = false;
    QLineEdit* adi_ = nullptr;
    QLineEdit* sektoru_ = nullptr;
    QLineEdit* kisiAdi_ = nullptr;
    QLineEdit* kisiSoyadi_ = nullptr;
    QTableView* grid_ = nullptr;
};

} // namespace kv
