#pragma once

#include "papers/Cheque.h"

#include <QDialog>
#include <functional>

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
class Tfrmcekekle : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmcekekle(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmcekekle() override;

    // Called with the key of every cheque stored, so that the book reads its list again.
    void setOnSaved(std::function<void(qint64)> onSaved) { onSaved_ = std::move(onSaved); }

    int openNew();
    int openCorrection(const Cheque& cheque);
    bool correcting() const { return editing_ != 0; }

    // What the boxes hold, as it would be stored.
    Cheque entered() const;
    // "Kaydet" / F5.
    void save();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    int showModal();
    void clear();
    void kindChosen(bool received);
    bool check();
    QString companyName();

    AppContext& app_;
    std::function<void(qint64)> onSaved_;
    qint64 editing_ = 0;
    StatusClock* status_ = nullptr;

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
