// The instruction-type list window against a real server: "R" and "AD" added where missing, and
// only where the opened timetable may be edited.
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "common/Twips.h"
#include "masterdata/MasterDataFixture.h"
#include "masterdata/clsInstructionType.h"
#include "masterdata/frmInstrucType.h"
#include "view/MainWindowState.h"
#include "view/frmMain2.h"

namespace
{

QStringList rowsOf(const QTreeWidget& list)
{
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        rows << list.topLevelItem(i)->text(0) + "|" + list.topLevelItem(i)->text(1);
    return rows;
}

class InstructionTypes : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        // Each case starts from an empty type table, so the rows the window adds are the only rows
        // stored.
        runOnTimetable("delete from aInstructionType");
        // Edit status 0 lets the window add the missing types. ReadOnlyUserChangesNothing switches
        // to 1 to show that nothing is then written.
        MainWindowState::setEditStatus(0);
    }

    // Destroying the frmMain2 instance after each case keeps main-window state from carrying into
    // the next case.
    void TearDown() override { frmMain2::destroyInstance(); }

    static QStringList stored()
    {
        // The concat gives "id|code" ordered by id, so one comparison checks both which codes
        // exist and which ids they got.
        return column("select concat(itId, '|', itType) from aInstructionType order by itId");
    }
};

TEST_F(InstructionTypes, EmptyTableGetsResearchAndAdministration)
{
    frmInstrucType w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - Instruction Type");
    // Stored by id, R comes first as 1 and AD as 2. The list below shows AD first because it is
    // ordered by code.
    EXPECT_EQ(stored(), (QStringList{"1|R", "2|AD"}));
    EXPECT_EQ(rowsOf(*w.lvInstrucType), (QStringList{"AD|Administration", "R|Research"}));
    EXPECT_EQ(w.lvInstrucType->headerItem()->text(0), "Instruct. Type");
    EXPECT_EQ(w.lvInstrucType->headerItem()->text(1), "Description");
    // The design's widths at least; the first column as wide as its header.
    EXPECT_GE(w.lvInstrucType->columnWidth(0), twips(1000));
    // The designed minimum alone could clip "Instruct. Type", so the column must also reach the
    // header's own size hint.
    EXPECT_GE(w.lvInstrucType->columnWidth(0), w.lvInstrucType->header()->sectionSizeHint(0));
    EXPECT_EQ(w.lvInstrucType->columnWidth(1), twips(5000));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    saveShot(w, "instruction_type.png");

    // A second opening writes nothing.
    frmInstrucType again;
    // Constructing the window without show() already runs the check. It finds both codes and
    // writes no third row.
    EXPECT_EQ(stored(), (QStringList{"1|R", "2|AD"}));
    again.cmdClose->click();
    EXPECT_FALSE(again.isVisible());
}

TEST_F(InstructionTypes, OnlyTheMissingOneIsAdded)
{
    // The ids 4 and 7 leave gaps. The new AD then takes 8, one past the highest id, not one past
    // the row count.
    runOnTimetable("insert into aInstructionType (itId, itType, itDescription) values (4, 'R', 'Research'), "
                   "(7, 'S', NULL)");
    frmInstrucType w;
    EXPECT_EQ(stored(), (QStringList{"4|R", "7|S", "8|AD"}));
    // A type without a description shows an empty column.
    EXPECT_EQ(rowsOf(*w.lvInstrucType), (QStringList{"AD|Administration", "R|Research", "S|"}));

    // With S gone, R and AD both exist, so the next window adds nothing and the ids 4 and 8 stay.
    runOnTimetable("delete from aInstructionType where itType = 'S'");
    frmInstrucType both;
    EXPECT_EQ(stored(), (QStringList{"4|R", "8|AD"}));
}

TEST_F(InstructionTypes, ReadOnlyUserChangesNothing)
{
    runOnTimetable("insert into aInstructionType (itId, itType, itDescription) values (1, 'S', 'Lecture')");
    // Edit status 1 is read-only: the window lists only what is stored and adds neither R nor AD.
    MainWindowState::setEditStatus(1);
    frmInstrucType w;
    EXPECT_EQ(stored(), QStringList{"1|S"});
    EXPECT_EQ(rowsOf(*w.lvInstrucType), QStringList{"S|Lecture"});
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()); // silently
}

TEST_F(InstructionTypes, ClassLoadsByCode)
{
    // The rows are given out of order with one NULL code. The load orders them by code, so entry 1
    // is the NULL row, then A, then T.
    runOnTimetable("insert into aInstructionType (itId, itType, itDescription) values (3, 'T', 'Tutorial'), "
                   "(2, 'A', NULL), (5, NULL, 'No code')");
    clsInstructionType types;
    types.setDataInstructionType();
    ASSERT_EQ(types.itCnt(), 3);
    EXPECT_EQ(types.getitType(1), ""); // a NULL code reads as empty
    EXPECT_EQ(types.getitId(2), 2);
    EXPECT_EQ(types.getitType(2), "A");
    EXPECT_EQ(types.getitDescription(2), "");
    EXPECT_EQ(types.getitDescription(3), "Tutorial");

    runOnTimetable("delete from aInstructionType");
    // Reloading from an empty table sets the count back to 0 instead of keeping the earlier rows.
    types.setDataInstructionType();
    EXPECT_EQ(types.itCnt(), 0);
}

} // namespace
