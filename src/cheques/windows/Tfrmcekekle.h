#pragma once

#include "cheques/papers/Cheque.h"

#include "cheques/windows/PaperEntryWindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv {

class AmountBox;
class AppContext;
class StatusClock;

// "Çek Ekle": a new cheque (the window stays open for the next one) or the change of the
// book's current cheque (one opening). A new cheque can also go into the cash book as
// income, in the same transaction.
class Tfrmcekekle : public PaperEntryWindow {
    Q_OBJECT
public:
    explicit Tfrmcekekle(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmcekekle() override;

    int openNew();
    int openCorrection(const Cheque& cheque);

    // What the boxes hold, as it would be stored.
    Cheque entered() const;
    void save() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void clear();
    void kindChosen(bool received);
    bool check();

    QRadioButton* alinan_ = nullptr;
    QRadioButton* verilen_ = nullptr;
    QLineEdit* alacakli_ = nullptr;
    QLineEdit* hesapSahibi_ = nullptr;
    QLineEdit* banka_ = nullptr;
    QLineEdit* sube_ = nullptr;
    QLineEdit* hesapNo_ = nullptr;
    QLineEdit* iban_ = nullptr;
    AmountBox* tutar_ = nullptr;
    QDateEdit* vade_ = nullptr;
    QLineEdit* cekNo_ = nullptr;
    QComboBox* durumu_ = nullptr;
    QLineEdit* aciklama_ = nullptr;
    QPushButton* kaydet_ = nullptr;
    QPushButton* iptal_ = nullptr;
    QCheckBox* kasa_ = nullptr;
};

} // namespace kv
