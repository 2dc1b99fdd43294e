/*
 * Collects the customers' stored totals, puts them in name order and lays out the debtor list.
 * Without a group, the totals are joined in memory with the names from the finder's index, and
 * DebtorPages supplies the remaining columns later. With a group, one joined statement does the
 * work and its result is read in place. Both routes apply the same balance filter and sort by
 * name, then key. The caller sums the rows with debtorTotals first, because the layout takes the
 * totals as an argument.
 */
#include "customers/report/DebtorList.h"

#include "base/db/Query.h"
#include "base/report/DataFeed.h"
#include "base/report/Value.h"
#include "base/schema/Schema.h"
#include "core/report/Blocks.h"
#include "core/report/ColumnTable.h"
#include "customers/finder/CustomerIndex.h"
#include "customers/report/DebtorPages.h"

#include <QCollator>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace kv {

using namespace report;

namespace {

// everyDebtor reads these columns by position, so their order matters. With a debt of 500 and
// payments of 200 the balance is 300 and the customer stays; with 200 and 500 it is -300 and the
// filter drops it. If either sum is null the difference is null too, which also fails the filter.
QString sumsOf(db::Database& db, const DebtorChoice& choice)
{
    QString sql =
            QStringLiteral("SELECT Islemid, ToplamTahsilat, ToplamBorc, ToplamBorc-ToplamTahsilat AS Bakiye FROM ") +
            schema::customerTotals(db) + QStringLiteral(" AS t");
    if (!choice.includeNonDebtors) sql += QStringLiteral(" WHERE ToplamBorc-ToplamTahsilat > 0");
    return sql;
}

// Keeps a missing sum apart from a sum of zero.
std::optional<qint64> amount(const db::Statement& st, int column)
{
    if (st.isNull(column)) return std::nullopt;
    return st.value(column).toLongLong();
}

// Names ranked as a dataset sorting by them ranks them (Dataset::sort, which the list used
// when it copied every row): by the Turkish collator's keys, texts it finds equal sharing a
// rank; -1 for no name, which comes first.
class NameRanks {
public:
    // Hands out provisional ids in the order the texts are first met, one for each distinct text.
    // The views are kept without copying the characters, so the text must stay in place until
    // ranks() has run.
    int idOf(const std::string_view* adi)
    {
        if (!adi) return -1;
        const auto [it, added] = ids_.try_emplace(*adi, static_cast<int>(texts_.size()));
        if (added) texts_.push_back(*adi);
        return it->second;
    }
    // Returns the rank for each id. If Veli, Ali and Can were met in that order, with ids 0, 1 and
    // 2, the sorted order is 1, 2, 0 and the result is 2, 0, 1. The collation key of each text is
    // built once, up front, instead of at every comparison.
    std::vector<int> ranks() const
    {
        QCollator collator {QLocale(QLocale::Turkish, QLocale::Turkey)};
        collator.setNumericMode(false);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(texts_.size());
        for (const std::string_view t : texts_)
            keys.push_back(collator.sortKey(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()))));
        std::vector<int> order(texts_.size());
        std::iota(order.begin(), order.end(), 0);
        const auto key = [&keys](int i) -> const QCollatorSortKey& { return keys[static_cast<size_t>(i)]; };
        std::sort(order.begin(), order.end(), [&](int x, int y) { return key(x).compare(key(y)) < 0; });
        std::vector<int> rankOf(texts_.size());
        int rank = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            // The rank moves on only when the key differs from the one before, so names the
            // collator finds equal tie and the customer key decides between them.
            if (i > 0 && key(order[i - 1]).compare(key(order[i])) != 0) ++rank;
            rankOf[static_cast<size_t>(order[i])] = rank;
        }
        return rankOf;
    }

private:
    std::unordered_map<std::string_view, int> ids_;
    std::vector<std::string_view> texts_;
};

// Every customer of the file: the sums the file keeps, the names from the finder's index in
// memory (kept in step with the file), sorted; the other columns are read as pages are laid
// out. Nothing reads the customers' rows before the first page.
std::shared_ptr<const ReportData> everyDebtor(db::Database& db, const DebtorChoice& choice)
{
    std::vector<DebtorPages::Debtor> sums;
    std::vector<int> placeOf; // by key: the place in sums + 1, 0 for none
    std::unordered_map<qint64, int> farPlaceOf; // keys far beyond the rest
    // Gives a key's place in sums, or -1. A zero slot in the vector does not settle the matter:
    // the key may have gone into the map before the vector grew past it, so the map is asked as
    // well.
    const auto place = [&](qint64 key) -> int {
        if (key >= 0 && key < static_cast<qint64>(placeOf.size()) && placeOf[static_cast<size_t>(key)] > 0)
            return placeOf[static_cast<size_t>(key)] - 1;
        const auto it = farPlaceOf.find(key);
        return it == farPlaceOf.end() ? -1 : it->second;
    };
    {
        // The enclosing braces end this statement before the index is asked for.
        db::Statement st(db, sumsOf(db, choice));
        while (st.step()) {
            const qint64 key = st.value(0).toLongLong();
            const int at = static_cast<int>(sums.size());
            // The limit keeps one huge key from blowing up the vector, and it rises as rows
            // arrive. For the first row it is 4 * 1024 = 4096, so key 5000 goes to the map. If key
            // 3000 follows, it passes and the vector grows to 3000 * 2 + 1024 = 7024 slots, with
            // slot 5000 left at zero. Negative keys go to the map too.
            if (key >= 0 && key < 4 * (static_cast<qint64>(sums.size()) + 1024)) {
                if (key >= static_cast<qint64>(placeOf.size())) placeOf.resize(static_cast<size_t>(key) * 2 + 1024, 0);
                placeOf[static_cast<size_t>(key)] = at + 1;
            } else {
                farPlaceOf.emplace(key, at);
            }
            sums.push_back({key, amount(st, 1), amount(st, 2), amount(st, 3)});
        }
    }
    // The join: only keys the customers' table has, with their names.
    struct Listed {
        // Holds the provisional id at first and the rank later; -1 stays as it is and sorts first.
        int name;
        qint64 sirano;
        int sums;
    };
    std::vector<Listed> listed;
    listed.reserve(sums.size());
    NameRanks names;
    // Held in a local because NameRanks keeps views of the names the index passes out.
    const auto index = CustomerIndex::of(db);
    index->forEachName([&](qint64 sirano, const std::string_view* adi) {
        // A customer without sums is skipped before idOf is called, so only names that will be
        // listed are ranked.
        if (const int at = place(sirano); at >= 0) listed.push_back({names.idOf(adi), sirano, at});
    });
    const std::vector<int> rankOf = names.ranks();
    // Must come before the sort: until then the numbers only tell in which order the names were
    // met.
    for (Listed& l : listed)
        if (l.name >= 0) l.name = rankOf[static_cast<size_t>(l.name)];
    // The customer key breaks ties, because std::sort does not keep equal elements in their
    // earlier order.
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return a.name != b.name ? a.name < b.name : a.sirano < b.sirano;
    });
    std::vector<DebtorPages::Debtor> debtors;
    debtors.reserve(listed.size());
    for (const Listed& l : listed) debtors.push_back(sums[static_cast<size_t>(l.sums)]);
    return std::make_shared<DebtorPages>(db, std::move(debtors));
}

} // namespace

std::shared_ptr<const ReportData> debtorRows(db::Database& db, const DebtorChoice& choice)
{
    if (!choice.group) return everyDebtor(db, choice);
    // The customers' sums the file keeps, then each customer read by key: no account row is
    // read, however long the accounts.
    auto rows = std::make_shared<db::Query>(db);
    // The query is shared because the returned rows go on reading from it after this function
    // ends. This reference is only a shorthand for setting it up.
    db::Query& q = *rows;
    q.add(QStringLiteral("SELECT m.Sirano AS Sirano, m.Adi AS Adi, m.Soyadi AS Soyadi, m.Cep AS Cep, m.TcNo AS TcNo, "
                         "k.ToplamTahsilat AS ToplamTahsilat, k.ToplamBorc AS ToplamBorc, k.Bakiye AS Bakiye"));
    q.add(QStringLiteral(
                  "FROM (SELECT Islemid, ToplamTahsilat, ToplamBorc, ToplamBorc-ToplamTahsilat AS Bakiye FROM ") +
          schema::customerTotals(db) + QStringLiteral(" AS t"));
    if (!choice.includeNonDebtors) q.add(QStringLiteral("WHERE ToplamBorc-ToplamTahsilat > 0"));
    // The inner join drops totals whose customer row no longer exists.
    q.add(QStringLiteral(") AS k INNER JOIN tblmusteri m ON m.Sirano = k.Islemid"));
    if (choice.group) {
        // Customers whose group is null match no value here, not even an empty one.
        q.add(QStringLiteral("WHERE m.Grubu = prm_grubu"));
        q.setParam(QStringLiteral("prm_grubu"), *choice.group);
    }
    q.open();
    // Customers of the same name in the order of their keys.
    q.sort(QStringLiteral("Adi ASC, Sirano ASC"));
    // Read where they stand: a list of every customer is not copied once more.
    return rowsIn(std::move(rows),
                  {QStringLiteral("ToplamTahsilat"), QStringLiteral("ToplamBorc"), QStringLiteral("Bakiye")});
}

std::shared_ptr<TableData> debtorRows(const db::Dataset& rows)
{
    return rowsOf(rows, {QStringLiteral("ToplamTahsilat"), QStringLiteral("ToplamBorc"), QStringLiteral("Bakiye")});
}

DebtorTotals debtorTotals(const ReportData& rows)
{
    DebtorTotals t;
    const int borc = rows.fieldIndex(QStringLiteral("ToplamBorc"));
    const int tahsilat = rows.fieldIndex(QStringLiteral("ToplamTahsilat"));
    const int bakiye = rows.fieldIndex(QStringLiteral("Bakiye"));
    // If one of the three columns is missing, all the totals keep their initial values instead of
    // being partly filled.
    if (borc < 0 || tahsilat < 0 || bakiye < 0) return t;
    for (int r = 0; r < rows.rowCount(); ++r) {
        t.borc = t.borc + toMoney(rows.value(r, borc));
        t.tahsilat = t.tahsilat + toMoney(rows.value(r, tahsilat));
        // The balance is summed from its own column, not worked out from the other two totals.
        t.bakiye = t.bakiye + toMoney(rows.value(r, bakiye));
    }
    return t;
}

QString debtorCriterion(const std::optional<QString>& group)
{
    // No group means everyone; a group that is present but empty leaves nothing after the colon.
    return QStringLiteral("Kriter : ") + (group ? *group : QStringLiteral("Tüm Kişiler"));
}

Report debtorListReport(const CompanyInfo& company, const QString& criterion, const DebtorTotals& totals)
{
    constexpr double pt = 8;
    Report report(PageSetup::a4Portrait().margins(5));
    report.setTitle(QStringLiteral("Borçlu Listesi")).setExportName(QStringLiteral("borclulistesi"));
    const double width = report.page().contentWidth();

    Band& header = report.band(BandKind::PageHeader);
    header.add(text(QStringLiteral("Borçlu Listesi"))
                       .at(width * 0.3, 0, width * 0.4, 9)
                       .pointSize(14)
                       .bold()
                       .center()
                       .frame());
    header.add(hline(0, 11, width));
    const LabelPlacement left {0, 26, width * 0.5 - 30, 9, true, false, false};
    const LabelPlacement right {width * 0.55, 32, width * 0.45 - 35, 9, true, true, true};
    const double l =
            addLabelValues(header, 12.5, left,
                           {textPair(QStringLiteral("Firma Adı"), company.adi),
                            LabelValue {QStringLiteral("Rapor Tarihi"), Value::printDateTime(), Format::DateTime},
                            LabelValue {QStringLiteral("Borçlu Müşteri"), Value::rowCount(), Format::Auto}});
    // These totals arrive finished from the caller and are placed as text, while the summary band
    // adds up the columns itself.
    const double r = addLabelValues(header, 12.5, right,
                                    {textPair(QStringLiteral("Toplam Borç"), totals.borc.format()),
                                     textPair(QStringLiteral("Toplam Tahsilat"), totals.tahsilat.format()),
                                     textPair(QStringLiteral("Toplam Bakiye"), totals.bakiye.format())});
    // The two label blocks can end at different heights, so the lower one decides. With ends at 27
    // and 25 the rule is drawn at 28 and the band is 29.5 high.
    const double bottom = qMax(l, r) + 1;
    header.add(hline(0, bottom, width));
    header.setHeight(bottom + 1.5);

    const auto cell = [](const char* name) { return field(QLatin1String(name)).pointSize(pt); };
    // Amounts into the tens of millions at full size, larger ones smaller, never cut.
    const auto money = [&](const char* name) { return cell(name).format(Format::Money).right().shrink(6); };
    // The widths add up to 10 + 30 + 30 + 22 + 24 + 28 + 28 + 28 = 200, exactly A4's 210 mm less
    // the two 5 mm margins. The summary band looks columns up by these titles, so a renamed title
    // has to change there as well.
    ColumnTable table;
    table.add(QStringLiteral("No"), 10, lineNumber().pointSize(pt))
            .add(QStringLiteral("Adı"), 30, cell("Adi").wrap())
            .add(QStringLiteral("Soyadı"), 30, cell("Soyadi").wrap())
            .add(QStringLiteral("Plaka"), 22, cell("TcNo").wrap())
            .add(QStringLiteral("Cep"), 24, cell("Cep").wrap())
            .add(QStringLiteral("Toplam Borç"), 28, money("ToplamBorc"))
            .add(QStringLiteral("Toplam Tahsilat"), 28, money("ToplamTahsilat"))
            .add(QStringLiteral("Bakiye"), 28, money("Bakiye"));
    TextStyle titles;
    titles.bold = true;
    titles.underline = true;
    titles.pointSize = pt;
    Band& columnHeader = report.band(BandKind::ColumnHeader);
    table.placeTitles(columnHeader, 0, 5, titles);
    // The column titles are not repeated on every page, unlike the heading above them.
    columnHeader.setHeight(6).setEveryPage(false);
    table.placeCells(report.band(BandKind::Detail), 4.5);

    Band& summary = report.band(BandKind::Summary);
    summary.setHeight(7);
    // The criterion is 90 wide and the Cep column starts at 10 + 30 + 30 + 22 = 92, so it ends
    // just short of the TOPLAM label.
    summary.add(text(criterion).at(0, 1, 90, 5).pointSize(pt).bold().wrap());
    summary.add(table.under(QStringLiteral("Cep"), text(QStringLiteral("TOPLAM")).pointSize(9).bold(), 1, 5));
    const auto total = [](const char* name) {
        return sum(QLatin1String(name)).format(Format::Pattern).pointSize(9).bold().shrink(6);
    };
    summary.add(table.under(QStringLiteral("Toplam Borç"), total("ToplamBorc"), 1, 5));
    summary.add(table.under(QStringLiteral("Toplam Tahsilat"), total("ToplamTahsilat"), 1, 5));
    summary.add(table.under(QStringLiteral("Bakiye"), total("Bakiye"), 1, 5));

    Band& footer = report.band(BandKind::PageFooter);
    // The height comes from what the footer block returns, so the block has to be placed before
    // the band can be sized.
    footer.setHeight(addCompanyFooter(footer, company, width, FooterLayout::ThreeColumns) + 1);
    return report;
}

} // namespace kv
