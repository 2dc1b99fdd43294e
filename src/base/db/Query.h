#pragma once

#include "base/db/Dataset.h"

namespace kv::db {

// A statement written as lines, with named parameters, opened into a static snapshot
// (open) or run for its effect (execute).
//
// Parameters stand in the statement as ":prm_name", or bare as prm_name / myparam, the
// way the windows write them; both forms are bound by name. Text a user typed enters
// only through a parameter.
class Query : public Dataset {
public:
    explicit Query(Database& db) : db_(db) { }

    void close(); // drops the rows, keeps statement and parameters
    void clear(); // drops statement and parameters
    Query& add(const QString& line);
    void setText(const QString& sql);
    QString text() const { return lines_.join(QLatin1Char('\n')); }

    // "prm_kimlik", ":prm_kimlik" and "myparam" all name the same parameter.
    void setParam(const QString& name, const QVariant& value);
    void setParam(const QString& name, Money value) { setParam(name, QVariant(value.raw())); }

    void open();
    int execute(); // number of rows changed

    Database& database() const { return db_; }

    // The statement as SQLite receives it, bare parameter names given their colon.
    static QString bindable(const QString& sql);

private:
    void bindAll(Statement& st) const;
    Database& db_;
    QStringList lines_;
    QVariantMap params_;
};

} // namespace kv::db
