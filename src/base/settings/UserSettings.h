#pragma once

#include "base/settings/SingleRow.h"

namespace kv {

// The single row of tbluser as the login and the settings window use it: whether a
// password is asked at start, the password and its recovery code (both kept only as
// hashes), and the currency of the run.
//
// The recovery code lets the owner set a new password at the login without the old one.
// It is made whenever a password is set, shown once, and lives in tbluser.KurtarmaKodu, a
// column added the first time a code is stored (older files work on without it).
class UserSettings {
public:
    static QString securityOn() { return QStringLiteral("GüvenlikAçık"); }
    static QString securityOff() { return QStringLiteral("GüvenlikKapalı"); }

    enum class Currency { Lira, Dollar };

    static constexpr int CodeGroups = 4;
    static constexpr int CodeGroupLength = 4;

    explicit UserSettings(db::Database& db) : db_(db), row_(db, QStringLiteral("tbluser")) { }

    // Asked unless switched off, as the start-up decides.
    bool passwordAsked() const;
    // A password (hash or an older file's plain text) other than blanks is stored.
    bool hasPassword() const;

    // A password is asked at start and one is stored: the password in use right now.
    bool passwordInUse() const { return passwordAsked() && hasPassword(); }

    // Stores the hashes of the new password and of a fresh recovery code in one write and
    // switches the question on; the code goes to *recoveryCode. False (nothing written)
    // when the text is only blanks or hashing failed.
    bool definePassword(const QString& plain, QString* recoveryCode = nullptr);
    // Switches the question on with the stored password; an older plain value is hashed.
    // A file without a recovery code gets one, given in *newCode (else that is emptied).
    void keepPassword(QString* newCode = nullptr);
    // Switches the question off; the stored password stays.
    void switchOff();
    // Replaces the stored password and its recovery code without touching the switch (the
    // forgotten-password path).
    bool replacePassword(const QString& plain, QString* recoveryCode = nullptr);

    bool hasRecoveryCode() const;
    // Whether the typed text is the stored recovery code (blanks, dashes and small letters
    // do not count). False when no code is stored.
    bool checkRecoveryCode(const QString& typed) const;

    // The login check. A correct older plain value is replaced by its hash.
    bool checkLogin(const QString& typed);

    Currency currency() const;
    // Stores "$" or "T" and makes "$" or "TL" the currency symbol of the run.
    void setCurrency(Currency currency);

private:
    QString storedPassword() const;
    QString storedRecoveryCode() const;
    // Adds the hashes of a fresh code to values; the code goes to *code. False when hashing failed.
    bool addRecoveryCode(QVariantMap& values, QString* code);
    db::Database& db_;
    SingleRow row_;
};

} // namespace kv
