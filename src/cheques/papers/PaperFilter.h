#pragma once

#include "cash/book/CashFilter.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kv {

// The received and issued kinds, stored in CekTuru / SenetTuru.
inline QString receivedKind()
{
    return QStringLiteral("Alınan");
}
inline QString issuedKind()
{
    return QStringLiteral("Verilen");
}
inline QString allChoice()
{
    return QStringLiteral("Tümü");
}

// What differs between the cheque book and the note book as far as the list goes.
struct PaperTable {
    QString table; // tblcek, tblsenet
    QString kindColumn; // CekTuru, SenetTuru
    QString dateColumn; // KesideTarihi, OdemeTarihi
    QString receivedChoice; // "Alınan Çekler"
    QString issuedChoice; // "Verilen Çekler"
    QStringList states; // the state filter's entries after "Tümü"
    QString firstSearch; // the default search option
    QString firstSearchColumn; // the column it searches
    QString otherSearch; // "Alacaklı Adına Göre Ara"
    QString otherSearchColumn; // Alacakli

    static const PaperTable& cheques();
    static const PaperTable& notes();

    QStringList kindChoices() const { return {allChoice(), receivedChoice, issuedChoice}; }
    QStringList stateChoices() const { return QStringList {allChoice()} + states; }
    QStringList searchChoices() const { return {firstSearch, otherSearch}; }
};

// The book's filters as the boxes hold them.
struct PaperFilter {
    bool byDate = false;
    QDate ilkTarih;
    QDate sonTarih;
    QString kind = allChoice();
    QString state = allChoice();
    QString searchOption; // empty: the table's first option
    QString text; // the holder's or creditor's name begins with it
};

// The list's WHERE part: the date range (a fixed wide one when the date filter is off, so
// that rows without a date never show), the kind, the state, and the begins-with search,
// always present, so an empty search lists the rows whose searched name is filled.
SqlCondition paperCondition(const PaperTable& table, const PaperFilter& filter);

} // namespace kv
