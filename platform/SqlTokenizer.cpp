/*
 * Turns T-SQL text into tokens whose texts join back into MariaDB-readable text. Scanner::next
 * looks at the current character to pick the token form, returns one token per call and advances
 * m_pos. m_start marks where the token began so token() can cut its text. tokenize passes each
 * call the kind of the token before it, which decides whether a dot starts a number.
 */
#include "platform/SqlTokenizer.h"

namespace
{

using Kind = SqlToken::Kind;

bool isWordStart(QChar c)
{
    // @ and # may start a word, so @variables and #temp tables are single Word tokens; $ may only
    // continue one.
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

// Reads one token at a time from the statement text.
class Scanner
{
public:
    explicit Scanner(const QString& sql) : m_sql(sql) {}

    bool atEnd() const { return m_pos >= m_sql.size(); }

    SqlToken next(Kind previous)
    {
        m_start = m_pos;
        const QChar c = at(0);
        if (c.isSpace()) {
            while (!atEnd() && at(0).isSpace())
                ++m_pos;
            return token(Kind::Space);
        }
        if (c == u'-' && at(1) == u'-')
            return lineComment();
        if (c == u'/' && at(1) == u'*')
            return blockComment();
        if (c == u'\'')
            return string();
        if ((c == u'N' || c == u'n') && at(1) == u'\'') {
            ++m_start; // N'..' is the same literal for MariaDB's utf8mb4 connection
            ++m_pos;
            return string();
        }
        if (c == u'[')
            return quotedName(u']');
        if (c == u'"' || c == u'`')
            return quotedName(c);
        // After a word or name a dot is a separator: "t.5" gives t, "." and 5 rather than t and
        // .5.
        const bool afterName = previous == Kind::Word || previous == Kind::Name;
        if (c.isDigit() || (c == u'.' && at(1).isDigit() && !afterName))
            return number();
        if (isWordStart(c)) {
            while (!atEnd() && isWordChar(at(0)))
                ++m_pos;
            SqlToken t = token(Kind::Word);
            t.value = t.text;
            return t;
        }
        ++m_pos;
        return token(Kind::Punct);
    }

private:
    QChar at(qsizetype offset) const
    {
        return m_pos + offset < m_sql.size() ? m_sql[m_pos + offset] : QChar();
    }

    SqlToken token(Kind kind) const { return {kind, m_sql.mid(m_start, m_pos - m_start), {}}; }

    SqlToken lineComment()
    {
        // Up to the line feed, as the server reads it: a lone CR does not end the comment there.
        while (!atEnd() && at(0) != u'\n')
            ++m_pos;
        SqlToken t = token(Kind::Comment);
        // MariaDB takes "--" as a comment only when a space follows.
        if (t.text.size() > 2 && !t.text[2].isSpace())
            t.text.insert(2, u' ');
        return t;
    }

    // T-SQL block comments nest; MariaDB's do not, and "/*!" would run as code there. The inner
    // delimiters are broken apart so that MariaDB sees one plain comment.
    SqlToken blockComment()
    {
        QString text = QStringLiteral("/*");
        m_pos += 2;
        if (at(0) == u'!' || (at(0) == u'M' && at(1) == u'!'))
            text += u' ';
        int depth = 1;
        while (!atEnd() && depth > 0) {
            if (at(0) == u'/' && at(1) == u'*') {
                ++depth;
                text += QStringLiteral("/ *");
                m_pos += 2;
            } else if (at(0) == u'*' && at(1) == u'/') {
                --depth;
                text += depth > 0 ? QStringLiteral("* /") : QStringLiteral("*/");
                m_pos += 2;
            } else {
                text += at(0);
                ++m_pos;
            }
        }
        return {Kind::Comment, text, {}};
    }

    SqlToken string()
    {
        QString value;
        ++m_pos;
        while (!atEnd()) {
            // A doubled apostrophe puts one into value and the scan goes on: 'it''s' gives the
            // value it's while the text keeps the source.
            if (at(0) == u'\'') {
                if (at(1) != u'\'') {
                    ++m_pos;
                    break;
                }
                ++m_pos;
            }
            value += at(0);
            ++m_pos;
        }
        SqlToken t = token(Kind::String);
        t.value = value;
        return t;
    }

    SqlToken quotedName(QChar close)
    {
        QString value;
        ++m_pos;
        while (!atEnd()) {
            if (at(0) == close) {
                if (at(1) != close) {
                    ++m_pos;
                    // The name comes out in backticks: [a]]b] has value a]b and text `a]b`.
                    return {Kind::Name, SqlTokenizer::quoteName(value), value};
                }
                ++m_pos;
            }
            value += at(0);
            ++m_pos;
        }
        return token(Kind::Punct); // unterminated: left as written
    }

    SqlToken number()
    {
        auto digits = [this] {
            while (!atEnd() && at(0).isDigit())
                ++m_pos;
        };
        digits();
        if (at(0) == u'.') {
            ++m_pos;
            digits();
        }
        if ((at(0) == u'e' || at(0) == u'E') &&
            (at(1).isDigit() || ((at(1) == u'+' || at(1) == u'-') && at(2).isDigit()))) {
            m_pos += 2;
            digits();
        }
        // Letters right after the digits join the number too, so "1e" with no exponent digit still
        // stays one Number token.
        while (!atEnd() && isWordChar(at(0))) // 0x1F and the like
            ++m_pos;
        return token(Kind::Number);
    }

    // A reference: the text must outlive the Scanner, as tokenize's argument does.
    const QString& m_sql;
    qsizetype m_pos = 0;
    qsizetype m_start = 0;
};

} // namespace

QList<SqlToken> SqlTokenizer::tokenize(const QString& sql)
{
    QList<SqlToken> tokens;
    Scanner scanner(sql);
    while (!scanner.atEnd())
        tokens.append(scanner.next(tokens.isEmpty() ? Kind::Space : tokens.last().kind));
    return tokens;
}

QString SqlTokenizer::join(const QList<SqlToken>& tokens)
{
    QString sql;
    for (const SqlToken& t : tokens)
        sql += t.text;
    return sql;
}

QString SqlTokenizer::quoteName(const QString& name)
{
    // Example: a`b becomes `a``b`.
    return u'`' + QString(name).replace(u'`', QStringLiteral("``")) + u'`';
}
