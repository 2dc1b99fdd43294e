#include "customers/finder/CustomerIndex.h"

#include "base/db/Database.h"
#include "base/db/TurkishCollation.h"

#include <algorithm>
#include <functional>
#include <map>

namespace kv {

namespace {

// Read as text, the form "Like" compares.
const QString columns =
        QStringLiteral("Select Sirano, Adi, Soyadi, Cep, TcNo, SasiNo, Lakabi, Telefon From tblmusteri");
// More written rows than this since the last search: reading everything again is quicker.
constexpr size_t rereadLimit = 200;

unsigned char folded(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// "Like '%needle%'" on UTF-8: only A–Z fold, so bytes compare one by one.
bool contains(std::string_view hay, const QByteArray& needle)
{
    const auto n = static_cast<size_t>(needle.size());
    if (n == 0) return true;
    if (hay.size() < n) return false;
    const auto* nd = reinterpret_cast<const unsigned char*>(needle.constData());
    const unsigned char first = folded(nd[0]);
    const auto* h = reinterpret_cast<const unsigned char*>(hay.data());
    for (size_t i = 0, last = hay.size() - n; i <= last; ++i) {
        if (folded(h[i]) != first) continue;
        size_t k = 1;
        while (k < n && folded(h[i + k]) == folded(nd[k])) ++k;
        if (k == n) return true;
    }
    return false;
}

void foldInPlace(std::string& text, size_t from)
{
    for (size_t i = from; i < text.size(); ++i)
        text[i] = static_cast<char>(folded(static_cast<unsigned char>(text[i])));
}

} // namespace

std::string_view CustomerIndex::Entry::field(int f) const
{
    if (f == Chassis) return {text.data() + end[TcNo], end[Telefon] - end[TcNo]};
    const std::uint32_t from = f == 0 ? 0 : end[static_cast<size_t>(f - 1)];
    return {text.data() + from, end[static_cast<size_t>(f)] - from};
}

std::shared_ptr<CustomerIndex> CustomerIndex::of(db::Database& db)
{
    return db::sharedPerConnection<CustomerIndex>(db, [&db] { return new CustomerIndex(db); });
}

CustomerIndex::CustomerIndex(db::Database& db) : db_(db), watch_(db, QStringLiteral("tblmusteri")) { }

CustomerIndex::~CustomerIndex() = default;

bool CustomerIndex::before(const Entry& a, const Entry& b)
{
    // Null names first, as the statement's order puts them.
    if (a.isNull(Adi) != b.isNull(Adi)) return a.isNull(Adi);
    if (!a.isNull(Adi)) {
        const std::string_view x = a.field(Adi), y = b.field(Adi);
        const int c = compareTurkish(x.data(), static_cast<int>(x.size()), y.data(), static_cast<int>(y.size()));
        if (c != 0) return c < 0;
    }
    return a.sirano < b.sirano;
}

namespace {

template<class E> void readEntry(const db::Statement& st, E& e)
{
    e.sirano = st.value(0).toLongLong();
    e.text.clear();
    e.nulls = 0;
    for (int f = 0; f < static_cast<int>(e.end.size()); ++f) {
        if (st.isNull(f + 1))
            e.nulls |= static_cast<std::uint8_t>(1U << f);
        else {
            const size_t from = e.text.size();
            e.text += st.textOf(f + 1);
            // Only the name keeps its letters as stored, for the order; the rest are kept
            // as "Like" compares them, so a search is a plain substring search.
            if (f != 0) foldInPlace(e.text, from);
        }
        e.end[static_cast<size_t>(f)] = static_cast<std::uint32_t>(e.text.size());
    }
    e.text.shrink_to_fit();
}

} // namespace

std::vector<CustomerIndex::Entry> CustomerIndex::readAll(db::Database& db, const db::Blocks* blocks,
                                                         const std::atomic<bool>* stop)
{
    std::vector<Entry> entries;
    if (blocks) {
        db::readInBlocks(
                db, columns, QStringLiteral("Sirano"), *blocks,
                [&entries](const db::Statement& st) { readEntry(st, entries.emplace_back()); }, *stop);
    } else {
        db::Statement st(db, columns);
        while (st.step()) readEntry(st, entries.emplace_back());
    }
    std::sort(entries.begin(), entries.end(), before);
    entries.shrink_to_fit();
    return entries;
}

void CustomerIndex::reloadAll()
{
    loaded_ = false;
    watch_.reset();
    entries_ = readAll(db_, nullptr, nullptr);
    loaded_ = true;
}

void CustomerIndex::fillBehind(db::Opener open, db::Blocks blocks)
{
    // A write not yet committed on this connection could be missed by the other one.
    if (loaded_ || behind_.pending() || db_.inTransaction()) return;
    // Every write from here on is read again once the fill is taken up.
    watch_.reset();
    behind_.start(std::move(open), [blocks = std::move(blocks)](db::Database& db, const std::atomic<bool>& stop) {
        return readAll(db, &blocks, &stop);
    });
}

void CustomerIndex::reread(const std::vector<qint64>& keys)
{
    db::Statement st(db_, columns + QStringLiteral(" Where Sirano = :prm_sirano"));
    for (const qint64 key : keys) {
        st.reset();
        st.bind(QStringLiteral("prm_sirano"), key);
        const bool found = st.step();
        const auto old =
                std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.sirano == key; });
        if (!found) {
            if (old != entries_.end()) entries_.erase(old);
            continue;
        }
        Entry e;
        readEntry(st, e);
        // Most writes leave the name alone: the customer keeps its place.
        if (old != entries_.end() && old->isNull(Adi) == e.isNull(Adi) && old->field(Adi) == e.field(Adi)) {
            *old = std::move(e);
            continue;
        }
        if (old != entries_.end()) entries_.erase(old);
        const auto at = std::lower_bound(entries_.begin(), entries_.end(), e, before);
        entries_.insert(at, std::move(e));
    }
}

void CustomerIndex::bringUpToDate()
{
    if (behind_.pending()) {
        if (auto filled = behind_.take()) {
            entries_ = std::move(*filled);
            loaded_ = true;
        }
    }
    if (!loaded_ || watch_.othersWrote() || watch_.changedCount() > rereadLimit) {
        reloadAll();
        return;
    }
    if (watch_.changedCount() == 0) return;
    try {
        reread(watch_.takeChanged());
    } catch (...) {
        loaded_ = false; // half read: everything again next time
        throw;
    }
}

void CustomerIndex::forEachName(const std::function<void(qint64, const std::string_view*)>& each)
{
    bringUpToDate();
    for (const Entry& e : entries_) {
        if (e.isNull(Adi)) {
            each(e.sirano, nullptr);
        } else {
            const std::string_view adi = e.field(Adi);
            each(e.sirano, &adi);
        }
    }
}

namespace {

// A term ready to test: the needle folded as the index's texts are (all but the name), and
// a searcher made once for all customers (digits repeat a lot in numbers: a plain search
// would try every zero).
struct Needle {
    int field;
    QByteArray text;
    std::string folded;
    std::boyer_moore_horspool_searcher<std::string::const_iterator> searcher; // points into folded

    Needle(int f, const QByteArray& typed, std::string foldedText)
            : field(f), text(typed), folded(std::move(foldedText)), searcher(folded.cbegin(), folded.cend())
    { }
    Needle(const Needle&) = delete;
    Needle& operator=(const Needle&) = delete;
};

} // namespace

std::vector<qint64> CustomerIndex::match(const std::vector<Term>& terms)
{
    bringUpToDate();
    std::vector<qint64> keys;
    keys.reserve(terms.empty() ? entries_.size() : 256);
    std::vector<std::unique_ptr<Needle>> needles;
    for (const Term& t : terms) {
        std::string folded = t.text.toStdString();
        foldInPlace(folded, 0);
        needles.push_back(std::make_unique<Needle>(t.field, t.text, std::move(folded)));
    }
    for (const Entry& e : entries_) {
        bool all = true;
        for (const auto& n : needles) {
            const bool isNull = n->field == Chassis ? (e.isNull(SasiNo) || e.isNull(Lakabi) || e.isNull(Telefon))
                                                    : e.isNull(n->field);
            if (isNull) {
                all = false;
                break;
            }
            const std::string_view text = e.field(n->field);
            if (n->field == Adi)
                all = contains(text, n->text);
            else if (!n->folded.empty())
                all = std::search(text.begin(), text.end(), n->searcher) != text.end();
            if (!all) break;
        }
        if (all) keys.push_back(e.sirano);
    }
    return keys;
}

} // namespace kv
