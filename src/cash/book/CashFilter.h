#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kv::db {
class Query;
}

namespace kv {

// The cash book's five filter values. The list, the dialog's totals and the printed list
// all read their rows under exactly these conditions.
struct CashFilter {
    static QString allRecords() { return QStringLiteral("Tüm Kayıtlar"); }
    static QString allTypes() { return QStringLiteral("Tümü"); }
    // "Tüm Kayıtlar", "Giren", "Çıkan"
    static QStringList recordTypes();
    // "Tümü", the four money types, and an empty entry that lists every row of the table.
    static QStringList moneyTypeChoices();

    QDate ilkTarih;
    QDate sonTarih;
    QString aciklama; // the description's beginning
    QString kayitTuru = allRecords();
    QString paraTipi = allTypes();

    // A money type or record type that is none of the named entries (the empty sixth
    // entry) drops every condition: the whole table is listed.
    bool listsEverything() const;
    // The money type a balance is restricted to; empty for every type.
    QString balanceType() const;
};

// The WHERE part (empty for no condition, otherwise starting with " WHERE ") and its values.
struct SqlCondition {
    QString where;
    QVariantMap params;
    void bind(db::Query& query) const;
};
SqlCondition listCondition(const CashFilter& filter);

// The text bound for "starts with": LIKE's wildcards in the typed text count as themselves.
QString likePrefix(const QString& typed);

} // namespace kv
