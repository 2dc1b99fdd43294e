#include "workorders/orders/WorkOrderIndex.h"

#include "base/db/Database.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace kv {

namespace {

// "Pasif = 0" is left to the database, so that an empty or odd flag counts as it does there.
const QString orderColumns =
        QStringLiteral("SELECT Kimlik, Musid, Pasif = 0, Tarih, EmirNo, Km, Sikayet FROM tblisemirleri");
const QString customerColumns = QStringLiteral("SELECT Sirano, Adi, Soyadi, Cep, TcNo FROM tblmusteri");
// More written rows than this since the last refresh: reading everything again is quicker.
constexpr size_t rereadLimit = 500;

// UTF-16 units of UTF-8 text: one per character, two beyond the basic plane.
int utf16Length(std::string_view s)
{
    int n = 0;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c & 0xC0) != 0x80) ++n;
        if (c >= 0xF0) ++n;
    }
    return n;
}

// Text columns from `first` on, one after another, with where each ends.
template<size_t N> void readTexts(const db::Statement& st, int first, QString& text, std::array<int, N>& end)
{
    thread_local std::string buffer; // the index may be filled behind the window
    buffer.clear();
    int length = 0;
    for (size_t f = 0; f < N; ++f) {
        const std::string_view piece = st.textOf(first + static_cast<int>(f));
        buffer += piece;
        length += utf16Length(piece);
        end[f] = length;
    }
    text = QString::fromUtf8(buffer.data(), static_cast<qsizetype>(buffer.size()));
    if (text.size() == length) return;
    // Bytes that are not UTF-8 convert one by one: count each field as converted.
    text.clear();
    for (size_t f = 0; f < N; ++f) {
        const std::string_view piece = st.textOf(first + static_cast<int>(f));
        text += QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
        end[f] = static_cast<int>(text.size());
    }
}

template<size_t N> QStringView fieldOf(const QString& text, const std::array<int, N>& end, size_t f)
{
    const int from = f == 0 ? 0 : end[f - 1];
    return QStringView(text).mid(from, end[f] - from);
}

// UTF-16 units in the order of their code points, as the database compares UTF-8 bytes:
// the surrogates (characters beyond the basic plane) come after U+E000..U+FFFF.
int codePointOrder(char16_t c)
{
    if (c < 0xD800) return c;
    return c >= 0xE000 ? c - 0x800 : c + 0x2000;
}

int compareAsStored(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x != y) return codePointOrder(x) < codePointOrder(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" as a number that orders as the text does (the
// shorter text first), so that sorting tens of thousands of orders compares numbers; -1 for
// any other text.
qint64 dateKey(QStringView t)
{
    if (t.size() != 10 && t.size() != 19) return -1;
    qint64 key = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        const bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        if (separator) {
            if (c != (i == 10 ? u' ' : i > 10 ? u':' : u'-')) return -1;
        } else {
            if (c < u'0' || c > u'9') return -1;
            key = key * 10 + (c - u'0');
        }
    }
    return t.size() == 10 ? key * 1000000 * 2 : key * 2 + 1;
}

} // namespace

QStringView WorkOrderIndex::Customer::field(CustomerField f) const
{
    return fieldOf(text, end, f);
}

QStringView WorkOrderIndex::Order::field(OrderField f) const
{
    return fieldOf(text, end, f);
}

std::shared_ptr<WorkOrderIndex> WorkOrderIndex::of(db::Database& db)
{
    return db::sharedPerConnection<WorkOrderIndex>(db, [&db] { return new WorkOrderIndex(db); });
}

WorkOrderIndex::WorkOrderIndex(db::Database& db)
        : db_(db), orderWatch_(db, QStringLiteral("tblisemirleri")), customerWatch_(db, QStringLiteral("tblmusteri"))
{ }

WorkOrderIndex::~WorkOrderIndex() = default;

bool WorkOrderIndex::before(const Order& a, const Order& b)
{
    if (a.dated != b.dated) return a.dated;
    if (a.dated) {
        if (a.dateKey >= 0 && b.dateKey >= 0) {
            if (a.dateKey != b.dateKey) return a.dateKey > b.dateKey;
        } else if (const int c = compareAsStored(a.field(Tarih), b.field(Tarih)); c != 0) {
            return c > 0;
        }
    }
    return a.kimlik > b.kimlik;
}

int WorkOrderIndex::Books::placeFor(qint64 sirano)
{
    if (const int known = placeOf(sirano); known >= 0) return known;
    Customer c;
    c.sirano = sirano;
    customers.push_back(std::move(c));
    const int place = static_cast<int>(customers.size() - 1);
    if (sirano >= 0 && sirano < static_cast<qint64>(denseOf.size()))
        denseOf[static_cast<size_t>(sirano)] = place;
    else
        placeOfKey.insert(sirano, place);
    return place;
}

namespace {

template<class Place> WorkOrderIndex::Order orderFrom(const db::Statement& st, Place&& placeFor)
{
    WorkOrderIndex::Order o;
    o.kimlik = st.value(0).toLongLong();
    o.customer = st.isNull(1) ? -1 : placeFor(st.value(1).toLongLong());
    o.active = !st.isNull(2) && st.value(2).toLongLong() == 1;
    o.dated = !st.isNull(3);
    readTexts(st, 3, o.text, o.end);
    if (o.dated) o.dateKey = dateKey(o.field(WorkOrderIndex::Tarih));
    return o;
}

} // namespace

WorkOrderIndex::Books WorkOrderIndex::readAll(db::Database& db, const db::Blocks* blocks, const std::atomic<bool>* stop)
{
    Books b;
    // The counts size what is filled; customer keys count up from 1, so unless someone set
    // them far apart a plain table finds a customer's place.
    {
        db::Statement sizes(db, QStringLiteral("SELECT (SELECT count(*) FROM tblmusteri), (SELECT max(Sirano) FROM "
                                               "tblmusteri), (SELECT count(*) FROM tblisemirleri)"));
        sizes.step();
        const qint64 customerCount = sizes.value(0).toLongLong();
        const qint64 lastCustomer = sizes.value(1).toLongLong();
        if (lastCustomer >= 0 && lastCustomer <= 2 * customerCount + 1024)
            b.denseOf.assign(static_cast<size_t>(lastCustomer + 1), -1);
        b.customers.reserve(static_cast<size_t>(customerCount));
        b.orders.reserve(static_cast<size_t>(sizes.value(2).toLongLong()));
    }
    const auto customer = [&b](const db::Statement& st) {
        Customer& c = b.customers[static_cast<size_t>(b.placeFor(st.value(0).toLongLong()))];
        c.exists = true;
        readTexts(st, 1, c.text, c.end);
    };
    const auto order = [&b](const db::Statement& st) {
        b.orders.push_back(orderFrom(st, [&b](qint64 k) { return b.placeFor(k); }));
    };
    if (blocks) {
        if (!db::readInBlocks(db, customerColumns, QStringLiteral("Sirano"), *blocks, customer, *stop)) return b;
        if (!db::readInBlocks(db, orderColumns, QStringLiteral("Kimlik"), *blocks, order, *stop)) return b;
    } else {
        db::Statement customers(db, customerColumns);
        while (customers.step()) customer(customers);
        db::Statement orders(db, orderColumns);
        while (orders.step()) order(orders);
    }
    std::sort(b.orders.begin(), b.orders.end(), before);
    return b;
}

void WorkOrderIndex::reloadAll()
{
    loaded_ = false;
    orderWatch_.reset();
    customerWatch_.reset();
    books_ = {};
    books_ = readAll(db_, nullptr, nullptr);
    loaded_ = true;
}

void WorkOrderIndex::fillBehind(db::Opener open, db::Blocks blocks)
{
    // A write not yet committed on this connection could be missed by the other one.
    if (loaded_ || behind_.pending() || db_.inTransaction()) return;
    // Every write from here on is read again once the fill is taken up.
    orderWatch_.reset();
    customerWatch_.reset();
    behind_.start(std::move(open), [blocks = std::move(blocks)](db::Database& db, const std::atomic<bool>& stop) {
        return readAll(db, &blocks, &stop);
    });
}

void WorkOrderIndex::rereadCustomers(const std::vector<qint64>& keys)
{
    db::Statement st(db_, customerColumns + QStringLiteral(" WHERE Sirano = :prm_sirano"));
    for (const qint64 key : keys) {
        st.reset();
        st.bind(QStringLiteral("prm_sirano"), key);
        if (st.step()) {
            Customer& c = books_.customers[static_cast<size_t>(books_.placeFor(key))];
            c.exists = true;
            readTexts(st, 1, c.text, c.end);
        } else if (const int place = customerPlace(key); place >= 0) {
            Customer& c = books_.customers[static_cast<size_t>(place)];
            c.exists = false;
            c.text.clear();
            c.end = {};
        }
    }
}

void WorkOrderIndex::rereadOrders(const std::vector<qint64>& keys)
{
    const std::unordered_set<qint64> changed(keys.begin(), keys.end());
    std::vector<Order>& orders = books_.orders;
    std::erase_if(orders, [&](const Order& o) { return changed.count(o.kimlik) != 0; });
    std::vector<Order> fresh;
    db::Statement st(db_, orderColumns + QStringLiteral(" WHERE Kimlik = :prm_kimlik"));
    for (const qint64 key : keys) {
        st.reset();
        st.bind(QStringLiteral("prm_kimlik"), key);
        if (st.step()) fresh.push_back(orderFrom(st, [this](qint64 k) { return books_.placeFor(k); }));
    }
    std::sort(fresh.begin(), fresh.end(), before);
    const auto middle = static_cast<std::ptrdiff_t>(orders.size());
    orders.insert(orders.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    std::inplace_merge(orders.begin(), orders.begin() + middle, orders.end(), before);
}

void WorkOrderIndex::refresh()
{
    if (behind_.pending()) {
        if (auto filled = behind_.take()) {
            books_ = std::move(*filled);
            loaded_ = true;
        }
    }
    // Both asked, so that each takes the file's state as seen now.
    const bool orderOthers = orderWatch_.othersWrote();
    const bool customerOthers = customerWatch_.othersWrote();
    if (!loaded_ || orderOthers || customerOthers ||
        orderWatch_.changedCount() + customerWatch_.changedCount() > rereadLimit) {
        reloadAll();
        return;
    }
    if (orderWatch_.changedCount() == 0 && customerWatch_.changedCount() == 0) return;
    try {
        // Customers first: an order read again finds its new customer in place.
        rereadCustomers(customerWatch_.takeChanged());
        rereadOrders(orderWatch_.takeChanged());
    } catch (...) {
        loaded_ = false; // half read: everything again next time
        throw;
    }
}

} // namespace kv
