/*
 * Tests SqlScript::split, which cuts a script into statements at the current delimiter, and
 * SqlScript::substitute, which fills ${NAME} placeholders from a map. The split cases run as a
 * parameterised suite over the kSplitCases table, and each failure is named through PrintTo. An
 * unterminated literal or comment, and any unknown or malformed placeholder, must throw QelError.
 */
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "platform/QelError.h"
#include "platform/SqlScript.h"

namespace
{

// One script and the statements split must return in order: without their delimiter and
// surrounding blanks, and with empty statements left out.
struct SplitCase {
    const char* name;
    const char* script;
    std::vector<const char*> statements;
};

// Lets gtest print a case by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SqlScriptSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SqlScriptSplitTest, Splits)
{
    const SplitCase& c = GetParam();
    // Both lists are turned into std::string vectors so that EXPECT_EQ can print them side by side
    // on failure.
    const QStringList got = SqlScript::split(QString::fromUtf8(c.script));
    std::vector<std::string> gotStd, want;
    for (const QString& s : got)
        gotStd.push_back(s.toStdString());
    for (const char* s : c.statements)
        want.push_back(s);
    EXPECT_EQ(gotStd, want);
}

const SplitCase kSplitCases[] = {
    {"two statements", "select 1; select 2;", {"select 1", "select 2"}},
    {"no final delimiter", "select 1;\nselect 2", {"select 1", "select 2"}},
    {"empty statements dropped", " ;;  ; \n\n;", {}},
    {"empty script", "", {}},
    {"semicolon in a literal", "select 'a;b'; select 2", {"select 'a;b'", "select 2"}},
    {"doubled apostrophe", "select 'it''s; here' as x;", {"select 'it''s; here' as x"}},
    {"backslash is no escape", "select 'a\\'; select 2", {"select 'a\\'", "select 2"}},
    {"double-quoted literal", "select \"x;y\"\"z\";", {"select \"x;y\"\"z\""}},
    {"backticked name", "select `a``;b` from t;", {"select `a``;b` from t"}},
    {"dash comment", "-- first; comment\nselect 1;", {"select 1"}},
    {"dash comment at the end", "select 1 -- trailing; text", {"select 1"}},
    {"two dashes without a blank are minus signs", "select 5--1;", {"select 5--1"}},
    {"hash comment", "select 1 # c;\n, 2;", {"select 1 \n, 2"}},
    {"block comment keeps words apart", "select/* a;b */1;", {"select 1"}},
    {"block comment over lines", "select 1 /* x\n;y\n*/ + 1; select 2", {"select 1   + 1", "select 2"}},
    {"comment markers in literals",
     "select '-- not; a comment', '/* nor */', '#';",
     {"select '-- not; a comment', '/* nor */', '#'"}},
    {"delimiter command",
     "DELIMITER $$\nCREATE PROCEDURE p() BEGIN SELECT 1; SELECT 2; END$$\nDELIMITER ;\nselect 3;",
     {"CREATE PROCEDURE p() BEGIN SELECT 1; SELECT 2; END", "select 3"}},
    {"delimiter in lower case, indented",
     "delimiter //\nselect 1; select 2//\n  DELIMITER ;\nselect 3",
     {"select 1; select 2", "select 3"}},
    {"delimiter word inside a literal",
     "select 'a\nDELIMITER $$\n'; select 2",
     {"select 'a\nDELIMITER $$\n'", "select 2"}},
    {"delimiter word not at the start of a line",
     "select 1 delimiter; select 2",
     {"select 1 delimiter", "select 2"}},
    {"delimiter inside a literal under a new delimiter",
     "DELIMITER $$\nselect '$$'$$\nselect 2$$",
     {"select '$$'", "select 2"}},
    {"a column named delimiter", "select delimiter_x from t;", {"select delimiter_x from t"}},
    {"non-ASCII text",
     "insert into t values ('Ĳssel; café'); select 2",
     {"insert into t values ('Ĳssel; café')", "select 2"}},
};
// Runs the Splits test once for each entry of kSplitCases.
INSTANTIATE_TEST_SUITE_P(Cases, SqlScriptSplitTest, ::testing::ValuesIn(kSplitCases));

TEST(SqlScriptTest, UnterminatedLiteralOrCommentIsAnError)
{
    // An unclosed literal of each quote kind, and an unclosed block comment, must throw rather
    // than return a partial statement.
    for (const char* script :
         {"select 'abc; select 2;", "select \"abc", "select `abc", "select 1 /* never closed; "})
        EXPECT_THROW(SqlScript::split(QString::fromUtf8(script)), QelError) << script;
}

TEST(SqlScriptTest, SubstitutesEveryPlaceholder)
{
    // Names are matched exactly, so ${reference_db} is not ${REFERENCE_DB}; the error test below
    // relies on this.
    const QMap<QString, QString> values{{"REFERENCE_DB", "QELTest"}, {"DATA_DB", "QEL_Data"}, {"B", "${A}"}};
    EXPECT_EQ(
        SqlScript::substitute("use `${REFERENCE_DB}`; select * from ${DATA_DB}.t, ${REFERENCE_DB}.u", values)
            .toStdString(),
        "use `QELTest`; select * from QEL_Data.t, QELTest.u");
    // A value is put in as it is, never substituted again; a lone $ or { stays.
    EXPECT_EQ(SqlScript::substitute("${B} $x {y} $$ 'sha256i$'", values).toStdString(),
              "${A} $x {y} $$ 'sha256i$'");
    // An empty script gives an empty result and no error.
    EXPECT_EQ(SqlScript::substitute("", values), QString());
}

TEST(SqlScriptTest, UnknownOrMalformedPlaceholderIsAnError)
{
    const QMap<QString, QString> values{{"REFERENCE_DB", "QELTest"}};
    // The scripts use an unknown name, a wrong-case name, an empty name, an inner blank, a hyphen,
    // no closing brace, and a name that starts with a digit.
    for (const char* script :
         {"select ${UNKNOWN}", "select ${reference_db}", "select ${}", "select ${ REFERENCE_DB}",
          "select ${REFERENCE-DB}", "select ${REFERENCE_DB", "select ${1X}"}) {
        // A try/catch is used instead of EXPECT_THROW so the caught error's description can also
        // be checked to be non-empty.
        try {
            SqlScript::substitute(QString::fromUtf8(script), values);
            ADD_FAILURE() << "no error for " << script;
        } catch (const QelError& e) {
            EXPECT_FALSE(e.description().isEmpty());
        }
    }
}

} // namespace
