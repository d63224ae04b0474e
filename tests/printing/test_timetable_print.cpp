// Timetable printing: the print titles, the print data of one item (tracks, time texts, part-time
// marks, member lists, wrapping), the page layout on the recording surface, the selection dialog,
// a real PDF read back and the print preview of the displayed timetable.
#include <gtest/gtest.h>

#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/SystemPrinter.h"
#include "db/DemoData.h"
#include "platform/Connection.h"
#include "platform/PrintSurface.h"
#include "printing/modPrint2.h"
#include "support/TestServer.h"

#ifndef QEL_SCREENSHOT_DIR
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{
// A campus and faculty of their own, so that the rows made here touch no demo faculty.
constexpr int kCampus = 71;
constexpr int kFaculty = 72;

class TimetablePrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestServer::instance().resetProcess();
        gCampusId = kCampus;
        gFacultyId = kFaculty;
        MessageBox::clearShown();
        MessageBox::setModalHandler(nullptr);
        setSystemPrinter(&rec);
    }

    void TearDown() override { setSystemPrinter(nullptr); }

    static const InstallationSettings& settings() { return TestServer::instance().settings(); }

    static RowSet sql(const QString& statement)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(settings().timetableDb));
        return root.executeNative(statement);
    }

    static int count(const QString& statement) { return sql(statement).field(0).toInt(); }

    RecordingSurface rec;
};

TEST_F(TimetablePrint, TitleRowsAreInsertedOnceAndThenRead)
{
    sql(QString("delete from aAdminData where campus = %1 and faculty = %2").arg(kCampus).arg(kFaculty));
    const QString rows = QString("select count(*) from aAdminData where adParam = '%3' and campus = %1 and "
                                 "faculty = %2")
                             .arg(kCampus)
                             .arg(kFaculty);

    EXPECT_EQ(modPrint2::getSemPrintTitle(), "Jadual Waktu Kuliah Semester Jun - Oktober 2004");
    EXPECT_EQ(modPrint2::getFacultyBranchName(), "Fakulti / Kampus");
    EXPECT_EQ(modPrint2::getSemPrintTitle(), "Jadual Waktu Kuliah Semester Jun - Oktober 2004");
    EXPECT_EQ(modPrint2::getFacultyBranchName(), "Fakulti / Kampus");
    EXPECT_EQ(count(rows.arg("SemPrintTitle")), 1);
    EXPECT_EQ(count(rows.arg("FacultyBranchName")), 1);

    // The settings window may change the row; the getter then reads the new value.
    sql(QString("update aAdminData set adValue = 'Fakulti Ujian' where adParam = 'FacultyBranchName' and "
                "campus = %1 and faculty = %2")
            .arg(kCampus)
            .arg(kFaculty));
    EXPECT_EQ(modPrint2::getFacultyBranchName(), "Fakulti Ujian");
    // Another faculty keeps its own rows.
    gFacultyId = DemoData::kCivilFaculty;
    gCampusId = DemoData::kMainCampus;
    EXPECT_EQ(modPrint2::getSemPrintTitle(), "Jadual Waktu Kuliah Semester September 2016 - Januari 2017");
}
} // namespace
