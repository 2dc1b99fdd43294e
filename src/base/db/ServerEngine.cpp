/*
 * Runs the program's statements on a PostgreSQL connection through libpq. A statement is
 * translated once and cached; a cursor holds its bound values as text and sends it at the first
 * step; run() follows the transaction, a lost connection and the effects of a definition. Keys of
 * written rows come back as result rows and go on to the row watches. The constructor connects and
 * makes the helper functions first, since translated statements rely on them. Kept sums are built
 * at the end as one trigger function shared by three triggers.
 */
#include "base/db/ServerEngine.h"

#include "base/db/DbError.h"
#include "base/db/KeptSums.h"
#include "base/db/RowWatch.h"
#include "base/format/RunFormats.h"
#include "base/format/TurkishText.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <libpq-fe.h>

namespace kv::db {

namespace {

// Result types by their PostgreSQL type number.
constexpr Oid boolType = 16, int8Type = 20, int2Type = 21, int4Type = 23, oidType = 26, float4Type = 700,
              float8Type = 701, numericType = 1700, byteaType = 17;

// Values travel as text, which the server reads in the type the parameter has there. Seventeen
// significant digits bring the same double back, and bytes go in the server's hex form: 01 FF
// becomes \x01ff.
QByteArray textFor(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QByteArray::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QByteArray::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return dbDate(value.toDate()).toUtf8();
    case QMetaType::QDateTime:
        return dbDateTime(value.toDateTime()).toUtf8();
    case QMetaType::QByteArray:
        return "\\x" + value.toByteArray().toHex();
    default:
        return value.toString().toUtf8();
    }
}

// In Qt 6 a variant holding an invalid QDate or QDateTime is not itself null, hence the two tests
// at the end: without them textFor() would be asked to write a date that does not exist. A null
// QString, by contrast, is sent as an empty text.
bool nullValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return true;
    if (value.typeId() == QMetaType::QDate) return !value.toDate().isValid();
    if (value.typeId() == QMetaType::QDateTime) return !value.toDateTime().isValid();
    return false;
}

// One statement on its way through binding, stepping and reading. Nothing is sent until the first
// step or the first question about columns; libpq then hands over the whole result, and row_ walks
// through it from -1. The result is mutable because the const column methods may have to run the
// statement. st_ must stay a copy: the cache it comes from can be emptied while the cursor lives.
class ServerCursor final : public Cursor {
public:
    ServerCursor(ServerEngine& engine, const QString& sql) : engine_(engine), st_(engine.translated(sql))
    {
        if (st_.text.trimmed().isEmpty()) throw DbError(QStringLiteral("Boş komut çalıştırılamaz."));
        values_.resize(st_.parameters.size());
        // A parameter that is not bound goes to the server as null.
        nulls_.assign(st_.parameters.size(), true);
    }
    ~ServerCursor() override { PQclear(result_); }

    int parameterIndex(const QByteArray& colonName) const override
    {
        // Positions count from 1, and 0 means not found, as in SQLite; position - 1 is the index
        // into values_ and nulls_.
        const qsizetype i = st_.parameters.indexOf(QString::fromUtf8(colonName));
        return i < 0 ? 0 : static_cast<int>(i) + 1;
    }

    QStringList parameterNames() const override { return st_.parameters; }

    void bind(int position, const QVariant& value) override
    {
        if (position < 1 || position > static_cast<int>(values_.size()))
            throw DbError(QStringLiteral("Parametre bulunamadı: %1").arg(position));
        const bool isNull = nullValue(value);
        nulls_[position - 1] = isNull;
        values_[position - 1] = isNull ? QByteArray() : textFor(value);
    }

    bool step() override
    {
        if (!result_) execute();
        // A statement that returns keys shows its caller no rows: they were meant for the engine,
        // and written() has read them by now.
        if (st_.returnsKeys) return false;
        ++row_;
        return row_ < PQntuples(result_);
    }

    void reset() override
    {
        PQclear(result_);
        result_ = nullptr;
        row_ = -1;
        // Unlike a reset in SQLite, this unbinds as well: the next step runs the statement again,
        // with null for each value not bound anew.
        nulls_.assign(nulls_.size(), true);
    }

    // The server tells a statement's columns with its rows: asked before the first step, the
    // statement runs (with what is bound by then, as it would at that step).
    int columnCount() const override
    {
        if (!result_) execute();
        return PQnfields(result_);
    }

    QString columnName(int column) const override
    {
        if (!result_) execute();
        return engine_.spelling(QString::fromUtf8(PQfname(result_, column)), st_);
    }

    QVariant value(int column) const override
    {
        // Before the first step, and after the last row, each column reads as null.
        if (!current() || PQgetisnull(result_, row_, column)) return QVariant();
        const char* text = PQgetvalue(result_, row_, column);
        const int length = PQgetlength(result_, row_, column);
        // The result is text whatever the column, so the type number decides how it is read.
        // Booleans become 1 or 0, and types not listed here stay text.
        switch (PQftype(result_, column)) {
        case int8Type:
        case int2Type:
        case int4Type:
        case oidType:
            return QVariant(static_cast<qlonglong>(std::strtoll(text, nullptr, 10)));
        case float4Type:
        case float8Type:
            return QVariant(std::strtod(text, nullptr));
        case numericType: {
            // sum() over whole numbers comes back as numeric: a whole number stays one.
            const std::string_view t(text, static_cast<size_t>(length));
            // A point, an exponent or NaN rules out a whole number: 12 comes back as the integer
            // 12, 12.50 as the double 12.5. Digits too many for 64 bits fail toLongLong() and end
            // up as a double too.
            if (t.find_first_of(".eEN") == std::string_view::npos) {
                bool ok = false;
                const qlonglong n = QByteArray::fromRawData(text, length).toLongLong(&ok);
                if (ok) return QVariant(n);
            }
            return QVariant(std::strtod(text, nullptr));
        }
        case boolType:
            return QVariant(static_cast<qlonglong>(text[0] == 't' ? 1 : 0));
        case byteaType: {
            size_t size = 0;
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
            // The bytes are copied before libpq's buffer is freed; that buffer must go back
            // through PQfreemem().
            QByteArray out(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
            PQfreemem(bytes);
            return QVariant(out);
        }
        default:
            return QVariant(QString::fromUtf8(text, length));
        }
    }

    std::string_view textOf(int column) const override
    {
        // A view into the result, not a copy: it ends with reset() or the cursor. Null and an
        // empty text both give an empty view, and only isNull() tells them apart.
        if (!current() || PQgetisnull(result_, row_, column)) return {};
        return {PQgetvalue(result_, row_, column), static_cast<size_t>(PQgetlength(result_, row_, column))};
    }

    bool isNull(int column) const override { return !current() || PQgetisnull(result_, row_, column); }

private:
    bool current() const { return result_ && row_ >= 0 && row_ < PQntuples(result_); }

    void execute() const
    {
        // run() throws when the server refuses, so result_ stays null and no watch hears of a
        // write that failed.
        result_ = engine_.run(st_, values_, nulls_);
        row_ = -1;
        if (st_.returnsKeys) engine_.written(st_, result_);
    }

    ServerEngine& engine_;
    const ServerStatement st_;
    std::vector<QByteArray> values_;
    std::vector<bool> nulls_;
    mutable PGresult* result_ = nullptr;
    mutable int row_ = -1;
};

// The server functions the translated statements rely on; made once per database.
QStringList helperDefinitions()
{
    // kv_turkce: a text whose byte order is the file's Turkish order (letters by their place
    // in the alphabet whatever their case, other characters by code point: space,
    // punctuation and digits before the letters, the rest after them). Letters become
    // 'A'… in alphabet order; the six signs between 'Z' and 'a' move just past them.
    const QString alphabet = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ");
    QString from, to;
    // The range ends at U+017F, so that Ğ, İ, ı and Ş fall inside it. By their places in the
    // alphabet, C (2) stays 'C', Ç (3) becomes 'D' and D (4) becomes 'E'. The last letter, Z (31),
    // lands on 0x60, so the six signs start at 0x62, beyond it.
    for (char16_t c = 0x41; c < 0x180; ++c) {
        const qsizetype k = alphabet.indexOf(turkishUpper(QChar(c)));
        if (k >= 0) {
            from += QChar(c);
            to += QChar(static_cast<char16_t>(0x41 + k));
        } else if (c >= 0x5B && c <= 0x60) {
            from += QChar(c);
            to += QChar(static_cast<char16_t>(0x62 + (c - 0x5B)));
        }
    }
    auto literal = [](QString s) {
        return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    // Each definition can be run again: the table and the aggregate are made only when missing,
    // the functions are replaced. round goes through numeric because the server's own two-argument
    // round takes no double, and total starts from 0, so that over no rows it gives 0 where sum
    // gives null.
    return {
            QStringLiteral("CREATE TABLE IF NOT EXISTS kv_adlar (ad text COLLATE \"C\" PRIMARY KEY)"),
            QStringLiteral("CREATE OR REPLACE FUNCTION kv_turkce(t text) RETURNS text LANGUAGE sql IMMUTABLE STRICT "
                           "PARALLEL SAFE AS $f$ SELECT translate(t COLLATE \"C\", %1, %2) $f$")
                    .arg(literal(from), literal(to)),
            QStringLiteral("CREATE OR REPLACE FUNCTION instr(a text, b text) RETURNS integer LANGUAGE sql IMMUTABLE "
                           "STRICT PARALLEL SAFE AS $f$ SELECT strpos(a, b) $f$"),
            QStringLiteral("CREATE OR REPLACE FUNCTION round(x double precision, n integer) RETURNS double precision "
                           "LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ SELECT round(x::numeric, n)::double "
                           "precision $f$"),
            QStringLiteral("DO $d$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'total' AND prokind = "
                           "'a') THEN CREATE AGGREGATE total(double precision) (sfunc = float8pl, stype = float8, "
                           "initcond = '0'); END IF; END $d$"),
            // Every committed change is told to the other seats (by table, once per statement).
            QStringLiteral("CREATE OR REPLACE FUNCTION kv_bildir() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                           "PERFORM pg_notify('kv_yazildi', TG_TABLE_NAME); RETURN NULL; END $f$"),
    };
}

} // namespace

ServerEngine::ServerEngine(const ServerAddress& address) : address_(address)
{
    connectNow();
    prepareDatabase();
}

ServerEngine::~ServerEngine()
{
    PQfinish(conn_);
}

void ServerEngine::connectNow()
{
    // These arrays must live until PQconnectdbParams() returns, since the list of values holds
    // only pointers into them.
    const QByteArray host = address_.host.trimmed().toUtf8(), port = QByteArray::number(address_.port),
                     dbname = address_.database.toUtf8(), user = address_.user.toUtf8(),
                     password = address_.password.toUtf8(),
                     sslmode = (address_.tls.isEmpty() ? QStringLiteral("verify-full") : address_.tls).toUtf8(),
                     rootcert = address_.rootCertificate.toUtf8();
    // The two lists run in parallel, entry for entry, and both need the closing null that tells
    // libpq where they end.
    std::vector<const char*> keys = {"host",           "port",    "dbname",          "user",
                                     "password",       "sslmode", "connect_timeout", "application_name",
                                     "client_encoding"};
    std::vector<const char*> values = {host.constData(),
                                       port.constData(),
                                       dbname.constData(),
                                       user.constData(),
                                       password.constData(),
                                       sslmode.constData(),
                                       "10",
                                       "Karvola",
                                       "UTF8"};
    if (!rootcert.isEmpty()) {
        keys.push_back("sslrootcert");
        values.push_back(rootcert.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PQfinish(conn_);
    conn_ = PQconnectdbParams(keys.data(), values.data(), 0);
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The message is copied first, as its memory belongs to the connection that is finished
        // next.
        const QString message = QString::fromUtf8(PQerrorMessage(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        throw DbError::connectFailed(message);
    }
    startSession();
}

// The message level and LISTEN belong to one server session, so this runs after connecting and
// again after each PQreset(). Without LISTEN, othersVersion() would hear nothing of other seats.
void ServerEngine::startSession()
{
    // The server's notices (a rollback with nothing to roll back) are not the user's affair.
    PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
    PQclear(runRaw(QStringLiteral("SET client_min_messages = warning")));
    PQclear(runRaw(QStringLiteral("LISTEN kv_yazildi")));
    transactionOpen_ = false;
}

void ServerEngine::prepareDatabase()
{
    PGresult* r = runRaw(QStringLiteral("SELECT to_regclass('kv_adlar') IS NOT NULL, "
                                        "EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'kv_turkce')"));
    const bool ready = PQgetvalue(r, 0, 0)[0] == 't' && PQgetvalue(r, 0, 1)[0] == 't';
    PQclear(r);
    if (!ready) {
        // In one transaction other programs see either all the helpers or none. The advisory lock
        // ends with the transaction, and a program that waited for it runs the same definitions
        // once more, which they allow.
        PQclear(runRaw(QStringLiteral("BEGIN")));
        try {
            // Two programs connecting to a new database at once make the helpers one after
            // the other.
            PQclear(runRaw(QStringLiteral("SELECT pg_advisory_xact_lock(4711925)")));
            for (const QString& sql : helperDefinitions()) PQclear(runRaw(sql));
            PQclear(runRaw(QStringLiteral("COMMIT")));
        } catch (const DbError&) {
            // Sent without runRaw(), whose own exception would take the place of the error being
            // passed on.
            PQclear(PQexec(conn_, "ROLLBACK"));
            throw;
        }
    }
    // From here on learnNames() may also write to the names table, which now exists.
    namesTable_ = true;
    r = runRaw(QStringLiteral("SELECT ad FROM kv_adlar"));
    for (int i = 0; i < PQntuples(r); ++i) {
        // The server folds unquoted names to lower case; this map gives back the program's
        // spelling, such as Giren for giren.
        const QString name = QString::fromUtf8(PQgetvalue(r, i, 0));
        spellings_.insert(name.toLower(), name);
    }
    PQclear(r);
}

QString ServerEngine::place() const
{
    return QStringLiteral("%1:%2/%3").arg(address_.host).arg(address_.port).arg(address_.database);
}

// Cached by the exact text of the statement. The reference holds only until the cache next
// changes, so callers copy what they keep. Translating may ask keyColumn(), which can send a query
// of its own.
const ServerStatement& ServerEngine::translated(const QString& sql)
{
    auto it = translations_.constFind(sql);
    if (it != translations_.constEnd()) return *it;
    ServerStatement st = translateForServer(sql, [this](const QString& table) { return keyColumn(table); });
    // Emptied before the insert, so that the entry handed back is not among those dropped.
    if (translations_.size() > 4000) translations_.clear();
    return *translations_.insert(sql, std::move(st));
}

// Takes over the result, frees it and always throws. State and message are copied out before the
// result is cleared. A null result means the connection itself failed: the state is then empty,
// and the branch that reads the result's own message is not reached.
void ServerEngine::throwFailure(PGresult* result, const QString& context)
{
    const bool lost = PQstatus(conn_) != CONNECTION_OK;
    const QByteArray state = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
    QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn_));
    // A trigger's own refusal is told in its own words, without the server's framing.
    if (state == "P0001") message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    PQclear(result);
    if (lost) transactionOpen_ = false; // the server has rolled it back
    throw DbError::fromServer(state, message, context, lost);
}

// For the engine's own statements, already in the server's words, with $1, $2 and so on as text
// parameters. It neither renews a lost connection nor follows BEGIN and COMMIT, as run() does. The
// caller must clear the result; after a failure throwFailure() has done so.
PGresult* ServerEngine::runRaw(const QString& sql, const QStringList& values)
{
    const QByteArray text = sql.toUtf8();
    std::vector<QByteArray> bytes;
    std::vector<const char*> pointers;
    for (const QString& v : values) bytes.push_back(v.toUtf8());
    for (const QByteArray& b : bytes) pointers.push_back(b.constData());
    PGresult* r = PQexecParams(conn_, text.constData(), static_cast<int>(pointers.size()), nullptr,
                               pointers.empty() ? nullptr : pointers.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throwFailure(r, sql);
    return r;
}

PGresult* ServerEngine::run(const ServerStatement& st, const std::vector<QByteArray>& values,
                            const std::vector<bool>& nulls)
{
    // The first word tells whether a transaction opens or ends. ROLLBACK TO goes back to a
    // savepoint and leaves the transaction open, so it does not count as an end.
    const QString word = st.text.section(QLatin1Char(' '), 0, 0).toUpper();
    const bool begins = word == QLatin1String("BEGIN");
    const bool ends =
            (word == QLatin1String("COMMIT") || word == QLatin1String("END") ||
             (word == QLatin1String("ROLLBACK") && !st.text.contains(QLatin1String(" TO "), Qt::CaseInsensitive)));
    if (PQstatus(conn_) != CONNECTION_OK) {
        // Nothing half-written can be left: the server rolled back what the connection had
        // open. An ended transaction is simply over; a new action gets a new connection.
        if (transactionOpen_) {
            // The rollback has already happened, so it is answered with an empty success and not
            // sent. Any other statement fails here: on a new connection it would be run, and
            // saved, outside the transaction it belongs to. After ROLLBACK TO the flag stays set,
            // so the next statement still fails.
            if (word == QLatin1String("ROLLBACK")) {
                if (ends) transactionOpen_ = false;
                return PQmakeEmptyPGresult(conn_, PGRES_COMMAND_OK);
            }
            throwFailure(nullptr, st.text);
        }
        // Outside a transaction the connection is made again with the same settings and the
        // statement goes ahead. PQstatus() shows a loss only after some call has met it, so it is
        // the statement after that one which comes here.
        PQreset(conn_);
        if (PQstatus(conn_) != CONNECTION_OK) throwFailure(nullptr, st.text);
        startSession();
    }
    const QByteArray text = st.text.toUtf8();
    std::vector<const char*> pointers(values.size());
    // libpq takes a null pointer as SQL null; an empty array would arrive as an empty text
    // instead.
    for (size_t i = 0; i < values.size(); ++i) pointers[i] = nulls[i] ? nullptr : values[i].constData();
    PGresult* r = PQexecParams(conn_, text.constData(), static_cast<int>(pointers.size()), nullptr,
                               pointers.empty() ? nullptr : pointers.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // After a refused COMMIT the flag stays set until the caller rolls back; after a refused
        // ROLLBACK there is no further step to wait for.
        if (ends && word == QLatin1String("ROLLBACK")) transactionOpen_ = false;
        throwFailure(r, st.text);
    }
    if (begins) transactionOpen_ = true;
    if (ends) {
        transactionOpen_ = false;
        // A commit of a transaction a failed statement had spoilt is answered "ROLLBACK":
        // nothing was saved, and the caller must hear it.
        if (word != QLatin1String("ROLLBACK") && qstrcmp(PQcmdStatus(r), "ROLLBACK") == 0) {
            PQclear(r);
            throw DbError::fromServer("25P02", QStringLiteral("commit of a failed transaction"), st.text, false);
        }
    }
    if (st.kind == ServerStatement::Kind::Definition) {
        // A definition can change a table's key or the spelling of its names, so what was worked
        // out from them is dropped. This empties the translation cache, and st is used again
        // below: it must never be a reference into that cache.
        keys_.clear();
        translations_.clear();
        learnNames(st.definedNames);
        // A new table gets the trigger that sends its name to the listening seats; the engine's
        // own kv_ tables go without.
        if (!st.createdTable.isEmpty() && !st.createdTable.startsWith(QLatin1String("kv_")))
            PQclear(runRaw(QStringLiteral("CREATE TRIGGER kv_bildir AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON "
                                          "%1 FOR EACH STATEMENT EXECUTE FUNCTION kv_bildir()")
                                   .arg(st.createdTable)));
    }
    const char* tuples = PQcmdTuples(r);
    // The text is empty for statements that count no rows, such as BEGIN or CREATE, and the
    // earlier count then stays.
    changes_ = tuples && *tuples ? std::atoi(tuples) : changes_;
    return r;
}

// Keeps each name in memory under its lower-case form and, once the names table exists, in the
// database too, where the next session reads it when it connects. A name already stored is written
// over, not refused.
void ServerEngine::learnNames(const QStringList& names)
{
    for (const QString& name : names) {
        spellings_.insert(name.toLower(), name);
        if (namesTable_)
            PQclear(runRaw(QStringLiteral("INSERT INTO kv_adlar (ad) VALUES ($1) ON CONFLICT (ad) DO UPDATE SET ad = "
                                          "EXCLUDED.ad"),
                           {name}));
    }
}

QString ServerEngine::spelling(const QString& lowerName, const ServerStatement& st) const
{
    // The statement's own spelling goes before the names learned from definitions, so two
    // statements can each get a column back in the way they wrote it. A name neither knows stays
    // in lower case.
    if (auto it = st.spellings.constFind(lowerName); it != st.spellings.constEnd()) return *it;
    if (auto it = spellings_.constFind(lowerName); it != spellings_.constEnd()) return *it;
    return lowerName;
}

// Reads the keys a writing statement returned, one row for each row written, the key in the first
// column. Their number replaces the count run() had set. Of several inserted rows the last one's
// key becomes lastInsertId_, which updates, deletes and statements that wrote nothing leave alone.
void ServerEngine::written(const ServerStatement& st, PGresult* result)
{
    const int n = PQntuples(result);
    changes_ = n;
    if (n == 0) return;
    if (st.kind == ServerStatement::Kind::Insert)
        lastInsertId_ = std::strtoll(PQgetvalue(result, n - 1, 0), nullptr, 10);
    // Held through the whole loop, so a watch cannot be removed while it is being called.
    // rowWritten() must not add or remove watches itself, as that would change the list being
    // walked.
    const std::lock_guard lock(watchesGuard_);
    if (watches_.empty()) return;
    const QByteArray table = st.table.toUtf8();
    for (int i = 0; i < n; ++i) {
        const qint64 key = std::strtoll(PQgetvalue(result, i, 0), nullptr, 10);
        for (RowWatch* w : watches_) w->rowWritten(table.constData(), key);
    }
}

std::unique_ptr<Cursor> ServerEngine::prepare(const QString& sql)
{
    return std::make_unique<ServerCursor>(*this, sql);
}

void ServerEngine::exec(const QString& sql)
{
    // PQexecParams() takes a single statement, so a script is cut up first. Each part is
    // translated only after the one before it has run, and so can use a table that one made.
    for (const QString& one : splitStatements(sql)) {
        ServerCursor cursor(*this, one);
        while (cursor.step()) {
        }
    }
}

QString ServerEngine::lastError() const
{
    return QString::fromUtf8(PQerrorMessage(conn_));
}

void ServerEngine::fail(const QString& context) const
{
    // There is no result to take a state from, so only the connection's last message goes along.
    throw DbError::fromServer(QByteArray(), lastError(), context, PQstatus(conn_) != CONNECTION_OK);
}

bool ServerEngine::tableExists(const QString& table)
{
    // Unquoted names are stored in lower case, so the name asked for is lowered too: tblKasa finds
    // tblkasa. Views and partitioned tables count as tables here.
    PGresult* r = runRaw(QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                        "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'p') "
                                        "AND c.relname = lower($1)"),
                         {table});
    const bool found = std::atoll(PQgetvalue(r, 0, 0)) > 0;
    PQclear(r);
    return found;
}

bool ServerEngine::columnExists(const QString& table, const QString& column)
{
    PGresult* r = runRaw(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema = "
                                        "current_schema() AND table_name = lower($1) AND column_name = lower($2)"),
                         {table, column});
    const bool found = std::atoll(PQgetvalue(r, 0, 0)) > 0;
    PQclear(r);
    return found;
}

QString ServerEngine::keyColumn(const QString& table)
{
    // Gives the first column of the primary key in the program's spelling, or an empty text when
    // the table or its key does not exist. The empty answer is cached as well, until a definition
    // clears keys_. The name is lowered before quote_ident(), because a quoted name is no longer
    // folded by the server.
    const QString lower = table.toLower();
    if (auto it = keys_.constFind(lower); it != keys_.constEnd()) return *it;
    PGresult* r = runRaw(QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = "
                                        "i.indrelid AND a.attnum = i.indkey[0] WHERE i.indisprimary AND i.indrelid = "
                                        "to_regclass(quote_ident($1))"),
                         {lower});
    QString key;
    if (PQntuples(r) > 0) key = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    if (!key.isEmpty()) key = spellings_.value(key, key);
    keys_.insert(lower, key);
    return key;
}

QStringList ServerEngine::columnNames(const QString& table)
{
    PGresult* r = runRaw(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                        "current_schema() AND table_name = lower($1) ORDER BY ordinal_position"),
                         {table});
    QStringList names;
    for (int i = 0; i < PQntuples(r); ++i) {
        const QString name = QString::fromUtf8(PQgetvalue(r, i, 0));
        // A name that was never learned stays in the server's lower case.
        names << spellings_.value(name, name);
    }
    PQclear(r);
    return names;
}

QStringList ServerEngine::otherSeats()
{
    // Seats are sessions on this database with the application name set in connectNow(), without
    // this session itself. A program with two connections is listed twice. A session over a Unix
    // socket has no client address and gets the fixed text instead.
    PGresult* r = runRaw(QStringLiteral("SELECT coalesce(client_hostname, host(client_addr), 'bu bilgisayar'), "
                                        "to_char(backend_start, 'DD.MM.YYYY HH24:MI') FROM pg_stat_activity WHERE "
                                        "datname = current_database() AND pid <> pg_backend_pid() AND "
                                        "application_name = 'Karvola' ORDER BY backend_start"));
    QStringList seats;
    for (int i = 0; i < PQntuples(r); ++i)
        seats << QStringLiteral("%1 (%2 saatinden beri)")
                         .arg(QString::fromUtf8(PQgetvalue(r, i, 0)), QString::fromUtf8(PQgetvalue(r, i, 1)));
    PQclear(r);
    return seats;
}

qint64 ServerEngine::keyCounter(const QString& table)
{
    const QString key = keyColumn(table);
    if (key.isEmpty()) return 0;
    // The server matches the column name exactly as given, so the spelling from keyColumn() is
    // lowered again. A key without a sequence gives null, answered below as 0.
    PGresult* r = runRaw(QStringLiteral("SELECT pg_get_serial_sequence(lower($1), lower($2))"), {table, key});
    const QString sequence = PQgetisnull(r, 0, 0) ? QString() : QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    if (sequence.isEmpty()) return 0;
    // Until is_called is set, last_value is the number to be given next, not one in use: a new
    // sequence stands at 1 and reads as 0 here, and after its first key it reads as 1.
    r = runRaw(QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM %1").arg(sequence));
    const qint64 value = std::atoll(PQgetvalue(r, 0, 0));
    PQclear(r);
    return value;
}

void ServerEngine::setKeyCounter(const QString& table, qint64 value)
{
    const QString key = keyColumn(table);
    if (key.isEmpty()) return;
    // A sequence normally starts at 1 and cannot be set to 0, so 0 is written as 1 and not yet
    // called: the next key is 1. A value of 7 is written as called, and the next key is 8. Without
    // a sequence nothing changes.
    PQclear(runRaw(QStringLiteral("SELECT setval(pg_get_serial_sequence(lower($1), lower($2)), greatest($3::bigint, "
                                  "1), $3::bigint > 0)"),
                   {table, key, QString::number(value)}));
}

void ServerEngine::addWatch(RowWatch* watch)
{
    const std::lock_guard lock(watchesGuard_);
    watches_.push_back(watch);
}

void ServerEngine::removeWatch(RowWatch* watch)
{
    // Waits for a round of calls in written() to end; after this the watch is not called again and
    // may be destroyed.
    const std::lock_guard lock(watchesGuard_);
    std::erase(watches_, watch);
}

// The number is a count of notes heard from other sessions, so only a change in it means
// something. The notes are sent by the kv_bildir triggers and arrive when the writer commits;
// while this session is in a transaction, the server holds them back until it ends.
qint64 ServerEngine::othersVersion()
{
    // Takes in what has arrived, without waiting for more. On failure the old count stands, as if
    // nobody had written.
    if (PQconsumeInput(conn_) == 0) return othersVersion_;
    const int me = PQbackendPID(conn_);
    while (PGnotify* note = PQnotifies(conn_)) {
        // The server sends a session its own notes too; they are told apart by the process number.
        if (note->be_pid != me) ++othersVersion_;
        PQfreemem(note);
    }
    return othersVersion_;
}

// ---- Kept sums ------------------------------------------------------------------------

namespace {

QString functionName(const KeptSums& s)
{
    return QStringLiteral("trg_%1_f").arg(s.sumsTable.toLower());
}

QString triggerName(const KeptSums& s, const char* what)
{
    // In lower case, since keptSumsPresent() compares these names as plain text with the folded
    // ones in pg_trigger.
    return QStringLiteral("trg_%1_%2").arg(s.sumsTable.toLower(), QLatin1String(what));
}

// The sums row of the group of rec (OLD or NEW), found through the group's index.
QString updateOf(const KeptSums& s, const QString& rec, char sign)
{
    // For the column Giren with OLD and '-', this makes "Giren = Giren - coalesce(OLD.Giren, 0)",
    // and at the end "Adet = Adet - 1". Without coalesce one null value would turn the whole sum
    // null.
    QStringList sets;
    for (const QString& c : s.columns) {
        sets << QStringLiteral("%1 = %1 %2 coalesce(%3.%1, 0)").arg(c, QChar::fromLatin1(sign), rec);
        if (s.countFilled)
            sets << QStringLiteral("%1Dolu = %1Dolu %2 (%3.%1 IS NOT NULL)::int").arg(c, QChar::fromLatin1(sign), rec);
    }
    sets << QStringLiteral("Adet = Adet %1 1").arg(QChar::fromLatin1(sign));
    const QString set = sets.join(QStringLiteral(", "));
    // A null group needs a branch of its own, because "= NULL" is true for no row. The four texts
    // go in with a single arg() call, so a percent sign inside them is not taken for a marker.
    return QStringLiteral("IF %1.%2 IS NULL THEN UPDATE %3 SET %4 WHERE %2 IS NULL; "
                          "ELSE UPDATE %3 SET %4 WHERE %2 = %1.%2; END IF; ")
            .arg(rec, s.group, s.sumsTable, set);
}

} // namespace

bool ServerEngine::keptSumsPresent(const KeptSums& s)
{
    PGresult* r = runRaw(QStringLiteral("SELECT (SELECT count(*) FROM pg_trigger WHERE NOT tgisinternal AND tgname IN "
                                        "($1, $2, $3)), to_regclass(lower($4)) IS NOT NULL, "
                                        "to_regclass(lower($5)) IS NOT NULL"),
                         {triggerName(s, "ekle"), triggerName(s, "sil"), triggerName(s, "degis"), keptSumsIndexName(s),
                          s.sumsTable});
    // One missing trigger is enough to answer no: rows may have been written without it, and the
    // sums can then not be relied on.
    const bool present =
            std::atoll(PQgetvalue(r, 0, 0)) == 3 && PQgetvalue(r, 0, 1)[0] == 't' && PQgetvalue(r, 0, 2)[0] == 't';
    PQclear(r);
    return present;
}

// Builds everything anew in a fixed order. The old triggers go first, so that none writes to a
// table about to be dropped; the table is filled before new triggers follow its rows; the function
// comes before the triggers that name it. No transaction is opened here: unless the caller holds
// one, the steps are saved one by one.
void ServerEngine::createKeptSums(const KeptSums& s)
{
    for (const char* t : {"ekle", "sil", "degis"})
        PQclear(runRaw(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(triggerName(s, t), s.table)));
    // Made apart from the statements the program sends: a sums table tells no seat of its
    // own changes (the rows that move it do).
    const auto noKey = [](const QString&) { return QString(); };
    PQclear(runRaw(QStringLiteral("DROP TABLE IF EXISTS ") + s.sumsTable));
    PQclear(runRaw(translateForServer(keptSumsTableDdl(s, QStringLiteral("INTEGER")), noKey).text));
    // These statements go through runRaw(), which learns no names from a definition as run() does,
    // so the spellings are given by hand.
    learnNames(QStringList {s.group} + keptSumColumns(s));
    PQclear(runRaw(translateForServer(keptSumsFill(s), noKey).text));
    // One row per group, the empty group too.
    PQclear(runRaw(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3) NULLS NOT DISTINCT")
                           .arg(keptSumsIndexName(s), s.sumsTable, s.group)));
    QStringList zeros(keptSumColumns(s).size(), QStringLiteral("0"));
    // Gives the new row's group a line of zeros to add to, and leaves a line already there alone.
    // With Tip, Giren and Cikan it reads "(Tip, Giren, Cikan, Adet) VALUES (NEW.Tip, 0, 0, 0)".
    // The conflict is found through the unique index above, which takes two null groups as equal;
    // with ordinary null rules each row without a group would add another line.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3, Adet) VALUES (NEW.%2, %4, 0) ON CONFLICT (%2) DO "
                                          "NOTHING; ")
                                   .arg(s.sumsTable, s.group, keptSumColumns(s).join(QStringLiteral(", ")),
                                        zeros.join(QStringLiteral(", ")));
    // An insert only adds and a delete only subtracts; an update does both, which also covers a
    // row that moves to another group. When Giren 100 under Tip A becomes 70 under Tip B, A loses
    // 100 and one from Adet, then B gains 70 and one. The returned null has no effect in an AFTER
    // trigger.
    PQclear(runRaw(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                                  "IF TG_OP <> 'INSERT' THEN %2END IF; "
                                  "IF TG_OP <> 'DELETE' THEN %3%4END IF; RETURN NULL; END $f$")
                           .arg(functionName(s), updateOf(s, QStringLiteral("OLD"), '-'), insert,
                                updateOf(s, QStringLiteral("NEW"), '+'))));
    PQclear(runRaw(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION %3()")
                           .arg(triggerName(s, "ekle"), s.table, functionName(s))));
    PQclear(runRaw(QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 FOR EACH ROW EXECUTE FUNCTION %3()")
                           .arg(triggerName(s, "sil"), s.table, functionName(s))));
    // Runs only when an update names the group or a summed column in its SET list, so saving other
    // columns leaves the sums table untouched.
    PQclear(runRaw(QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %4()")
                           .arg(triggerName(s, "degis"), (QStringList {s.group} + s.columns).join(QStringLiteral(", ")),
                                s.table, functionName(s))));
}

} // namespace kv::db
