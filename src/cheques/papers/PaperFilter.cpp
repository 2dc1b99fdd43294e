/*
 * Describes the cheque and the note table to the list code and turns the filter boxes into a WHERE
 * clause with its parameters. Table and column names come from the fixed PaperTable descriptions
 * and go into the SQL text, while what the user enters is bound as a parameter.
 */
#include "cheques/papers/PaperFilter.h"

#include "base/format/RunFormats.h"

namespace kv {

// Built on the first call and kept until the program ends, so a PaperList may hold a reference to
// it. The values follow the field order of PaperTable; two swapped texts would still compile.
const PaperTable& PaperTable::cheques()
{
    static const PaperTable t {QStringLiteral("tblcek"),
                               QStringLiteral("CekTuru"),
                               QStringLiteral("KesideTarihi"),
                               QStringLiteral("Alınan Çekler"),
                               QStringLiteral("Verilen Çekler"),
                               {QStringLiteral("Ödendi"), QStringLiteral("Ödenmedi"), QStringLiteral("Tahsil Edildi"),
                                QStringLiteral("Tahsil Edilmedi"), QStringLiteral("Ciro Edildi")},
                               QStringLiteral("Hesap Sahibine Göre Ara"),
                               QStringLiteral("HesapSahibi"),
                               QStringLiteral("Alacaklı Adına Göre Ara"),
                               QStringLiteral("Alacakli")};
    return t;
}

const PaperTable& PaperTable::notes()
{
    static const PaperTable t {
            QStringLiteral("tblsenet"),
            QStringLiteral("SenetTuru"),
            QStringLiteral("OdemeTarihi"),
            QStringLiteral("Alınan Senetler"),
            QStringLiteral("Verilen Senetler"),
            {QStringLiteral("Ödendi"), QStringLiteral("Ödenmedi"), QStringLiteral("Avukata Verildi")},
            QStringLiteral("Borçlu Adına Göre Ara"),
            QStringLiteral("BorcluAdi"),
            QStringLiteral("Alacaklı Adına Göre Ara"),
            QStringLiteral("Alacakli")};
    return t;
}

SqlCondition paperCondition(const PaperTable& table, const PaperFilter& filter)
{
    SqlCondition c;
    // Both ends must be valid; with one missing, the date filter counts as off.
    const bool byDate = filter.byDate && filter.ilkTarih.isValid() && filter.sonTarih.isValid();
    c.where = QStringLiteral(" WHERE %1 BETWEEN :prm_ilktarih AND :prm_sontarih").arg(table.dateColumn);
    c.params.insert(QStringLiteral("prm_ilktarih"), byDate ? dbDate(filter.ilkTarih) : QStringLiteral("1899-01-01"));
    c.params.insert(QStringLiteral("prm_sontarih"), byDate ? dbDate(filter.sonTarih) : QStringLiteral("2099-12-31"));
    QString kind;
    // The box texts are translated to the stored kinds. "Tümü" or an unknown text leaves kind
    // empty and adds no clause.
    if (filter.kind == table.receivedChoice) kind = receivedKind();
    if (filter.kind == table.issuedChoice) kind = issuedKind();
    if (!kind.isEmpty()) {
        c.where += QStringLiteral(" AND %1=:prm_tur").arg(table.kindColumn);
        c.params.insert(QStringLiteral("prm_tur"), kind);
    }
    // Only a state the table lists narrows the rows; "Tümü" is not among them.
    if (table.states.contains(filter.state)) {
        c.where += QStringLiteral(" AND Durumu=:prm_durum");
        c.params.insert(QStringLiteral("prm_durum"), filter.state);
    }
    // Any option other than an empty one or the first searches the other column.
    const bool first = filter.searchOption.isEmpty() || filter.searchOption == table.firstSearch;
    c.where += QStringLiteral(" AND %1 LIKE :prm_ara ESCAPE '\\'")
                       .arg(first ? table.firstSearchColumn : table.otherSearchColumn);
    c.params.insert(QStringLiteral("prm_ara"), likePrefix(filter.text));
    return c;
}

} // namespace kv
