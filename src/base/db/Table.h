#pragma once

#include "base/db/Dataset.h"

#include <set>

namespace kv::db {

// One table opened whole, editable row by row through its key column.
class Table : public Dataset {
public:
    enum class State { Inactive, Browse, Insert, Edit };

    Table(Database& db, QString table) : db_(db), table_(std::move(table)) { }

    void open();
    void close();
    void refresh(); // reads the table again, staying on the same key where possible
    State state() const { return state_; }
    const QString& tableName() const { return table_; }

    void append(); // a new empty row, current until post or cancel
    void edit(); // the current row becomes editable
    void setField(const QString& name, const QVariant& value);
    void setField(const QString& name, Money value) { setField(name, QVariant(value.raw())); }
    void post(); // writes the new or changed row; throws and stays editing on failure
    void cancel();
    void remove(); // deletes the current row from the table

private:
    Database& db_;
    QString table_;
    QString key_;
    State state_ = State::Inactive;
    std::set<int> dirty_;
    Row saved_;
};

} // namespace kv::db
