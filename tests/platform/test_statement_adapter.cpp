/*
 * Checks StatementAdapter::adapt, which turns a T-SQL statement into the SQL that MariaDB runs.
 * Each table of input and expected output is instantiated as its own suite of one parameterized
 * test, so every row runs as a separate test. Each row compares both the adapted SQL and the
 * database name that adapt reports as created. Rows that are not recognised expect their input
 * back unchanged.
 */
#include <gtest/gtest.h>
#include <ostream>

#include "platform/StatementAdapter.h"

namespace
{

// One row: the T-SQL given to adapt, the exact SQL expected back, and the database name adapt
// should report as created.
struct AdapterCase {
    const char* tsql;
    const char* mariadb;
    // Rows that set no third value are compared with this default, so only the CREATE DATABASE
    // rows that succeed name a database; the DROP DATABASE row keeps the default.
    const char* createdDatabase = "";
};

// GoogleTest finds this through argument-dependent lookup, so a failing row is reported by its
// T-SQL input instead of a byte dump of the struct.
void PrintTo(const AdapterCase& c, std::ostream* os)
{
    *os << c.tsql;
}

class StatementAdapterTest : public ::testing::TestWithParam<AdapterCase>
{
};

TEST_P(StatementAdapterTest, Adapts)
{
    const AdapterCase& c = GetParam();
    const AdaptedStatement adapted = StatementAdapter::adapt(QString::fromUtf8(c.tsql));
    EXPECT_EQ(adapted.sql.toStdString(), c.mariadb);
    EXPECT_EQ(adapted.createdDatabase.toStdString(), c.createdDatabase);
}

// A procedure name, bare or after EXEC or EXECUTE, becomes CALL name(args). The dbo schema and a
// trailing semicolon are dropped, and arguments are rejoined with ", ". N prefixes and unary plus
// are removed, and null becomes NULL: "SetSlot -1, +3, N'Ann''s', null" gives "CALL SetSlot(-1, 3,
// 'Ann''s', NULL)". Quoted text and -- comments are never read as keywords or separators. Adjacent
// arguments without a comma, named parameters, dynamic EXEC, transaction commands and empty input
// pass through.
const AdapterCase kProcedureCalls[] = {
    {"getfaculty", "CALL getfaculty()"},
    {"GetLoginStaff 'x' ,2, 5", "CALL GetLoginStaff('x', 2, 5)"},
    {"qeltest.dbo.GetLstOfSbjALL", "CALL qeltest.GetLstOfSbjALL()"},
    {"exec GetLoginStaff 'x',2,5", "CALL GetLoginStaff('x', 2, 5)"},
    {"EXECUTE DBO.getfaculty;", "CALL getfaculty()"},
    {"  getfaculty ;  ", "CALL getfaculty()"},
    {"SetSlot -1, NULL, +3, 2.5, N'Ann''s', null", "CALL SetSlot(-1, NULL, 3, 2.5, 'Ann''s', NULL)"},
    {"exec [qeltest]..[Get Staff] 'exec', 'dbo.x'", "CALL `qeltest`.`Get Staff`('exec', 'dbo.x')"},
    {"GetLoginStaff 'it''s -- no comment', 2 -- a comment", "CALL GetLoginStaff('it''s -- no comment', 2)"},
    {"exec GetX @p1, 'a\\'", "CALL GetX(@p1, 'a\\')"},
    // not a call: passed on as written
    {"getfaculty 'a' 'b'", "getfaculty 'a' 'b'"},
    {"GetX @p = 1", "GetX @p = 1"},
    {"exec (@sql)", "exec (@sql)"},
    {"exec", "exec"},
    {"commit", "commit"},
    {"Rollback", "Rollback"},
    {"begin tran", "begin tran"},
    {"save tran x", "save tran x"},
    {"print 'x'", "print 'x'"},
    {"", ""},
};
INSTANTIATE_TEST_SUITE_P(ProcedureCalls, StatementAdapterTest, ::testing::ValuesIn(kProcedureCalls));

const AdapterCase kNames[] = {
    {"select * from qeltest.dbo.Staff", "select * from qeltest.Staff"},
    {"SELECT s.stfId FROM DBO.Staff s", "SELECT s.stfId FROM Staff s"},
    {"select qeltest.dbo.Staff.stfName from qeltest..Staff",
     "select qeltest.Staff.stfName from qeltest.Staff"},
    {"select 1 from Slot_Sbj inner join qeltest.dbo.subject on Slot_Sbj.Sbj_ID = qeltest.dbo.subject.Sbj_ID",
     "select 1 from Slot_Sbj inner join qeltest.subject on Slot_Sbj.Sbj_ID = qeltest.subject.Sbj_ID"},
    {"select dbo.t.* from dbo.t, x.dbo", "select t.* from t, x.dbo"},
    {"select * from [qeltest].[dbo].[Staff] where [stf Name] = 'dbo.x'",
     "select * from `qeltest`.`Staff` where `stf Name` = 'dbo.x'"},
    {"update \"dbo\".\"t\" set [a]=1", "update `t` set `a`=1"},
    {"select [a dbo.b], \"c\"\"d\", [e]]f`g] from t", "select `a dbo.b`, `c\"d`, `e]f``g` from t"},
    {"select `a``b` from t", "select `a``b` from t"},
    {"select 'it''s dbo.x', N'[dbo].y', 1.5e3, .5, 0x1F from t",
     "select 'it''s dbo.x', '[dbo].y', 1.5e3, .5, 0x1F from t"},
    {"select 'exec getfaculty' as [exec]", "select 'exec getfaculty' as `exec`"},
    {"select 'a\\' , x from t", "select 'a\\' , x from t"},
    {"select text, bit, money from t where a = 'identity'",
     "select text, bit, money from t where a = 'identity'"},
    {"ALTER TABLE dbo.t ADD c nvarchar(10)", "ALTER TABLE t ADD c nvarchar(10)"},
    // comments: kept, and in a form MariaDB also reads as comments
    {"select 1 -- dbo.x exec [y]\n/* [dbo].y 'z */ from dbo.t",
     "select 1 -- dbo.x exec [y]\n/* [dbo].y 'z */ from t"},
    {"select 1 --x\r\n, 2", "select 1 -- x\r\n, 2"},
    // The server ends "--" comments at LF only: what follows a lone CR is still comment there.
    {"select 1 -- c\r, dbo.x [y]\nfrom dbo.t", "select 1 -- c\r, dbo.x [y]\nfrom t"},
    {"select /*!50000 1, */ 2, /*M!100000 3, */ 4", "select /* !50000 1, */ 2, /* M!100000 3, */ 4"},
    {"/* a /* b */ c */ select 1", "/* a / * b * / c */ select 1"},
    // unterminated pieces are left as written
    {"select 'abc", "select 'abc"},
    {"select [abc", "select [abc"},
    {"select 1 /* open", "select 1 /* open"},
};
INSTANTIATE_TEST_SUITE_P(Names, StatementAdapterTest, ::testing::ValuesIn(kNames));

// The statement is rewritten as the keyword form with the name in backticks, and every file or log
// option after the name is dropped. The third column holds the name as given, unquoted, as a`b.
// Without a name the statement passes through; DROP DATABASE only has its name requoted.
const AdapterCase kCreateDatabase[] = {
    {"CREATE DATABASE qel2024", "CREATE DATABASE `qel2024`", "qel2024"},
    {"create database [QEL 2024] ON PRIMARY (NAME = x, FILENAME = 'c:\\x.mdf') LOG ON (NAME = y)",
     "CREATE DATABASE `QEL 2024`", "QEL 2024"},
    {"CREATE DATABASE [a`b];", "CREATE DATABASE `a``b`", "a`b"},
    {"create database if not exists q1", "CREATE DATABASE IF NOT EXISTS `q1`", "q1"},
    {"create database", "create database"},
    {"drop database [q1]", "drop database `q1`"},
};
INSTANTIATE_TEST_SUITE_P(CreateDatabase, StatementAdapterTest, ::testing::ValuesIn(kCreateDatabase));

// Column types are mapped, as money to decimal(19,4), nvarchar(max) and ntext to longtext, image
// to longblob, uniqueidentifier to char(36) and sysname to varchar(128). IDENTITY becomes
// AUTO_INCREMENT, and KEY (column) is added before the closing parenthesis, ahead of a trailing
// comment. COLLATE, CLUSTERED, WITH (...), ON [PRIMARY], TEXTIMAGE_ON and the CONSTRAINT name of a
// DEFAULT are removed. Literal text is kept, and a table without its closing parenthesis is left
// as written.
const AdapterCase kCreateTable[] = {
    {R"(CREATE TABLE [dbo].[Staff] (
	[stfId] [int] IDENTITY (1, 1) NOT NULL ,
	[stfName] [nvarchar] (50) COLLATE SQL_Latin1_General_CP1_CI_AS NULL ,
	[stfNote] [ntext] NULL ,
	[stfActive] [bit] NOT NULL CONSTRAINT [DF_Staff_stfActive] DEFAULT (1),
	[stfPay] money NULL,
	[stfDone] smalldatetime NULL
) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]
)",
     R"(CREATE TABLE `Staff` (
	`stfId` int AUTO_INCREMENT NOT NULL ,
	`stfName` varchar (50) NULL ,
	`stfNote` longtext NULL ,
	`stfActive` tinyint NOT NULL DEFAULT (1),
	`stfPay` decimal(19,4) NULL,
	`stfDone` datetime NULL, KEY (`stfId`)
)
)"},
    {"create table t (a varchar(max), b nvarchar(MAX) not null, c nchar(10), d text, e image, "
     "f uniqueidentifier, g smallmoney, h real, i datetime, j tinyint, k bigint, l float, m char(2), "
     "n varchar(20), o nvarchar, p [varbinary](max), q smallint, r sysname)",
     "create table t (a longtext, b longtext not null, c char(10), d longtext, e longblob, "
     "f char(36), g decimal(10,4), h float, i datetime, j tinyint, k bigint, l float, m char(2), "
     "n varchar(20), o varchar(1), p longblob, q smallint, r varchar(128))"},
    {"CREATE TABLE Slot (id int IDENTITY PRIMARY KEY, name varchar(10) COLLATE Latin1_General_CI_AS)",
     "CREATE TABLE Slot (id int AUTO_INCREMENT PRIMARY KEY, name varchar(10), KEY (id))"},
    {"CREATE TABLE t (id int identity(1,1) -- the key\n)",
     "CREATE TABLE t (id int AUTO_INCREMENT, KEY (id) -- the key\n)"},
    {"CREATE TABLE qeltest.dbo.x (a int NOT NULL, CONSTRAINT [PK_x] PRIMARY KEY CLUSTERED ([a] ASC) "
     "WITH (PAD_INDEX = OFF, IGNORE_DUP_KEY = OFF) ON [PRIMARY]) ON [PRIMARY];",
     "CREATE TABLE qeltest.x (a int NOT NULL, CONSTRAINT `PK_x` PRIMARY KEY (`a` ASC));"},
    {"CREATE TABLE t (a nvarchar(5) DEFAULT 'nvarchar(max) ON [PRIMARY]', [text] text, [b]]c] int)",
     "CREATE TABLE t (a varchar(5) DEFAULT 'nvarchar(max) ON [PRIMARY]', `text` longtext, `b]c` int)"},
    {"create table t (a int, CHECK (a > 0), UNIQUE (a), b bit)",
     "create table t (a int, CHECK (a > 0), UNIQUE (a), b tinyint)"},
    {"CREATE TABLE t (a nvarchar(5)", "CREATE TABLE t (a nvarchar(5)"},
    {"CREATE TABLE", "CREATE TABLE"},
};
INSTANTIATE_TEST_SUITE_P(CreateTable, StatementAdapterTest, ::testing::ValuesIn(kCreateTable));

} // namespace
