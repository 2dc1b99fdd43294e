/*
 * Rewrites SQL from the file's dialect into PostgreSQL's and cuts scripts into single statements.
 * Both jobs start from the same tokenizer, so a keyword, semicolon or parameter mark inside a
 * literal, comment or dollar-quoted body is not mistaken for syntax. The translator walks the
 * tokens once, collecting output pieces in a list that later steps may look back into or trim, and
 * notes parameters, name spellings and the written table on the way. A RETURNING clause can be
 * added only after that walk, when the table is known and the statement is seen to have none of
 * its own. Nothing is kept between calls.
 */
#include "base/db/ServerSql.h"

namespace kv::db {

namespace {

// One piece of the source. The text keeps its delimiters (quotes, brackets, the parameter's mark),
// so joining tokens gives the source back, except that a comment has become one space.
struct Token {
    enum class Type { Word, Quoted, Text, Param, Number, Symbol, Space };
    Type type;
    QString text;
    // Matches bare words only: a quoted "limit" or a literal 'like' is not taken for the keyword.
    bool is(const char* word) const
    {
        return type == Type::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
};

bool wordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

// A dollar sign may continue a word but not start one, so a$b is one word while $a$ can open a
// dollar-quoted body.
bool wordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Each branch moves i forward by at least one, which is what ends the loop. Unclosed quotes,
// comments and dollar bodies run to the end of the text instead of failing.
std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> out;
    const int n = static_cast<int>(sql.size());
    int i = 0;
    // Takes a half-open range: the character at "to" is left for the next token.
    auto add = [&](Token::Type type, int from, int to) { out.push_back({type, sql.mid(from, to - from)}); };
    while (i < n) {
        const QChar c = sql[i];
        const int from = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace()) ++i;
            add(Token::Type::Space, from, i);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
            // The space keeps the words on both sides apart. The newline is not consumed here and
            // becomes a Space token of its own.
            out.push_back({Token::Type::Space, QStringLiteral(" ")});
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : static_cast<int>(end) + 2;
            out.push_back({Token::Type::Space, QStringLiteral(" ")});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    // A doubled quote is an escaped one, so 'it''s' stays a single token, with the
                    // doubling kept in its text.
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            add(c == QLatin1Char('\'') ? Token::Type::Text : Token::Type::Quoted, from, i);
        } else if (c == QLatin1Char('$') && i + 1 < n && (wordStart(sql[i + 1]) || sql[i + 1] == QLatin1Char('$'))) {
            // $tag$ … $tag$: a body in the server's own words, passed on untouched
            int end = i + 1;
            while (end < n && wordPart(sql[end]) && sql[end] != QLatin1Char('$')) ++end;
            // The tag includes both dollar signs: $fn$ gives "$fn$" and a bare $$ gives "$$". The
            // body ends at the next identical tag, so other dollar signs inside do no harm.
            // Without a second dollar sign the first is a plain symbol.
            if (end < n && sql[end] == QLatin1Char('$')) {
                const QString tag = sql.mid(i, end - i + 1);
                const qsizetype close = sql.indexOf(tag, end + 1);
                i = close < 0 ? n : static_cast<int>(close + tag.size());
                add(Token::Type::Text, from, i);
            } else {
                ++i;
                add(Token::Type::Symbol, from, i);
            }
        } else if (c == QLatin1Char('[')) {
            // [name]: a quoted name in the file's dialect
            while (i < n && sql[i] != QLatin1Char(']')) ++i;
            if (i < n) ++i;
            add(Token::Type::Quoted, from, i);
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@')) && i + 1 < n && wordStart(sql[i + 1])) {
            ++i;
            while (i < n && wordPart(sql[i])) ++i;
            add(Token::Type::Param, from, i);
        } else if (c == QLatin1Char('?')) {
            // Digits belong to the mark: ?12 is one token, and a bare ? has length 1, which is how
            // translateForServer tells them apart.
            ++i;
            while (i < n && sql[i].isDigit()) ++i;
            add(Token::Type::Param, from, i);
        } else if (wordStart(c)) {
            while (i < n && wordPart(sql[i])) ++i;
            add(Token::Type::Word, from, i);
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('.'))) ++i;
            // Letters are taken too, so 0x1F and 1e5 stay whole. 1e-5 becomes three tokens, but
            // they are written out unchanged and join up again.
            add(Token::Type::Number, from, i);
        } else {
            ++i;
            // Two-character operators stay whole.
            if (i < n) {
                // Keeping "==" in one token is what lets the translator replace it with a single
                // "=".
                const QString two = sql.mid(from, 2);
                if (two == QLatin1String("==") || two == QLatin1String("!=") || two == QLatin1String("<>") ||
                    two == QLatin1String("<=") || two == QLatin1String(">=") || two == QLatin1String("||"))
                    ++i;
            }
            add(Token::Type::Symbol, from, i);
        }
    }
    return out;
}

// The next token that is not space, from index i on; -1 when none.
int nextSolid(const std::vector<Token>& t, int i)
{
    for (; i < static_cast<int>(t.size()); ++i)
        if (t[i].type != Token::Type::Space) return i;
    return -1;
}

// The first solid token alone decides. A statement that opens with WITH is therefore a Read
// whatever follows, and gets neither a table nor a RETURNING clause.
ServerStatement::Kind kindOf(const Token& first)
{
    using K = ServerStatement::Kind;
    if (first.is("select") || first.is("with") || first.is("values")) return K::Read;
    if (first.is("insert")) return K::Insert;
    if (first.is("update")) return K::Update;
    if (first.is("delete")) return K::Delete;
    if (first.is("create") || first.is("alter") || first.is("drop")) return K::Definition;
    return K::Other;
}

// The start of the expression that ends at out's last solid piece: a name, maybe qualified.
int expressionStart(const QStringList& out)
{
    int i = static_cast<int>(out.size()) - 1;
    while (i >= 0 && out[i].trimmed().isEmpty()) --i;
    // Steps back over a dot and the piece before it, as often as they occur. With out ending in
    // "b", ".", "name", " ", the space is skipped, start is first at "name" and then moves to "b".
    int start = i;
    while (start - 2 >= 0 && out[start - 1] == QLatin1String(".")) start -= 2;
    return start;
}

} // namespace

// Only a semicolon that is a token of its own splits, so those in literals and dollar bodies stay.
// Parts are trimmed and blank ones dropped: "a;;b" gives two. Comments come back as single spaces.
QStringList splitStatements(const QString& sql)
{
    QStringList parts;
    QString current;
    for (const Token& t : tokenize(sql)) {
        if (t.type == Token::Type::Symbol && t.text == QLatin1String(";")) {
            if (!current.trimmed().isEmpty()) parts << current.trimmed();
            current.clear();
            continue;
        }
        current += t.text;
    }
    // The last statement needs no closing semicolon.
    if (!current.trimmed().isEmpty()) parts << current.trimmed();
    return parts;
}

// keyOf receives the written table's name in lower case, without quotes, and answers with its key
// column, or an empty string when no key is to be returned. It is asked only for inserts, updates
// and deletes that have no RETURNING. Blank or comment-only SQL yields a default ServerStatement.
ServerStatement translateForServer(const QString& sql, const std::function<QString(const QString&)>& keyOf)
{
    ServerStatement st;
    std::vector<Token> t = tokenize(sql);
    const int first = nextSolid(t, 0);
    if (first < 0) return st;
    st.kind = kindOf(t[first]);
    const bool definition = st.kind == ServerStatement::Kind::Definition;
    bool tableDefinition = false;
    if (definition) {
        const int second = nextSolid(t, first + 1);
        tableDefinition = second >= 0 && t[second].is("table");
        if (tableDefinition && t[first].is("create")) {
            int name = nextSolid(t, second + 1);
            if (name >= 0 && t[name].is("if")) name = nextSolid(t, nextSolid(t, nextSolid(t, name + 1) + 1));
            if (name >= 0) st.createdTable = t[name].text.toLower().remove(QLatin1Char('"'));
        }
    }

    QStringList out;
    // Server number by normalised parameter name, so a name used twice shares one $n and takes one
    // value.
    QHash<QString, int> numbers;
    int positional = 0;
    int depth = 0;
    bool hasReturning = false;
    bool expectColumnName = false; // in a table definition, after "(" or "," at depth 1, or ADD COLUMN
    // ORDER BY items: the file puts empty values first in ascending order, the server last;
    // each item says where they go, as on the file.
    int orderDepth = -1;
    bool itemDescending = false, itemHasNulls = false;
    // Closes one sort item, and does nothing outside an ORDER BY. Trailing space is moved behind
    // the added words so they stay apart from what follows: "ORDER BY a, b DESC LIMIT 5" becomes
    // "ORDER BY a NULLS FIRST, b DESC NULLS LAST LIMIT 5". An item with its own NULLS is left as
    // written.
    const auto endItem = [&]() {
        if (orderDepth < 0) return;
        if (!itemHasNulls) {
            QString trailing;
            while (!out.isEmpty() && out.last().trimmed().isEmpty()) trailing.prepend(out.takeLast());
            out << (itemDescending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST")) << trailing;
        }
        itemDescending = itemHasNulls = false;
    };
    const int count = static_cast<int>(t.size());
    for (int i = 0; i < count; ++i) {
        const Token& tok = t[i];
        if (orderDepth >= 0 && tok.type != Token::Type::Space) {
            // This runs before the switch below changes depth, so a closing parenthesis is still
            // seen at the depth it closes. Commas and parentheses within an item, as in max(a, b),
            // lie deeper and do not end it.
            const bool closes =
                    tok.type == Token::Type::Symbol && tok.text == QLatin1String(")") && depth == orderDepth;
            const bool next = tok.type == Token::Type::Symbol && tok.text == QLatin1String(",") && depth == orderDepth;
            const bool ends = closes || (tok.type == Token::Type::Symbol && tok.text == QLatin1String(";")) ||
                              (depth == orderDepth && (tok.is("limit") || tok.is("offset") || tok.is("union") ||
                                                       tok.is("except") || tok.is("intersect") || tok.is("fetch")));
            if (next || ends) endItem();
            if (ends) orderDepth = -1;
            if (depth == orderDepth && tok.is("desc")) itemDescending = true;
            if (depth == orderDepth && tok.is("nulls")) itemHasNulls = true;
        }
        switch (tok.type) {
        case Token::Type::Space:
        case Token::Type::Text:
        case Token::Type::Number:
            out << tok.text;
            continue;
        case Token::Type::Quoted: {
            // Quoted names are as case-blind as bare ones on the file.
            const QString name = tok.text.mid(1, tok.text.size() - 2);
            out << QLatin1Char('"') + name.toLower() + QLatin1Char('"');
            st.spellings.insert(name.toLower(), name);
            if (expectColumnName) st.definedNames << name;
            expectColumnName = false;
            continue;
        }
        case Token::Type::Param: {
            QString name = tok.text;
            if (name.startsWith(QLatin1Char('?'))) {
                // A bare ? takes the number after the highest so far: in "?3, ?" the second
                // becomes ?4. The server still counts by first appearance, so these are $1 and $2,
                // and parameters holds "?3", "?4".
                const int number = name.size() > 1 ? name.mid(1).toInt() : ++positional;
                positional = std::max(positional, number);
                name = QStringLiteral("?%1").arg(number);
            } else {
                // @id and :id become the same name and share a value.
                name = QLatin1Char(':') + name.mid(1);
            }
            // Zero can mean "not seen yet" because server numbers start at 1.
            int number = numbers.value(name, 0);
            if (number == 0) {
                st.parameters << name;
                number = static_cast<int>(st.parameters.size());
                numbers.insert(name, number);
            }
            out << QStringLiteral("$%1").arg(number);
            continue;
        }
        case Token::Type::Symbol:
            if (tok.text == QLatin1String("(")) {
                ++depth;
                expectColumnName = tableDefinition && depth == 1;
            } else if (tok.text == QLatin1String(")")) {
                --depth;
                expectColumnName = false;
            } else if (tok.text == QLatin1String(",")) {
                // Depth 1 is the column list itself; the comma in NUMERIC(10,2) is at depth 2 and
                // announces no column.
                expectColumnName = tableDefinition && depth == 1;
            } else {
                expectColumnName = false;
            }
            out << (tok.text == QLatin1String("==") ? QStringLiteral("=") : tok.text);
            continue;
        case Token::Type::Word:
            break;
        }

        // A word: a name or a keyword.
        if (expectColumnName) {
            expectColumnName = false;
            // These words open a table constraint, not a column.
            if (!tok.is("primary") && !tok.is("unique") && !tok.is("constraint") && !tok.is("foreign") &&
                !tok.is("check"))
                st.definedNames << tok.text;
        }
        if (tok.is("returning")) hasReturning = true;
        if (tok.is("by") && orderDepth < 0) {
            // Looks back at the last solid piece written, so the BY of GROUP BY or PARTITION BY
            // starts no sort list.
            int k = static_cast<int>(out.size()) - 1;
            while (k >= 0 && out[k].trimmed().isEmpty()) --k;
            if (k >= 0 && out[k].compare(QLatin1String("order"), Qt::CaseInsensitive) == 0) {
                out << tok.text;
                orderDepth = depth;
                itemDescending = itemHasNulls = false;
                continue;
            }
        }
        if (definition && tok.is("column")) {
            expectColumnName = true;
            out << tok.text;
            continue;
        }
        if (tok.is("user")) {
            // Bare USER is a reserved word on the server, meaning the current role; quoted, it is
            // an ordinary name.
            out << QStringLiteral("\"user\"");
            st.spellings.insert(QStringLiteral("user"), tok.text);
            continue;
        }
        if (tableDefinition || (definition && tok.is("integer")) || (definition && tok.is("real")) ||
            (definition && tok.is("text"))) {
            if (tok.is("integer")) {
                // INTEGER PRIMARY KEY AUTOINCREMENT: a key the server numbers, never reused.
                const int a = nextSolid(t, i + 1), b = a < 0 ? -1 : nextSolid(t, a + 1),
                          c = b < 0 ? -1 : nextSolid(t, b + 1);
                // Tested before the plain INTEGER case, which would leave AUTOINCREMENT behind, a
                // word the server does not know. BY DEFAULT still lets an insert supply its own
                // key.
                if (a >= 0 && b >= 0 && c >= 0 && t[a].is("primary") && t[b].is("key") && t[c].is("autoincrement")) {
                    out << QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
                    i = c;
                    continue;
                }
                // The server's INTEGER has 32 bits, while the file's integers go up to 64.
                // Likewise its REAL is single precision, hence DOUBLE PRECISION below.
                out << QStringLiteral("BIGINT");
                continue;
            }
            if (tok.is("real")) {
                out << QStringLiteral("DOUBLE PRECISION");
                continue;
            }
            if (tok.is("text")) {
                // Collation "C" compares by bytes, so order and equality do not depend on the
                // database's locale.
                out << QStringLiteral("TEXT COLLATE \"C\"");
                continue;
            }
        }
        if (definition && tok.is("view")) {
            // CREATE VIEW IF NOT EXISTS v → CREATE OR REPLACE VIEW v
            const int a = nextSolid(t, i + 1), b = a < 0 ? -1 : nextSolid(t, a + 1),
                      c = b < 0 ? -1 : nextSolid(t, b + 1);
            // The server has no IF NOT EXISTS for views. All three words must follow, so DROP VIEW
            // IF EXISTS passes unchanged.
            if (a >= 0 && b >= 0 && c >= 0 && t[a].is("if") && t[b].is("not") && t[c].is("exists")) {
                out << QStringLiteral("OR REPLACE VIEW");
                i = c;
                continue;
            }
        }
        if (tok.is("like")) {
            // LIKE ignores the case of ASCII letters on the file but respects case on the server.
            out << QStringLiteral("ILIKE");
            continue;
        }
        if (tok.is("is")) {
            int a = nextSolid(t, i + 1);
            bool negated = false;
            if (a >= 0 && t[a].is("not")) {
                negated = true;
                a = nextSolid(t, a + 1);
            }
            // The file allows IS between any two values, the server only before a few keywords,
            // which are left alone here. "a IS NOT ?" becomes "a IS DISTINCT FROM $1", which also
            // compares nulls as values.
            if (a >= 0 && !t[a].is("null") && !t[a].is("true") && !t[a].is("false") && !t[a].is("distinct")) {
                out << (negated ? QStringLiteral("IS DISTINCT FROM ") : QStringLiteral("IS NOT DISTINCT FROM "));
                // Stops just before the operand, so the loop still translates it and numbers it if
                // it is a parameter.
                i = a - 1;
                continue;
            }
        }
        if (tok.is("collate")) {
            const int a = nextSolid(t, i + 1);
            if (a >= 0 && t[a].type == Token::Type::Word &&
                t[a].text.compare(QLatin1String("turkce"), Qt::CaseInsensitive) == 0) {
                // The expression has already been written, so it is taken back out of the list and
                // used twice: first in the sort function, then in byte order to settle ties.
                const int start = expressionStart(out);
                QString expr;
                for (int k = start; k < out.size(); ++k) expr += out[k];
                expr = expr.trimmed();
                while (out.size() > start) out.removeLast();
                // The direction is only read ahead here. Since i stops at the collation name, the
                // loop meets DESC again and applies it to the second item: "name COLLATE turkce
                // DESC" gives "kv_turkce(name) DESC NULLS LAST, name COLLATE "C" DESC NULLS LAST"
                // within an ORDER BY.
                const int d = nextSolid(t, a + 1);
                QString direction;
                if (d >= 0 && (t[d].is("asc") || t[d].is("desc"))) direction = QLatin1Char(' ') + t[d].text;
                const QString nulls = direction.contains(QLatin1String("desc"), Qt::CaseInsensitive)
                                              ? QStringLiteral(" NULLS LAST")
                                              : QStringLiteral(" NULLS FIRST");
                out << QStringLiteral("kv_turkce(%1)%2%3, %1 COLLATE \"C\"").arg(expr, direction, nulls);
                i = a;
                continue;
            }
        }
        // Keywords that reach this point are recorded too. When a name occurs in several
        // spellings, the last one stays.
        st.spellings.insert(tok.text.toLower(), tok.text);
        out << tok.text;
    }

    // The last sort item may run to the end of the text with no token to close it.
    endItem();

    // The written table.
    if (st.kind == ServerStatement::Kind::Insert || st.kind == ServerStatement::Kind::Update ||
        st.kind == ServerStatement::Kind::Delete) {
        int a = nextSolid(t, first + 1);
        if (a >= 0 && (t[a].is("into") || t[a].is("from"))) a = nextSolid(t, a + 1);
        if (a >= 0 && (t[a].type == Token::Type::Word || t[a].type == Token::Type::Quoted)) {
            st.table = t[a].text.toLower();
            if (t[a].type == Token::Type::Quoted) st.table = st.table.mid(1, st.table.size() - 2);
        }
        if (!hasReturning && !st.table.isEmpty()) {
            const QString key = keyOf(st.table);
            if (!key.isEmpty()) {
                // RETURNING must stand before any closing semicolon, so that and the trailing
                // space go first: "DELETE FROM t WHERE a = ?;" with key id ends in "a = $1
                // RETURNING id".
                while (!out.isEmpty() && (out.last().trimmed().isEmpty() || out.last() == QLatin1String(";")))
                    out.removeLast();
                out << QStringLiteral(" RETURNING ") + key.toLower();
                // Tells added key rows from rows the statement itself asked for.
                st.returnsKeys = true;
            }
        }
    }
    // No separator is needed, as the source's own spaces are among the pieces.
    st.text = out.join(QString());
    return st;
}

} // namespace kv::db
