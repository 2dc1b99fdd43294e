#pragma once

#include "core/ui/PaperPick.h"
#include "customers/collection/CollectionEntry.h"
#include "customers/windows/Tfrmdekont.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace kv {

class AmountBox;
class Timer;

// "Tahsilat": money received from the account book's customer, or the correction of a
// collection row. The money type and the receipt box keep their state between uses.
class Tfrmtahsilat : public QDialog, public PaperPickTarget {
    Q_OBJECT
public:
    Tfrmtahsilat(AppContext& app, AccountBook& book, QWidget* parent = nullptr);
    ~Tfrmtahsilat() override;

    // "F3-Tahsilat" (after the book's customer check) and the menu's "Tahsilat Ekle": a new
    // collection, shown modally with today's date and the running time.
    int openNew();
    // "Düzelt" on a collection the book has put into editing: its description, amount, date
    // and time filled in, "F10-Ekle" disabled.
    int openCorrection(const AccountRow& row);

    bool correcting() const { return correcting_; }

    // "Çek Ekle" / "Senet Ekle" open these books in mode "Tahsilat"; without them the
    // buttons stay disabled.
    void setPaperBooks(PaperBooks* books);
    // A cheque or note picked there: its description, amount and money type come in.
    void paperPicked(const PickedPaper& paper) override;
    Tfrmdekont& receipt() { return receipt_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    int showModal();
    void save(CollectionKey key);
    void descriptionEdited(const QString& text);
    void printReceipt(const CollectionInput& in);
    CollectionInput input() const;

    AppContext& app_;
    AccountBook& book_;
    CollectionEntry entry_;
    Tfrmdekont receipt_;
    std::unique_ptr<Timer> clock_;
    bool correcting_ = false;
    PaperBooks* paperBooks_ = nullptr;

    QLineEdit* aciklama_ = nullptr;
    AmountBox* tahsilat_ = nullptr;
    QDateEdit* tarih_ = nullptr;
    QTimeEdit* saat_ = nullptr;
    QComboBox* paraTipi_ = nullptr;
    QCheckBox* dekont_ = nullptr;
    QPushButton* senet_ = nullptr;
    QPushButton* cek_ = nullptr;
    QPushButton* ekle_ = nullptr;
    QPushButton* kaydet_ = nullptr;
    QPushButton* iptal_ = nullptr;
};

} // namespace kv
