// The older table copy: how values are written, a copy from the second server into the local
// timetable, from there into a backup file and back, and a destination statement that fails.
#include <QTemporaryDir>

#include "OlderExchangeFixture.h"
#include "db/BackupTemplate.h"
#include "exchange/TransDataProgress.h"
#include "exchange/clsTransData.h"
#include "platform/BackupFile.h"

namespace
{

TEST(TableCopyValues, WritesNumbersBareTextQuotedAndNullAsNull)
{
    struct Case {
        QVariant value;
        int type;
        QString written;
    };
    const QList<Case> cases = {
        {QVariant(), 3, "NULL"},                 // NULL integer
        {QVariant(), 200, "NULL"},               // NULL text
        {QString(" O'Neil "), 200, "'O''Neil'"}, // trimmed, apostrophe doubled
        {QString("2,5"), 131, "2.5"},            // decimal comma
        {QVariant(qlonglong(42)), 3, "42"},
        {QVariant(2.25), 5, "2.25"},
        {QString("1); drop table Grp; --"), 3, "'1); drop table Grp; --'"}, // no number: a literal
        {QString("2016-09-01 08:00:00"), 135, "'2016-09-01 08:00:00'"},
        {QString("A  "), 129, "'A'"},
    };
    // isNumericType decides whether valueText writes the value bare or quoted. The streamed text
    // names the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(clsTransData::valueText(c.value, clsTransData::isNumericType(c.type)), c.written)
            << c.written.toStdString();
}

class TableCopy : public OlderExchangeFixture
{
protected:
    static const InstallationSettings& source() { return TestServer::instance().sourceSettings(); }
    static QString sourceAddress() { return TestServer::instance().sourceServer().serverAddress(); }
    static QString localAddress() { return TestServer::instance().server().serverAddress(); }

    static RowSet runSource(const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().sourceServer().rootConnectionString(source().timetableDb));
        return root.executeNative(sql);
    }

    // The rows of the copied tables as "table|value,value,..." in the columns a backup keeps.
    static QStringList localRows()
    {
        QStringList out;
        for (const QString& sql :
             {QStringLiteral("select concat('Grp|', Grp_ID, ',', ifnull(Grp, 'NULL'), ',', "
                             "ifnull(Description, 'NULL')) from Grp"),
              QStringLiteral("select concat('Room|', Room_ID, ',', Room, ',', Capacity) from Room"),
              QStringLiteral("select concat('Slot_Sbj|', SbjSlot_ID, ',', ifnull(Sbj_ID, 'NULL'), ',', "
                             "ifnull(ssWeight, 'NULL'), ',', ifnull(ssDateCreate, 'NULL')) from Slot_Sbj"),
              QStringLiteral("select concat('Slot_Grp|', SbjSlot_ID, ',', Grp_ID) from Slot_Grp")})
            out << values(kLocalDb, sql);
        return out;
    }

    void SetUp() override
    {
        OlderExchangeFixture::SetUp();
        TestServer::instance().sourceServer();
        for (const char* table : {"aAdminData", "Grp", "Room", "Slot_Grp", "Slot_Sbj", "aClashInfo"})
            runSource(QStringLiteral("delete from %1").arg(table));
        // Group 2's name ' O''Neil ' has padding and an apostrophe. The copy is expected to trim
        // it and keep the apostrophe, giving "O'Neil".
        runSource("insert into Grp (Grp_ID, Grp, Description, campus, faculty) values "
                  "(1, 'G1', NULL, 91, 92), (2, ' O''Neil ', 'Kumpulan 2', 91, 92)");
        runSource("insert into Room (Room_ID, Room, Capacity, Description) values (7, 'BK1', 40, 'Bilik')");
        runSource("insert into Slot_Sbj (SbjSlot_ID, Sbj_ID, DayIndex, StartIndex, EndIndex, ssWeight, "
                  "ssDateCreate) values (1, 9101, 0, 1, 3, 2.5, '1/9/2016'), (2, NULL, 1, 2, 4, NULL, NULL)");
        runSource("insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (1, 1), (2, 2)");
        // Resets the progress value so the later check for 100 reflects only this test's copy.
        TransDataProgress::setValue(0);
    }

    static void copy(clsTransData& t, qint16 opt, const QString& file = {})
    {
        // opt 1 reads from the second server's timetable. opt 3 leaves the source address empty,
        // and opt 2 leaves the destination address empty. The destination database is always the
        // local timetable.
        t.doTransferDB(30, opt, true, opt == 3 ? QString() : (opt == 1 ? sourceAddress() : localAddress()),
                       opt == 2 ? QString() : localAddress(), file,
                       opt == 1 ? source().timetableDb : kLocalDb, kLocalDb);
    }
};

TEST_F(TableCopy, ServerToServerThenBackupFileAndBackKeepsTheRows)
{
    // Room 99 exists only locally. The copied rows list only Room 7, so the copy replaces the
    // table's earlier rows.
    runLocal("insert into Room (Room_ID, Room, Capacity) values (99, 'OLD', 1)");
    clsTransData toLocal;
    copy(toLocal, clsTransData::ServerToServer);
    EXPECT_TRUE(toLocal.failedStatements().isEmpty()) << toLocal.failedStatements().join('\n').toStdString();
    const QStringList copied = localRows();
    EXPECT_EQ(copied, (QStringList{"Grp|1,G1,NULL", "Grp|2,O'Neil,Kumpulan 2", "Room|7,BK1,40",
                                   "Slot_Sbj|1,9101,2.5,1/9/2016", "Slot_Sbj|2,NULL,NULL,NULL",
                                   "Slot_Grp|1,1", "Slot_Grp|2,2"}));
    EXPECT_EQ(values(kLocalDb, "select campus from Grp"), (QStringList{"91", "91"}));
    EXPECT_EQ(TransDataProgress::value(), 100);

    QTemporaryDir dir;
    const QString file = dir.filePath("copy.mdb");
    BackupTemplate::write(file, settings().backupPassword);
    clsTransData toFile;
    copy(toFile, clsTransData::ServerToFile, file);
    // Adds a backupinfo row to the file carrying the semester text and the database name.
    toFile.doUpdateBackupInifo("Sep16Jan17", kLocalDb, "1:2:3 4/5/2016");

    for (const char* table : {"Grp", "Room", "Slot_Grp", "Slot_Sbj"})
        runLocal(QStringLiteral("delete from %1").arg(table));
    clsTransData back;
    copy(back, clsTransData::FileToServer, file);
    EXPECT_TRUE(back.failedStatements().isEmpty()) << back.failedStatements().join('\n').toStdString();
    // After the local tables are emptied, the copy back from the file must restore exactly the
    // rows copied from the second server.
    EXPECT_EQ(localRows(), copied);

    // The row added after the template's own; the file answers by its first row.
    BackupFile check;
    check.open(file, settings().backupPassword);
    // Only the added row has a DBServerName; the template's own row has none.
    RowSet info = check.execute("select sem from backupinfo where DBServerName is not null");
    ASSERT_EQ(info.recordCount(), 1);
    EXPECT_EQ(info.text("sem"), "Sep16Jan17");
    // Deleting the template's row leaves the added row first, the row isBackupSemSimilarToSvr
    // compares with gLatestDB.
    check.execute("delete from backupinfo where DBServerName is null");
    gLatestDB = kLocalDb;
    EXPECT_TRUE(clsTransData().isBackupSemSimilarToSvr(file));
    gLatestDB = kLocalDb.toLower(); // letter case counts
    EXPECT_FALSE(clsTransData().isBackupSemSimilarToSvr(file));
    check.execute("delete from backupinfo");
    gLatestDB = kLocalDb;
    // With backupinfo empty, the check returns false even when the names match.
    EXPECT_FALSE(clsTransData().isBackupSemSimilarToSvr(file));
}

TEST_F(TableCopy, FailingDestinationStatementIsReportedAndItsTableKept)
{
    runLocal("insert into Room (Room_ID, Room, Capacity) values (99, 'OLD', 1)");
    QTemporaryDir dir;
    const QString file = dir.filePath("bad.mdb");
    BackupTemplate::write(file, settings().backupPassword);
    {
        BackupFile f;
        f.open(file, settings().backupPassword);
        // A room without a capacity: the server's Room refuses it.
        f.execute("insert into Room (Room_ID, Room, Capacity) values (1, 'R1', NULL)");
        f.execute("insert into Grp (Grp_ID, Grp) values (5, 'G5')");
    }
    clsTransData t;
    copy(t, clsTransData::FileToServer, file);

    // Only the Room insert fails. Its report is the statement text followed by ": " and the error.
    ASSERT_EQ(t.failedStatements().size(), 1);
    EXPECT_TRUE(t.failedStatements().first().startsWith(
        "Insert into Room (Room_ID,Room,Capacity,Description) VALUES(1,'R1',NULL,NULL): "))
        << t.failedStatements().first().toStdString();
    // Room keeps its earlier "OLD" row when its statement fails, while Grp is still replaced by
    // the file's row.
    EXPECT_EQ(values(kLocalDb, "select Room from Room"), QStringList{"OLD"});
    // The other tables are copied.
    EXPECT_EQ(values(kLocalDb, "select Grp from Grp"), QStringList{"G5"});
}

} // namespace
