#pragma once

#include "customers/records/CustomerRecord.h"

#include <QObject>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kv {

class Clock;
class TurkishUpperFilter;

// The control names one window gives the customer fields.
struct CustomerFieldNames {
    const char* adi;
    const char* soyadi;
    const char* firma;
    const char* lakabi;
    const char* telefon;
    const char* cep;
    const char* fax;
    const char* tcNo;
    const char* grubu;
    const char* email;
    const char* sasiNo;
    const char* vergiNo;
    const char* vergiDairesi;
    const char* adres;
    const char* aciklama;
};

// The customer fields shared by the add and correction windows, in tab order: the owner
// and vehicle from "Adı" to "Sonraki Bakım" in the left column, the rest in the right.
// Typed letters become Turkish capitals in every box; the group box only when asked.
class CustomerFields : public QObject {
    Q_OBJECT
public:
    CustomerFields(QWidget* window, const CustomerFieldNames& names, bool upperCaseGroup, Clock& clock);

    QFormLayout* leftColumn() const { return left_; }
    QFormLayout* rightColumn() const { return right_; }

    // What the boxes hold; the maintenance date only while its picker is shown.
    CustomerRecord record() const;
    // Shows a customer; "Bakım Hatırlat" is ticked when it has a maintenance date.
    void show(const CustomerRecord& customer);
    // Empties every text box, memo and the group box.
    void clearTexts();
    void setGroups(const QStringList& groups);
    void setMaintenance(bool on);

    QLineEdit* adi() const { return adi_; }

private:
    void maintenanceToggled(bool on);

    Clock& clock_;
    TurkishUpperFilter* upper_;
    QFormLayout* left_;
    QFormLayout* right_;
    QLineEdit* adi_;
    QLineEdit* soyadi_;
    QPlainTextEdit* firma_;
    QLineEdit* lakabi_;
    QLineEdit* telefon_;
    QLineEdit* cep_;
    QLineEdit* fax_;
    QLineEdit* tcNo_;
    QComboBox* grubu_;
    QCheckBox* bakim_;
    QLabel* bakimLabel_;
    QDateEdit* bakimTarihi_;
    QLineEdit* email_;
    QLineEdit* sasiNo_;
    QLineEdit* vergiNo_;
    QLineEdit* vergiDairesi_;
    QPlainTextEdit* adres_;
    QPlainTextEdit* aciklama_;
};

} // namespace kv
