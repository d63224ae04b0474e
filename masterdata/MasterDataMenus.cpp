/*
 * Connects main-window menu items and toolbar buttons, each to a function that builds one
 * master-data window with the main window as its parent and runs it modally. Each opening runs
 * inside modErrorTrap::run under its handler's name. All toolbar buttons report under the shared
 * name "tbMain_ButtonClick".
 */
#include "masterdata/MasterDataMenus.h"

#include <QAction>

#include "common/MessageBox.h"
#include "dataaccess/modErrorTrap.h"
#include "masterdata/frmDataCourse.h"
#include "masterdata/frmDataGrp.h"
#include "masterdata/frmDataRoom.h"
#include "masterdata/frmDataStaff.h"
#include "masterdata/frmInstrucType.h"
#include "masterdata/frmProgram.h"
#include "view/frmMain2.h"

namespace
{
template <typename Window> void openModal()
{
    // The window lives on the stack for the length of the modal run and is destroyed when
    // execModal returns.
    Window window(&frmMain2::instance());
    MessageBox::execModal(&window);
}

void openOn(QAction* action, const char* procedure, void (*open)())
{
    // The action is the connection's context. The procedure is a string literal, so the captured
    // pointer stays valid.
    QObject::connect(action, &QAction::triggered, action,
                     [procedure, open] { modErrorTrap::run(procedure, open); });
}
} // namespace

namespace MasterDataMenus
{

void connectToMainWindow(frmMain2& main)
{
    openOn(main.mnProgram, "mnProgram_Click", openModal<frmProgram>);
    openOn(main.mndtCourse, "mndtCourse_Click", openModal<frmDataCourse>);
    openOn(main.mnDtGrp, "mnDtGrp_Click", openModal<frmDataGrp>);
    openOn(main.mnDtRoom, "mnDtRoom_Click", openModal<frmDataRoom>);
    openOn(main.mnDtStaff, "mnDtStaff_Click", openModal<frmDataStaff>);
    openOn(main.mnInstructionType, "mnInstructionType_Click", openModal<frmInstrucType>);
    openOn(main.tbMainButton[4], "tbMain_ButtonClick", openModal<frmProgram>);
    openOn(main.tbMainButton[6], "tbMain_ButtonClick", openModal<frmDataStaff>);
    openOn(main.tbMainButton[5], "tbMain_ButtonClick", openModal<frmDataCourse>);
    openOn(main.tbMainButton[7], "tbMain_ButtonClick", openModal<frmDataGrp>);
    openOn(main.tbMainButton[8], "tbMain_ButtonClick", openModal<frmDataRoom>);
}

} // namespace MasterDataMenus
