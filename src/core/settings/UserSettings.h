#pragma once

#include "settings/SingleRow.h"

namespace kv {

// The single row of tbluser as the login and the settings window use it: whether a
// password is asked at start, the password (kept as a hash), and the currency of the run.
class UserSettings {
public:
    static QString securityOn() { return QStringLiteral("GüvenlikAçık"); }
    static QString securityOff() { return QStringLiteral("GüvenlikKapalı"); }

    enum class Currency { Lira, Dollar };

    explicit UserSettings(db::Database& db) : row_(db, QStringLiteral("tbluser")) {}

    // Asked unless switched off, as the start-up decides.
    bool passwordAsked() const;
    // A password (hash or an older file's plain text) other than blanks is stored.
    bool hasPassword() const;

    // Stores the hash of the new password and switches the question on. False (nothing
    // written) when the text is only blanks or hashing failed.
    bool definePassword(const QString& plain);
    // Switches the question on with the stored password; an older plain value is hashed.
    void keepPassword();
    // Switches the question off; the stored password stays.
    void switchOff();
    // Replaces the stored password without touching the switch (the forgotten-password path).
    bool replacePassword(const QString& plain);

    // The login check. A correct older plain value is replaced by its hash.
    bool checkLogin(const QString& typed);

    Currency currency() const;
    // Stores "$" or "T" and makes "$" or "TL" the currency symbol of the run.
    void setCurrency(Currency currency);

private:
    QString storedPassword() const;
    SingleRow row_;
};

} // namespace kv
