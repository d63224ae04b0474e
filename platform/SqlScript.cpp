/*
 * Splits a MariaDB script into statements in one left-to-right scan. Ordinary characters are
 * copied into the current statement and literals are copied as whole units. Comments are dropped,
 * and the statement is flushed at each delimiter or DELIMITER line. substitute handles ${NAME}
 * placeholders separately.
 */
#include "platform/SqlScript.h"

#include "platform/QelError.h"
#include "platform/SqlNames.h"

namespace
{

const QString kSource = QStringLiteral("SqlScript");

bool isLineSpace(QChar c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Only blanks between the last line break and pos.
bool atLineStart(const QString& s, qsizetype pos)
{
    // Walks back only over spaces, tabs and CRs; reaching the text's start counts as a line start.
    for (qsizetype i = pos - 1; i >= 0; --i) {
        if (s[i] == '\n')
            return true;
        if (!isLineSpace(s[i]))
            return false;
    }
    return true;
}

// "DELIMITER x" at pos: the new delimiter and the end of its line, or an empty delimiter.
QString delimiterCommand(const QString& s, qsizetype pos, qsizetype* lineEnd)
{
    static const QString keyword = QStringLiteral("delimiter");
    if (s.mid(pos, keyword.size()).compare(keyword, Qt::CaseInsensitive) != 0)
        return {};
    qsizetype i = pos + keyword.size();
    // A blank must follow the keyword, so a word like "delimiters" is no command; the delimiter
    // runs to the next white space and the rest of its line is skipped, e.g. "DELIMITER $$" gives
    // "$$".
    if (i >= s.size() || !isLineSpace(s[i]))
        return {};
    while (i < s.size() && isLineSpace(s[i]))
        ++i;
    const qsizetype start = i;
    while (i < s.size() && !s[i].isSpace())
        ++i;
    const QString delimiter = s.mid(start, i - start);
    qsizetype end = s.indexOf('\n', i);
    *lineEnd = end < 0 ? s.size() : end + 1;
    return delimiter;
}

// A "--" comment needs a blank or control character (or the end) after it, as in MariaDB.
bool isDashComment(const QString& s, qsizetype pos)
{
    if (s.mid(pos, 2) != QLatin1String("--"))
        return false;
    return pos + 2 >= s.size() || s[pos + 2].isSpace() || s[pos + 2].unicode() < 32;
}

// End (exclusive) of the quoted literal that opens at pos; a doubled quote stays inside.
qsizetype literalEnd(const QString& s, qsizetype pos)
{
    const QChar quote = s[pos];
    qsizetype i = pos + 1;
    while (i < s.size()) {
        if (s[i] == quote) {
            // Example: 'it''s' is one literal; the doubled quote is stepped over as a pair.
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    throw QelError(-1, QStringLiteral("Unterminated literal in script: %1").arg(s.mid(pos, 40)), kSource);
}

void addStatement(QStringList& out, QString& current)
{
    const QString statement = current.trimmed();
    if (!statement.isEmpty())
        out << statement;
    current.clear();
}

} // namespace

QStringList SqlScript::split(const QString& script)
{
    QStringList out;
    QString current;
    QString delimiter = QStringLiteral(";");
    qsizetype i = 0;
    const qsizetype n = script.size();
    while (i < n) {
        const QChar c = script[i];
        // A DELIMITER command counts only at a line's start; text gathered before it becomes a
        // statement of its own.
        if (atLineStart(script, i) && (c == 'd' || c == 'D')) {
            qsizetype lineEnd = 0;
            const QString next = delimiterCommand(script, i, &lineEnd);
            if (!next.isEmpty()) {
                addStatement(out, current);
                delimiter = next;
                i = lineEnd;
                continue;
            }
        }
        // Literals are consumed whole below, so a delimiter inside one never reaches this test.
        if (script.mid(i, delimiter.size()) == delimiter) {
            addStatement(out, current);
            i += delimiter.size();
        } else if (c == '\'' || c == '"' || c == '`') {
            const qsizetype end = literalEnd(script, i);
            current += script.mid(i, end - i);
            i = end;
        } else if (c == '#' || isDashComment(script, i)) {
            const qsizetype end = script.indexOf('\n', i);
            // Keeping the line break stops the next line's words running into the text before the
            // comment; "SELECT 1; -- x\nSELECT 2" gives "SELECT 1" and "SELECT 2".
            i = end < 0 ? n : end; // the line break stays
        } else if (script.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                throw QelError(
                    -1, QStringLiteral("Unterminated comment in script: %1").arg(script.mid(i, 40)), kSource);
            current += ' '; // keeps the words on either side apart
            i = end + 2;
        } else {
            current += c;
            ++i;
        }
    }
    // The last statement needs no delimiter.
    addStatement(out, current);
    return out;
}

QString SqlScript::substitute(const QString& script, const QMap<QString, QString>& values)
{
    QString out;
    out.reserve(script.size());
    qsizetype i = 0;
    while (i < script.size()) {
        const qsizetype open = script.indexOf(QLatin1String("${"), i);
        if (open < 0) {
            out += script.mid(i);
            break;
        }
        out += script.mid(i, open - i);
        const qsizetype close = script.indexOf('}', open + 2);
        const QString name = close < 0 ? QString() : script.mid(open + 2, close - open - 2);
        // A missing "}" gives an empty name and so a malformed placeholder; the empty check in
        // isPlainName also keeps name[0] in range.
        if (!SqlNames::isPlainName(name) || name[0].isDigit())
            throw QelError(
                -1, QStringLiteral("Malformed placeholder in script: %1").arg(script.mid(open, 40)), kSource);
        if (!values.contains(name))
            throw QelError(-1, QStringLiteral("Unknown placeholder in script: ${%1}").arg(name), kSource);
        // Values go in as given: "USE ${DB};" with DB = "q" becomes "USE q;".
        out += values.value(name);
        i = close + 1;
    }
    return out;
}
