#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;

namespace kv {

class AppContext;
class SupplierLedger;
class SupplierReports;
struct StatementChoice;

// "Tedarikçi Defteri Rapor Yazdırma": the statement of the book's supplier, all entries,
// debts or payments, optionally in a date range; previewed or sent to a spreadsheet.
class Tfrmtdtariharasi : public QDialog {
    Q_OBJECT
public:
    Tfrmtdtariharasi(AppContext& app, SupplierLedger& ledger, SupplierReports& reports, QWidget* parent = nullptr);
    // Shown modally with the range set to the last month.
    int openModal();
    StatementChoice choice() const;
    void report(); // "Raporla"
    void sendToExcel(); // "Excele Gönder"

private:
    AppContext& app_;
    SupplierLedger& ledger_;
    SupplierReports& reports_;
    QCheckBox* tarihAraligi_;
    QDateEdit* ilk_;
    QDateEdit* son_;
    QRadioButton* tum_;
    QRadioButton* borclar_;
    QRadioButton* odemeler_;
};

// "Alacaklı Listesi Yazdır": the creditor suppliers, all or of one sector.
class Tfrmtddetaysecim : public QDialog {
    Q_OBJECT
public:
    Tfrmtddetaysecim(AppContext& app, SupplierReports& reports, QWidget* parent = nullptr);
    // Shown modally with the sectors in use.
    int openModal();
    void report(); // "Raporla"; the window stays open

private:
    AppContext& app_;
    SupplierReports& reports_;
    QRadioButton* tumu_;
    QRadioButton* sektoreGore_;
    QComboBox* sektor_;
    QCheckBox* alacaksiz_;
};

// "Vadesi Gelen Ödemeler": the debts falling due from today to a month later.
class Tfrmgelenodemeler : public QDialog {
    Q_OBJECT
public:
    Tfrmgelenodemeler(AppContext& app, SupplierReports& reports, QWidget* parent = nullptr);
    int openModal();
    void report(); // "Raporla"

private:
    AppContext& app_;
    SupplierReports& reports_;
    QDateEdit* ilk_;
    QDateEdit* son_;
};

} // namespace kv
