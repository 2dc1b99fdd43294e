#pragma once

#include "base/settings/SingleRow.h"

namespace kv {

// Which start-up reminders look back past today, and the stock threshold.
struct ReminderSettings {
    bool godeme = false; // customers' promised payments
    bool tgodeme = false; // promised payments to suppliers
    bool gsenet = false; // unpaid promissory notes
    bool gcek = false; // cheques not cashed or paid
    bool gbakim = false; // maintenance dates already past
    bool gstok = false; // products running short
    int gmiktar = 5; // ... below this quantity
    bool operator==(const ReminderSettings&) const = default;
};

// Cash-book entries written together with collections and supplier payments.
struct CashSettings {
    bool otomatikGelir = false;
    bool otomatikGider = false;
    bool operator==(const CashSettings&) const = default;
};

// Backups when the program closes.
struct BackupSettings {
    bool otoYedek = false;
    QString otoYedekYolu;
    bool yedeklemeSor = false;
    bool operator==(const BackupSettings&) const = default;
};

// The single row of tblayar, a group of settings at a time.
class AppSettings {
public:
    explicit AppSettings(db::Database& db) : row_(db, QStringLiteral("tblayar")) { }

    ReminderSettings reminders() const;
    void saveReminders(const ReminderSettings& s);

    CashSettings cash() const;
    void saveCash(const CashSettings& s);
    // The cash page writes the income switch alone, at once.
    void saveAutoIncome(bool on);

    BackupSettings backup() const;
    void saveBackup(const BackupSettings& s);

    // The note printed at the foot of the work order report; empty when none.
    QString workOrderNote() const;
    // Empty text removes the note.
    void saveWorkOrderNote(const QString& text);

private:
    SingleRow row_;
};

} // namespace kv
