#pragma once

#include "cash/book/CashMovement.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace kv {

class AppContext;
class AmountBox;
class CashBook;

// What an entry window is doing, set by its caller before every showing.
enum class EntryMode {
    Yeni, // a new movement from the cash book's buttons
    Edit, // correcting the row selected in the cash book
    Kullan, // a new expense filled from a cheque passed on
    Ok, // a correction was stored; nothing pending
};
QString entryModeText(EntryMode mode);

// The income and expense windows: date, time, money type, description and amount, written
// through the cash book's movement list. The money type stays between uses.
class CashEntryWindow : public QDialog {
    Q_OBJECT
public:
    EntryMode mode() const { return mode_; }

    // A new movement: description and amount emptied, date today and time now.
    int execNew();
    // Correcting a listed row: its fields copied in, the add button reads "Kaydet".
    int execCorrection(const CashMovement& row);

protected:
    // Which window: the direction it writes and the names its controls carry.
    struct Kind {
        bool out;
        const char* window;
        const char* amountBox;
        const char* cancelButton;
        const char* addButton;
    };
    CashEntryWindow(AppContext& app, CashBook& book, const Kind& kind, QWidget* parent);

    // Shows the window modally in mode after the fields are set for it.
    int execIn(EntryMode mode);
    void fill(const QString& aciklama, Money amount, const QString& tip);

    void showEvent(QShowEvent* event) override;

private:
    void save();
    QString direction() const;
    CashMovement movement(Money amount) const;

    AppContext& app_;
    CashBook& book_;
    Kind kind_;
    EntryMode mode_ = EntryMode::Yeni;
    qint64 editing_ = 0;
    QDateEdit* tarih_;
    QTimeEdit* saat_;
    QComboBox* paraTipi_;
    QLineEdit* aciklama_;
    AmountBox* miktar_;
    QPushButton* vazgec_;
    QPushButton* ekle_;
};

// "Giren": money into the till.
class Tfrmgiren final : public CashEntryWindow {
    Q_OBJECT
public:
    Tfrmgiren(AppContext& app, CashBook& book, QWidget* parent = nullptr);
};

// "Çıkan": money out of the till; also records a cheque that was passed on.
class Tfrmcikan final : public CashEntryWindow {
    Q_OBJECT
public:
    Tfrmcikan(AppContext& app, CashBook& book, QWidget* parent = nullptr);

    // The cheque book's "Çeki Kullan": an expense of the cheque's amount with money type
    // "Çek", described as the holder's cheque of that date, dated today.
    int execChequeUse(const QString& hesapSahibi, const QDate& kesideTarihi, Money tutar);
    static QString chequeUseText(const QString& hesapSahibi, const QDate& kesideTarihi);
};

} // namespace kv
