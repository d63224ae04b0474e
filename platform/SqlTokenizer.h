#pragma once

#include <QList>
#include <QString>

// One lexical unit of a T-SQL statement. `text` is what the token contributes to the MariaDB text:
// quoted names come out backticked, N'..' literals without the N, comments in a form MariaDB reads as
// comments. Joining the texts of all tokens rebuilds the statement with its spacing.
struct SqlToken {
    enum class Kind {
        Space,   // white space; also a token removed by a rewrite (empty text)
        Comment, // -- line or /* block */
        String,  // '...' with '' for an apostrophe
        Name,    // [bracketed], "double-quoted" or `backticked` name
        Word,    // bare word: keyword, name, @variable, #temp
        Number,
        Punct // one character; also unterminated names and text inserted by a rewrite
    };

    Kind kind = Kind::Space;
    QString text;
    QString value; // Name and Word: the name itself, unquoted; String: the characters it stands for

    bool isSignificant() const { return kind != Kind::Space && kind != Kind::Comment; }
    bool isName() const { return kind == Kind::Name || kind == Kind::Word; }
    // A bare word equal to `word`, case ignored (a quoted name is never a keyword).
    bool isWord(const QString& word) const
    {
        return kind == Kind::Word && value.compare(word, Qt::CaseInsensitive) == 0;
    }
    // A bare or quoted name equal to `name`, case ignored.
    bool isNamed(const QString& name) const
    {
        return isName() && value.compare(name, Qt::CaseInsensitive) == 0;
    }
    bool isPunct(QChar c) const { return kind == Kind::Punct && text.size() == 1 && text[0] == c; }
};

class SqlTokenizer
{
public:
    // Splits T-SQL text into tokens; never fails (an unterminated literal or comment runs to the end).
    static QList<SqlToken> tokenize(const QString& sql);
    static QString join(const QList<SqlToken>& tokens);
    // `name` with any backtick doubled, in backticks.
    static QString quoteName(const QString& name);
};
