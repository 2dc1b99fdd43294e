#pragma once

#include "base/db/ReadBehind.h"
#include "base/db/RowWatch.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

namespace db {
class Database;
}

// The finder's searched texts of every customer, in memory and in the finder's order (name
// in the Turkish alphabet's order, then key), so that a keystroke filters a list instead of
// scanning and sorting the whole table.
//
// It follows every customer write on its connection, whoever makes it: the rows written
// since the last search are read again before the next one. A write from another
// connection makes the next search read everything again.
// The program fills it behind the window at the start (fillBehind), on a connection of its
// own; a search made before that fill has ended waits for it, then reads what was written
// since the fill began, so it gives what a search of the file gives.
// Matching is exactly the statements' "Like '%text%'": letter case aside for A–Z only.
class CustomerIndex {
public:
    enum Field { Adi, Soyadi, Cep, TcNo, SasiNo, Lakabi, Telefon, FieldCount };
    // Chassis number, make and model read as one text (null when any part is null).
    static constexpr int Chassis = FieldCount;

    // One index per connection, shared by every finder open on it.
    static std::shared_ptr<CustomerIndex> of(db::Database& db);
    ~CustomerIndex();
    CustomerIndex(const CustomerIndex&) = delete;
    CustomerIndex& operator=(const CustomerIndex&) = delete;

    struct Term {
        int field; // a Field or Chassis
        QByteArray text; // UTF-8, taken literally
    };
    // Keys of the customers whose every term's field contains its text, in the finder's order;
    // no terms: every customer.
    std::vector<qint64> match(const std::vector<Term>& terms);

    // Every customer's key and name as stored (null: no name), the index brought up to date
    // first, in no promised order: for lists that order customers by name in their own way.
    void forEachName(const std::function<void(qint64 sirano, const std::string_view* adi)>& each);

    // Reads every customer on a connection `open` makes, on a thread of its own; nothing
    // when the index is filled or being filled already. A fill that fails leaves the first
    // search to read for itself.
    void fillBehind(db::Opener open, db::Blocks blocks = {});
    // True while a fill behind the window has not been taken up by a search.
    bool filling() const { return behind_.pending(); }
    // True when no fill runs behind the window (its result may wait for the next search).
    bool fillEnded() const { return behind_.ended(); }

private:
    explicit CustomerIndex(db::Database& db);

    struct Entry {
        qint64 sirano = 0;
        std::string text; // the fields one after another, UTF-8
        std::array<std::uint32_t, FieldCount> end {};
        std::uint8_t nulls = 0; // a bit per null field
        bool isNull(int f) const { return (nulls >> f) & 1U; }
        std::string_view field(int f) const;
    };

    static bool before(const Entry& a, const Entry& b);
    static std::vector<Entry> readAll(db::Database& db, const db::Blocks* blocks, const std::atomic<bool>* stop);
    void bringUpToDate();
    void reloadAll();
    void reread(const std::vector<qint64>& keys);

    db::Database& db_;
    db::RowWatch watch_;
    std::vector<Entry> entries_;
    bool loaded_ = false;
    // Declared last: destroyed first, so a fill still running stops before the rest goes.
    db::ReadBehind<std::vector<Entry>> behind_;
};

} // namespace kv
