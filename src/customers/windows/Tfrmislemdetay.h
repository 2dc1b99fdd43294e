#pragma once

#include "customers/accountbook/AccountRow.h"
#include "customers/detail/DetailProducts.h"
#include "customers/detail/ItemsDebt.h"
#include "customers/detail/LineItems.h"
#include "customers/windows/TaxNoteControls.h"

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
class QSpinBox;
class QTableView;

namespace kv {

class AppContext;
class DetailEntryBoxes;
class LineItemsModel;
class StatusClock;
class Tfrmdefter;
class Tfrmislemrapor;
struct TaxNote;

// "İşlem Detay": the line items of the account book's current debt row. Items are added
// with their stock going out, changed, deleted with their stock coming back, and printed;
// on closing, the row's debt may be set to the items' total.
class Tfrmislemdetay : public QDialog {
    Q_OBJECT
public:
    Tfrmislemdetay(AppContext& app, Tfrmdefter& defter, QWidget* parent = nullptr);
    ~Tfrmislemdetay() override;

    // "F4-İşlem Detayı": the items of this row, with its complaint and date, modally.
    int open(const AccountRow& row);
    // The row whose items are shown (for a window shown without open(), as tests do).
    void setRow(const AccountRow& row);

    // The update mode: "Edit" while an item chosen with "Düzenle" is being changed.
    QString durum() const;
    TaxNote taxNote() const;

    // "Ekle" / "Güncelle" and F5.
    void pressAdd();
    void editCurrent(); // "Düzenle"
    void deleteCurrent(); // "Sil"
    void deleteAll(); // "Tümünü Sil"
    void print(); // "Yazdır"

    // Closing asks about the row's debt first; "İptal" keeps the window open.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildServiceGroup();
    QLayout* buildBottom();
    void buildGridMenu();
    void reloadItems(qint64 current = 0);
    void refreshTotal();
    void afterWrite();
    void leaveUpdateMode();
    void focusProblem(LineItems::Result result);
    const LineItem* currentItem() const;
    bool run(const std::function<void()>& action);

    AppContext& app_;
    Tfrmdefter& defter_;
    DetailProducts products_;
    LineItems items_;
    ItemsDebt debt_;
    std::unique_ptr<Tfrmislemrapor> report_;
    AccountRow row_;
    qint64 editing_ = 0; // the item being changed in update mode, 0 outside it

    DetailEntryBoxes* entry_;
    LineItemsModel* model_;
    QPlainTextEdit* mmSikayet_ = nullptr;
    QDateEdit* dtTarih_ = nullptr;
    QTableView* grid_ = nullptr;
    QMenu* gridMenu_ = nullptr;
    QPushButton* btnTumunuSil_ = nullptr;
    std::unique_ptr<TaxNoteControls> tax_;
    QLineEdit* edtToplam_ = nullptr;
    QPushButton* btnYazdir_ = nullptr;
    QPushButton* btnKapat_ = nullptr;
    StatusClock* clock_ = nullptr;
};

} // namespace kv
