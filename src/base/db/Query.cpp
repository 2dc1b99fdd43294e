/*
 * Runs a statement kept as lines, either into a snapshot of rows or for its effect. Both ways
 * first drop the earlier rows, then give bare parameter names their colon, prepare the statement
 * and bind each parameter it reports, looked up without colon or case. The lines and values
 * outlive a run, so a statement can be run again with other values.
 */
#include "base/db/Query.h"

namespace kv::db {

namespace {

QString paramKey(const QString& name)
{
    return (name.startsWith(QLatin1Char(':')) ? name.mid(1) : name).toLower();
}

bool isBareParameter(const QString& word)
{
    const QString w = word.toLower();
    return w.startsWith(QLatin1String("prm_")) || w == QLatin1String("myparam");
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

QString Query::bindable(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 8);
    QChar quote;
    // Quoted text and bracketed names are copied untouched, so prm_ inside a literal stays text; a
    // doubled quote closes and reopens the literal, which comes out the same. Words are taken
    // whole: "Tip = prm_tip" gets its colon, while ":prm_tip" and "xprm_tip" stay as they are.
    for (int i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            out += c;
            if (c == quote) quote = QChar();
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            out += c;
            ++i;
            continue;
        }
        if (isWordChar(c)) {
            int j = i;
            while (j < sql.size() && isWordChar(sql[j])) ++j;
            const QString word = sql.mid(i, j - i);
            const bool afterColon = i > 0 && sql[i - 1] == QLatin1Char(':');
            if (!afterColon && isBareParameter(word)) out += QLatin1Char(':');
            out += word;
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

void Query::close()
{
    const QStringList keepLines = lines_;
    const QVariantMap keepParams = params_;
    reset();
    lines_ = keepLines;
    params_ = keepParams;
}

void Query::clear()
{
    reset();
    lines_.clear();
    params_.clear();
}

Query& Query::add(const QString& line)
{
    lines_ << line;
    return *this;
}

void Query::setText(const QString& sql)
{
    lines_ = QStringList {sql};
}

void Query::setParam(const QString& name, const QVariant& value)
{
    params_.insert(paramKey(name), value);
}

void Query::bindAll(Statement& st) const
{
    for (const QString& name : st.parameterNames()) {
        const QString key = paramKey(name);
        const auto it = params_.constFind(key);
        // A parameter without a value stops the run before the first step; values the statement
        // does not ask for are ignored.
        if (it == params_.constEnd()) throw DbError(QStringLiteral("Parametreye değer verilmedi: ") + name.mid(1));
        st.bind(name, it.value());
    }
}

void Query::open()
{
    reset();
    Statement st(db_, bindable(text()));
    bindAll(st);
    QStringList columns;
    for (int i = 0; i < st.columnCount(); ++i) columns << st.columnName(i);
    std::vector<Row> rows;
    const int n = st.columnCount();
    while (st.step()) {
        Row row;
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row.push_back(st.value(i));
        rows.push_back(std::move(row));
    }
    load(std::move(columns), std::move(rows));
}

int Query::execute()
{
    reset();
    Statement st(db_, bindable(text()));
    bindAll(st);
    // Stepped to the end with its rows dropped, so that the statement is finished before the
    // changes are counted.
    while (st.step()) {
    }
    return db_.changes();
}

} // namespace kv::db
