#include "platform/StatementAdapter.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "platform/SqlTokenizer.h"

namespace
{

using Kind = SqlToken::Kind;
using Tokens = QList<SqlToken>;

// First words of statements; any other first word names a procedure to call.
const QSet<QString> kStatementWords = {
    "select",  "insert",   "update",   "delete",   "create",   "drop",       "alter",      "truncate",
    "use",     "set",      "declare",  "if",       "begin",    "with",       "call",       "show",
    "grant",   "revoke",   "exec",     "execute",  "commit",   "rollback",   "start",      "replace",
    "load",    "describe", "desc",     "explain",  "rename",   "lock",       "unlock",     "handler",
    "do",      "analyze",  "optimize", "flush",    "kill",     "return",     "while",      "print",
    "go",      "else",     "end",      "values",   "table",    "prepare",    "deallocate", "savepoint",
    "release", "check",    "repair",   "checksum", "purge",    "reset",      "open",       "close",
    "fetch",   "merge",    "waitfor",  "break",    "continue", "goto",       "raiserror",  "throw",
    "dbcc",    "bulk",     "deny",     "backup",   "restore",  "checkpoint", "shutdown",   "help",
    "xa",      "get",      "signal",   "resignal", "install",  "uninstall",  "binlog",     "cache",
};

// Words that open a table-level item of CREATE TABLE rather than a column.
const QSet<QString> kTableItemWords = {"constraint", "primary", "unique", "foreign",
                                       "key",        "index",   "check",  "period"};

// A SQL Server column type in MariaDB; empty entries fall back to `to`.
struct TypeRule {
    QString to;
    QString whenMax;  // type(max)
    QString whenBare; // type without a length (SQL Server then means 1)
};

const QHash<QString, TypeRule> kTypes = {
    {"nvarchar", {"varchar", "longtext", "varchar(1)"}},
    {"varchar", {"varchar", "longtext", "varchar(1)"}},
    {"nchar", {"char", {}, {}}},
    {"varbinary", {"varbinary", "longblob", "varbinary(1)"}},
    {"ntext", {"longtext", {}, {}}},
    {"text", {"longtext", {}, {}}},
    {"smalldatetime", {"datetime", {}, {}}},
    {"bit", {"tinyint", {}, {}}},
    {"money", {"decimal(19,4)", {}, {}}},
    {"smallmoney", {"decimal(10,4)", {}, {}}},
    {"real", {"float", {}, {}}},
    {"image", {"longblob", {}, {}}},
    {"uniqueidentifier", {"char(36)", {}, {}}},
    {"sysname", {"varchar(128)", {}, {}}},
};

// --- walking the token list (removed tokens are empty white space, so indexes stay valid) ---

int nextSig(const Tokens& t, int i)
{
    do
        ++i;
    while (i < t.size() && !t[i].isSignificant());
    return i;
}

int prevSig(const Tokens& t, int i)
{
    do
        --i;
    while (i >= 0 && !t[i].isSignificant());
    return i;
}

bool isPunctAt(const Tokens& t, int i, QChar punct)
{
    return i >= 0 && i < t.size() && t[i].isPunct(punct);
}

bool isWordAt(const Tokens& t, int i, const QString& word)
{
    return i >= 0 && i < t.size() && t[i].isWord(word);
}

// Index of the ')' closing the '(' at `open`, or t.size().
int matching(const Tokens& t, int open)
{
    int depth = 0;
    for (int i = open; i < t.size(); i = nextSig(t, i)) {
        if (t[i].isPunct(u'('))
            ++depth;
        else if (t[i].isPunct(u')') && --depth == 0)
            return i;
    }
    return t.size();
}

void remove(Tokens& t, int from, int to)
{
    for (int i = qMax(from, 0); i <= to && i < t.size(); ++i)
        t[i] = {Kind::Space, {}, {}};
}

// Removes the tokens from..to together with the white space before them.
void removeWithSpace(Tokens& t, int from, int to)
{
    remove(t, prevSig(t, from) + 1, to);
}

// --- names ---

// SQL Server's default schema is not a level of MariaDB names: "db.dbo.t" and "db..t" are "db.t",
// "dbo.t" is "t".
void dropDefaultSchema(Tokens& t)
{
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].isName() || isPunctAt(t, i - 1, u'.'))
            continue;
        QList<int> parts{i}; // -1 for the empty part of "db..t"
        QList<int> dots;
        int k = i + 1;
        while (k < t.size() && t[k].isPunct(u'.')) {
            dots << k;
            if (k + 1 < t.size() && t[k + 1].isName()) {
                parts << k + 1;
                k += 2;
            } else if (k + 1 < t.size() && t[k + 1].isPunct(u'.')) {
                parts << -1;
                ++k;
            } else {
                break;
            }
        }
        if (dots.size() == parts.size()) // "t.*": the last dot is no separator
            dots.removeLast();
        if (parts.last() < 0)
            continue;
        if (parts.size() >= 2 && t[parts[0]].isNamed("dbo"))
            remove(t, parts[0], dots[0]);
        else if (parts.size() >= 3 && parts[1] < 0)
            remove(t, dots[1], dots[1]);
        else if (parts.size() >= 3 && t[parts[1]].isNamed("dbo"))
            remove(t, parts[1], dots[1]);
        i = k - 1;
    }
}

// --- statement forms ---

bool isProcedureName(const SqlToken& token)
{
    return token.isName() && !token.value.startsWith(u'@');
}

// One argument of a procedure call at `i`; the index after it is left in `i`.
std::optional<QString> callArgument(const Tokens& t, int& i)
{
    if (i >= t.size())
        return {};
    const SqlToken& a = t[i];
    QString sign;
    if (a.isPunct(u'-') || a.isPunct(u'+')) {
        const int number = nextSig(t, i);
        if (number >= t.size() || t[number].kind != Kind::Number)
            return {};
        sign = a.isPunct(u'-') ? QStringLiteral("-") : QString();
        i = number;
    } else if (!(a.kind == Kind::String || a.kind == Kind::Number || a.isWord("null") ||
                 (a.kind == Kind::Word && a.value.startsWith(u'@')))) {
        return {};
    }
    const QString text = sign + (t[i].isWord("null") ? QStringLiteral("NULL") : t[i].text);
    i = nextSig(t, i);
    return text;
}

// "proc 'a', 2" and "exec proc 'a', 2" are "CALL proc('a', 2)".
std::optional<AdaptedStatement> procedureCall(const Tokens& t)
{
    int i = nextSig(t, -1);
    if (i >= t.size())
        return {};
    if (t[i].isWord("exec") || t[i].isWord("execute"))
        i = nextSig(t, i);
    else if (t[i].kind == Kind::Word && kStatementWords.contains(t[i].value.toLower()))
        return {};
    if (i >= t.size() || !isProcedureName(t[i]))
        return {};
    QString name = t[i].text;
    i = nextSig(t, i);
    while (isPunctAt(t, i, u'.')) {
        const int part = nextSig(t, i);
        if (part >= t.size() || !t[part].isName())
            return {};
        name += u'.' + t[part].text;
        i = nextSig(t, part);
    }
    QStringList args;
    bool more = i < t.size() && !t[i].isPunct(u';');
    while (more) {
        const std::optional<QString> arg = callArgument(t, i);
        if (!arg)
            return {};
        args << *arg;
        more = isPunctAt(t, i, u',');
        if (more)
            i = nextSig(t, i);
    }
    if (isPunctAt(t, i, u';'))
        i = nextSig(t, i);
    if (i < t.size())
        return {};
    return AdaptedStatement{QStringLiteral("CALL %1(%2)").arg(name, args.join(QStringLiteral(", "))), {}};
}

// "CREATE DATABASE x ON PRIMARY (...) LOG ON (...)": the files are the server's business.
std::optional<AdaptedStatement> createDatabase(const Tokens& t)
{
    const int create = nextSig(t, -1);
    const int database = nextSig(t, create);
    if (!isWordAt(t, create, "create") || !isWordAt(t, database, "database"))
        return {};
    int i = nextSig(t, database);
    QString ifNotExists;
    if (isWordAt(t, i, "if") && isWordAt(t, nextSig(t, i), "not") &&
        isWordAt(t, nextSig(t, nextSig(t, i)), "exists")) {
        ifNotExists = QStringLiteral("IF NOT EXISTS ");
        i = nextSig(t, nextSig(t, nextSig(t, i)));
    }
    if (i >= t.size() || !t[i].isName())
        return {};
    const QString name = t[i].value;
    return AdaptedStatement{"CREATE DATABASE " + ifNotExists + SqlTokenizer::quoteName(name), name};
}

// The column's type in MariaDB's words; a type name is never quoted there.
void rewriteType(Tokens& t, int type, int end)
{
    SqlToken& ty = t[type];
    const bool plain = std::all_of(ty.value.begin(), ty.value.end(),
                                   [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
    if (plain)
        ty.text = ty.value;
    const auto rule = kTypes.constFind(ty.value.toLower());
    if (rule == kTypes.constEnd())
        return;
    const int open = nextSig(t, type);
    const int close = open < end && t[open].isPunct(u'(') ? matching(t, open) : -1;
    const int arg = nextSig(t, open);
    const bool isMax = close >= 0 && arg < close && t[arg].isNamed("max") && nextSig(t, arg) == close;
    if (isMax && !rule->whenMax.isEmpty()) {
        ty.text = rule->whenMax;
        remove(t, type + 1, close);
    } else if (close < 0 && !rule->whenBare.isEmpty()) {
        ty.text = rule->whenBare;
    } else {
        ty.text = rule->to;
    }
}

// One column of CREATE TABLE, tokens from..end (exclusive). An IDENTITY column's name is added to
// `keyed`.
void rewriteColumn(Tokens& t, int from, int end, QStringList& keyed)
{
    if (from >= end || !t[from].isName() ||
        (t[from].kind == Kind::Word && kTableItemWords.contains(t[from].value.toLower())))
        return;
    const int type = nextSig(t, from);
    if (type >= end || !t[type].isName())
        return;
    rewriteType(t, type, end);
    for (int k = nextSig(t, type); k < end; k = nextSig(t, k)) {
        const int next = nextSig(t, k);
        if (t[k].isWord("identity")) {
            t[k].text = QStringLiteral("AUTO_INCREMENT");
            if (isPunctAt(t, next, u'('))
                remove(t, k + 1, matching(t, next));
            keyed << t[from].text;
        } else if (t[k].isWord("collate") && next < end && t[next].isName()) {
            removeWithSpace(t, k, next);
        } else if (t[k].isWord("constraint") && next < end && isWordAt(t, nextSig(t, next), "default")) {
            remove(t, k, nextSig(t, next) - 1);
        }
    }
}

// SQL Server's storage and index clauses that MariaDB has no words for.
void removeStorageClauses(Tokens& t)
{
    for (int k = nextSig(t, -1); k < t.size(); k = nextSig(t, k)) {
        const int next = nextSig(t, k);
        const bool nextIsName = next < t.size() && t[next].isName();
        if ((t[k].isWord("on") && nextIsName && t[next].isNamed("primary")) ||
            (t[k].isWord("textimage_on") && nextIsName))
            removeWithSpace(t, k, next);
        else if (t[k].isWord("clustered") || t[k].isWord("nonclustered"))
            removeWithSpace(t, k, k);
        else if (t[k].isWord("with") && isPunctAt(t, next, u'('))
            removeWithSpace(t, k, matching(t, next));
    }
}

std::optional<AdaptedStatement> createTable(const Tokens& statement)
{
    Tokens t = statement;
    const int create = nextSig(t, -1);
    int open = nextSig(t, create);
    if (!isWordAt(t, create, "create") || !isWordAt(t, open, "table"))
        return {};
    while (open < t.size() && !t[open].isPunct(u'('))
        open = nextSig(t, open);
    const int close = open < t.size() ? matching(t, open) : t.size();
    if (close >= t.size())
        return {};

    QStringList keyed;
    int item = nextSig(t, open);
    int depth = 0;
    for (int k = item; k <= close; k = nextSig(t, k)) {
        if (k == close || (depth == 0 && t[k].isPunct(u','))) {
            rewriteColumn(t, item, k, keyed);
            item = nextSig(t, k);
        } else if (t[k].isPunct(u'(')) {
            ++depth;
        } else if (t[k].isPunct(u')')) {
            --depth;
        }
    }
    removeStorageClauses(t);
    // MariaDB wants an AUTO_INCREMENT column to lead an index.
    QString keys;
    for (const QString& column : keyed)
        keys += ", KEY (" + column + ")";
    if (!keys.isEmpty())
        t.insert(prevSig(t, close) + 1, SqlToken{Kind::Punct, keys, {}});
    return AdaptedStatement{SqlTokenizer::join(t), {}};
}

// Rewrites that hold in every statement, in order.
using Rewrite = void (*)(Tokens&);
const Rewrite kRewrites[] = {dropDefaultSchema};

// Statements rebuilt as a whole; the first that recognises the statement wins.
using Form = std::optional<AdaptedStatement> (*)(const Tokens&);
const Form kForms[] = {procedureCall, createDatabase, createTable};

} // namespace

AdaptedStatement StatementAdapter::adapt(const QString& tsql)
{
    Tokens tokens = SqlTokenizer::tokenize(tsql);
    for (Rewrite rewrite : kRewrites)
        rewrite(tokens);
    for (Form form : kForms)
        if (std::optional<AdaptedStatement> adapted = form(tokens))
            return *adapted;
    return {SqlTokenizer::join(tokens), {}};
}
