/*
 * Keeps the result of a customer search as a list of keys with a current position, and reads the
 * customers behind the keys in blocks when they are asked for. The search methods hand over one
 * condition in two forms, SQL with parameters and index terms. run uses the terms for the name
 * order, which the in-memory index already has, and the SQL for any other order. Condition and
 * order are kept after a run, so sortBy and refresh can run them again and find the current
 * customer anew.
 */
#include "customers/finder/CustomerSearch.h"

#include "base/db/Database.h"
#include "base/db/LikePattern.h"
#include "base/db/TurkishCollation.h"
#include "base/format/TurkishText.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int blockSize = 100;

QString containing(const QString& text)
{
    return db::likeContaining(text);
}

QString like(const QString& expression, const QString& param)
{
    return db::likeTest(expression, param);
}

// Sirano as the last sort column gives customers with equal texts a fixed order; sorting by Sirano
// itself needs neither that nor the collation.
QString orderOf(const QString& column)
{
    if (column.compare(QLatin1String("Sirano"), Qt::CaseInsensitive) == 0) return QStringLiteral("Sirano");
    return column + QStringLiteral(" Collate ") + turkishCollation + QStringLiteral(", Sirano");
}

const QString adiParam = QStringLiteral("prm_adi");
const QString soyadiParam = QStringLiteral("prm_soyadi");
const QString nameOrder = orderOf(QStringLiteral("Adi"));

QString bothNames()
{
    return like(QStringLiteral("Adi"), adiParam) + QStringLiteral(" And ") +
           like(QStringLiteral("Soyadi"), soyadiParam);
}

QVariantMap names(const QString& adi, const QString& soyadi)
{
    return {{adiParam, containing(adi)}, {soyadiParam, containing(soyadi)}};
}

using Term = CustomerIndex::Term;

Term term(int field, const QString& text)
{
    return {field, text.toUtf8()};
}

} // namespace

CustomerSearch::CustomerSearch(db::Database& db) : db_(db), index_(CustomerIndex::of(db)) { }

// where with params and terms must describe the same condition: run picks one or the other by the
// order, and a re-sort would otherwise change which customers are found.
void CustomerSearch::search(const QString& where, const QVariantMap& params, std::vector<CustomerIndex::Term> terms)
{
    where_ = where;
    params_ = params;
    terms_ = std::move(terms);
    order_ = nameOrder;
    searched_ = true;
    run();
}

void CustomerSearch::run()
{
    // Emptied first, so a query that throws leaves an empty list and not the keys of the search
    // before.
    close();
    if (order_ == nameOrder) {
        keys_ = index_->match(terms_);
        // Rounded up, with no block read yet: 250 keys give (250 + 99) / 100 = 3 blocks.
        blocks_.resize((keys_.size() + blockSize - 1) / blockSize);
        current_ = keys_.empty() ? -1 : 0;
        return;
    }
    QString sql = QStringLiteral("Select Sirano From tblmusteri");
    if (!where_.isEmpty()) sql += QStringLiteral(" Where ") + where_;
    sql += QStringLiteral(" Order By ") + order_;
    db::Statement st(db_, sql);
    for (auto it = params_.begin(); it != params_.end(); ++it) st.bind(it.key(), it.value());
    std::vector<qint64> keys;
    while (st.step()) keys.push_back(st.value(0).toLongLong());
    keys_ = std::move(keys);
    blocks_.resize((keys_.size() + blockSize - 1) / blockSize);
    current_ = keys_.empty() ? -1 : 0;
}

// The condition and order stay, so refresh after a close brings the same search back.
void CustomerSearch::close()
{
    keys_.clear();
    blocks_.clear();
    current_ = -1;
}

void CustomerSearch::all(Order order)
{
    search(QString(), {}, {});
    if (order == Order::ByKey) sortBy(QStringLiteral("Sirano"));
}

void CustomerSearch::byName(const QString& adi, const QString& soyadi)
{
    // An empty surname is left out of the condition, since testing it would drop the customers
    // whose surname is null: Like gives no match on null, even for an empty text.
    if (soyadi.isEmpty())
        search(like(QStringLiteral("Adi"), adiParam), {{adiParam, containing(adi)}}, {term(CustomerIndex::Adi, adi)});
    else
        search(bothNames(), names(adi, soyadi), {term(CustomerIndex::Adi, adi), term(CustomerIndex::Soyadi, soyadi)});
}

void CustomerSearch::bySurname(const QString& adi, const QString& soyadi)
{
    if (adi.isEmpty())
        search(like(QStringLiteral("Soyadi"), soyadiParam), {{soyadiParam, containing(soyadi)}},
               {term(CustomerIndex::Soyadi, soyadi)});
    else
        search(bothNames(), names(adi, soyadi), {term(CustomerIndex::Adi, adi), term(CustomerIndex::Soyadi, soyadi)});
}

void CustomerSearch::byMobile(const QString& typed)
{
    if (typed.isEmpty()) return all();
    const QString param = QStringLiteral("prm_cep");
    search(like(QStringLiteral("Cep"), param), {{param, containing(mobilePattern(typed))}},
           {term(CustomerIndex::Cep, mobilePattern(typed))});
}

void CustomerSearch::byPlate(const QString& plate)
{
    if (plate.isEmpty()) return all();
    const QString param = QStringLiteral("prm_plaka");
    search(like(QStringLiteral("TcNo"), param), {{param, containing(plate)}}, {term(CustomerIndex::TcNo, plate)});
}

void CustomerSearch::byChassis(const QString& text)
{
    if (text.trimmed().isEmpty()) return all();
    const QString param = QStringLiteral("prm_sasino");
    // A null part makes the whole text null, so such a customer is not found.
    search(like(QStringLiteral("(SasiNo || Lakabi || Telefon)"), param), {{param, containing(text)}},
           {term(CustomerIndex::Chassis, text)});
}

// column goes into the SQL text as it stands, so it must be a column name of tblmusteri and never
// typed text.
void CustomerSearch::sortBy(const QString& column)
{
    // Taken before run, which puts the current position on the first row; it stays there when the
    // customer is no longer found.
    const qint64 keep = currentSirano();
    order_ = orderOf(column);
    run();
    locate(keep);
}

void CustomerSearch::refresh()
{
    if (!searched_) return all();
    const qint64 keep = currentSirano();
    run();
    locate(keep);
}

void CustomerSearch::moveTo(int position)
{
    if (keys_.empty()) return;
    current_ = std::clamp(position, 0, count() - 1);
}

bool CustomerSearch::locate(qint64 sirano)
{
    const auto it = std::find(keys_.begin(), keys_.end(), sirano);
    // Key 0 stands for no customer. A miss leaves the current position as it was.
    if (sirano == 0 || it == keys_.end()) return false;
    current_ = static_cast<int>(it - keys_.begin());
    return true;
}

// The reference holds until the next run or close, which drops the blocks.
const CustomerLine& CustomerSearch::line(int position) const
{
    static const CustomerLine none;
    if (position < 0 || position >= count()) return none;
    const auto at = static_cast<size_t>(position);
    const auto& block = blocks_[at / blockSize];
    if (!block) readBlock(position);
    return (*block)[at % blockSize];
}

void CustomerSearch::readBlock(int position) const
{
    // With 230 keys, position 215 gives first 200 and end 230, so block 2 gets 30 lines.
    const int first = position - position % blockSize;
    const int end = std::min(count(), first + blockSize);
    QStringList params;
    for (int i = first; i < end; ++i) params << QStringLiteral(":k%1").arg(i - first);
    // The query returns its rows in no set order, so each row finds its place by its key.
    QHash<qint64, int> placeOf;
    for (int i = first; i < end; ++i) placeOf.insert(keys_[static_cast<size_t>(i)], i);
    auto& block = blocks_[static_cast<size_t>(first / blockSize)];
    // Made before the query, so line has a block to return from even when the read fails, and a
    // failed block is not read again before the next run or close.
    block = std::make_unique<std::vector<CustomerLine>>(static_cast<size_t>(end - first));
    std::vector<CustomerLine>& lines = *block;
    try {
        db::Statement st(db_, QStringLiteral("Select Sirano, Adi, Soyadi, Cep, TcNo, SasiNo From tblmusteri "
                                             "Where Sirano In (%1)")
                                      .arg(params.join(u',')));
        for (int i = first; i < end; ++i) st.bind(i - first + 1, keys_[static_cast<size_t>(i)]);
        while (st.step()) {
            const qint64 key = st.value(0).toLongLong();
            CustomerLine& l = lines[static_cast<size_t>(placeOf.value(key) - first)];
            l = {key,
                 st.value(1).toString(),
                 st.value(2).toString(),
                 st.value(3).toString(),
                 st.value(4).toString(),
                 st.value(5).toString()};
        }
    } catch (const db::DbError&) {
        // Painting cannot stop for an error: the cells stay empty, the key is still the choice.
    }
    // A customer deleted since the search shows empty but is not read again and again.
    for (int i = first; i < end; ++i) {
        CustomerLine& l = lines[static_cast<size_t>(i - first)];
        if (l.sirano == 0) l.sirano = keys_[static_cast<size_t>(i)];
    }
}

} // namespace kv
