// The menus and the toolbar of the main window, in their design states.
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "administration/DBMaintenance.h"
#include "administration/afrmSetup.h"
#include "administration/frmAnnouncement.h"
#include "administration/frmBackupRestoreDB.h"
#include "administration/frmInfoMsg.h"
#include "common/MessageBox.h"
#include "dataaccess/modErrorTrap.h"
#include "editing/aModCopyPaste.h"
#include "editing/frmClashInfo.h"
#include "login/afrmChgPwd.h"
#include "login/afrmChooseDB.h"
#include "login/afrmRegUser.h"
#include "printing/frmPrintDisp.h"
#include "printing/frmPrintvalidation.h"
#include "printing/frmSelectPrintItem.h"
#include "printing/frmSenaraiKelas.h"
#include "view/frmMain2.h"
#include "workload/frmATAAnalysis.h"

namespace
{
struct Design {
    bool visible = true;
    bool enabled = true;
};

constexpr Design kShown{true, true};
constexpr Design kHidden{false, true};
constexpr Design kHiddenDisabled{false, false};
constexpr Design kDisabled{true, false};

QAction* item(QMenu* menu, const char* name, const QString& caption, Design design = kShown)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setVisible(design.visible);
    a->setEnabled(design.enabled);
    return a;
}

QAction* separator(QMenu* menu, const char* name)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    return a;
}

// A submenu or a menu of the bar; its action is the one the privileges show and hide.
QMenu* submenu(QWidget* parent, const char* name, const QString& caption, Design design = kShown)
{
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(QString::fromLatin1(name) + "Menu");
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setVisible(design.visible);
    menu->menuAction()->setEnabled(design.enabled);
    return menu;
}

QMenu* barMenu(QMenuBar* bar, const char* name, const QString& caption, Design design = kShown)
{
    QMenu* menu = submenu(bar, name, caption, design);
    bar->addMenu(menu);
    return menu;
}

QMenu* subOf(QMenu* parent, const char* name, const QString& caption, Design design = kShown)
{
    QMenu* menu = submenu(parent, name, caption, design);
    parent->addMenu(menu);
    return menu;
}

// Opens a window modally over the main window; returns when it closes.
template <class Window> void showModal(QWidget* owner, const char* procedure)
{
    modErrorTrap::run(procedure, [owner] {
        Window window(owner);
        MessageBox::execModal(&window);
    });
}
} // namespace

void frmMain2::buildMenus()
{
    QMenuBar* bar = menuBar();

    QMenu* file = barMenu(bar, "mnFile", "File");
    mnFile = file->menuAction();
    mnflSelectTT = item(file, "mnflSelectTT", "Select TT", kHiddenDisabled);
    QMenu* print = subOf(file, "mnflPrint", "Print");
    mnflPrint = print->menuAction();
    mnPrintMulti = item(print, "mnPrintMulti", "Multiple Timetables");
    mnPrintSingle = item(print, "mnPrintSingle", "Single Timetable");
    mnValidationLst = item(print, "mnValidationLst", "Validation list");
    connect(mnPrintMulti, &QAction::triggered, this,
            [this] { showModal<frmSelectPrintItem>(this, "mnPrintMulti_Click"); });
    connect(mnPrintSingle, &QAction::triggered, this,
            [this] { showModal<frmPrintDisp>(this, "mnPrintSingle_Click"); });
    connect(mnValidationLst, &QAction::triggered, this, [this] {
        modErrorTrap::run("mnValidationLst_Click", [&] {
            frmPrintvalidation dialog(this);
            MessageBox::execModal(&dialog);
        });
    });
    mnflChgPwd = item(file, "mnflChgPwd", "Change Password");
    mnSeparator1 = separator(file, "mnSeparator1");
    mnLogout = item(file, "mnLogout", "Logout");
    connect(mnLogout, &QAction::triggered, this, &frmMain2::mnLogout_Click);

    QMenu* data = barMenu(bar, "mnData", "Data");
    mnData = data->menuAction();
    mnProgram = item(data, "mnProgram", "Program");
    mndtCourse = item(data, "mndtCourse", "Course");
    mnDtStaff = item(data, "mnDtStaff", "Staff");
    mnDtGrp = item(data, "mnDtGrp", "Group");
    mnDtRoom = item(data, "mnDtRoom", "Room");
    mnInstructionType = item(data, "mnInstructionType", "Instruction Type");
    mnSimulation = item(data, "mnSimulation", "Simulation", kHidden);
    mnLstStud = item(data, "mnLstStud", "List of Student", kHidden);
    connect(mnLstStud, &QAction::triggered, this,
            [this] { showModal<frmSenaraiKelas>(this, "mnLstStud_Click"); });
    mnSeparator13 = separator(data, "mnSeparator13");
    mnATA = item(data, "mnATA", "ATA");
    connect(mnATA, &QAction::triggered, this, [this] { showModal<frmATAAnalysis>(this, "mnATA_Click"); });

    QMenu* edit = barMenu(bar, "mnEdit", "Edit", kHidden);
    mnEdit = edit->menuAction();
    mnedShrinkExpand = item(edit, "mnedShrinkExpand", "Shrink / Expand");
    mnedCut = item(edit, "mnedCut", "Cut");
    mnedCopy = item(edit, "mnedCopy", "Copy");
    mnseparator2 = separator(edit, "mnseparator2");
    mnedRemove = item(edit, "mnedRemove", "Remove");
    mnSeparator11 = separator(edit, "mnSeparator11");
    mnSynchronizeSlot = item(edit, "mnSynchronizeSlot", "Synchronize Slot", kHidden);
    mnCopySlot = item(edit, "mnCopySlot", "Import Slot", kHidden);

    QMenu* view = barMenu(bar, "mnView", "View");
    mnView = view->menuAction();
    mnvwAvailRoom = item(view, "mnvwAvailRoom", "Available Room");
    mnvwCompositeTT = item(view, "mnvwCompositeTT", "Composite Timetable", kHiddenDisabled);
    mnvwGroupDtl = item(view, "mnvwGroupDtl", "Group Details");
    mnvwSlotStatus = item(view, "mnvwSlotStatus", "Slot Status");

    QMenu* admin = barMenu(bar, "mnAdmin", "Administrator");
    mnAdmin = admin->menuAction();
    mnUser = item(admin, "mnUser", "&User");
    mnSetup = item(admin, "mnSetup", "&Setup");
    mnCreateNewTT = item(admin, "mnCreateNewTT", "Create New Timetable", kHiddenDisabled);
    mnTransData = item(admin, "mnTransData", "Transfer Data", kHiddenDisabled);
    mnClashInfo = item(admin, "mnClashInfo", "Clash Info", kHidden);
    mnAnnouncement = item(admin, "mnAnnouncement", "Announcement", kHidden);
    mnSeparator12 = separator(admin, "mnSeparator12");
    mnBackupDB = item(admin, "mnBackupDB", "Backup/Restore Database", kHidden);

    connect(mnflSelectTT, &QAction::triggered, this,
            [this] { showModal<afrmChooseDB>(this, "mnflSelectTT_Click"); });
    connect(mnflChgPwd, &QAction::triggered, this,
            [this] { showModal<afrmChgPwd>(this, "mnflChgPwd_Click"); });
    connect(mnUser, &QAction::triggered, this, [this] { showModal<afrmRegUser>(this, "mnUser_Click"); });
    connect(mnSetup, &QAction::triggered, this, [this] { showModal<afrmSetup>(this, "mnSetup_Click"); });
    connect(mnAnnouncement, &QAction::triggered, this,
            [this] { showModal<frmAnnouncement>(this, "mnAnnouncement_Click"); });
    connect(mnBackupDB, &QAction::triggered, this,
            [this] { showModal<frmBackupRestoreDB>(this, "mnBackupDB_Click"); });
    connect(mnClashInfo, &QAction::triggered, this,
            [this] { showModal<frmClashInfo>(this, "mnClashInfo_Click"); });
    connect(mnCreateNewTT, &QAction::triggered, this,
            [this] { showModal<DBMaintenance>(this, "mnCreateNewTT_Click"); });

    // The grid's popups: hidden in the bar, opened at the pointer.
    QMenu* popUpSlot = barMenu(bar, "mnPopUpSlot", "PopUpSlot", kHidden);
    mnPopUpSlot = popUpSlot->menuAction();
    mnCombineActiveSlot = item(popUpSlot, "mnCombineActiveSlot", "Set as New Slot");
    mnPopUpSlotSeparator = separator(popUpSlot, "mnPopUpSlotSeparator");
    mnAvailRoomSlot = item(popUpSlot, "mnAvailRoomSlot", "Available Room", kHidden);

    QMenu* popUpLblSlot = barMenu(bar, "mnPopUpLblSlot", "PopUpLabelSlot", kHidden);
    mnPopUpLblSlot = popUpLblSlot->menuAction();
    mnShrinkExpandSlot = item(popUpLblSlot, "mnShrinkExpandSlot", "Shrink / Expand");
    mnCutSlot = item(popUpLblSlot, "mnCutSlot", "Cut");
    mnCopy = item(popUpLblSlot, "mnCopy", "Copy");
    mnPopUpLblSeparator1 = separator(popUpLblSlot, "mnPopUpLblSeparator1");
    mnRemoveSlot = item(popUpLblSlot, "mnRemoveSlot", "Remove");
    mnPopUpLblSeparator2 = separator(popUpLblSlot, "mnPopUpLblSeparator2");
    QMenu* display = subOf(popUpLblSlot, "mnDisplay", "View");
    mnDisplay = display->menuAction();
    mnAvailRoomSlotLbl = item(display, "mnAvailRoomSlotLbl", "Available Room");
    mnCompositeTT = item(display, "mnCompositeTT", "Composite Timetable");
    mnGrpDtl = item(display, "mnGrpDtl", "Group Details");
    mnSlotStatus = item(display, "mnSlotStatus", "Slot Status");
    mnPopUpLblSeparator3 = separator(popUpLblSlot, "mnPopUpLblSeparator3");
    mnCancel = item(popUpLblSlot, "mnCancel", "Cancel", kDisabled);
    // Leaves the cut, copy or shrink/expand mode.
    connect(mnCancel, &QAction::triggered, this,
            [] { modErrorTrap::run("mnCancel_Click", [] { aModCopyPaste::setEditMode(0); }); });

    QMenu* help = barMenu(bar, "mnhelp", "Help");
    mnhelp = help->menuAction();
    mnHelp1 = item(help, "mnHelp1", "System Setting", kHidden);
    mnhelp2 = item(help, "mnhelp2", "Data maintenance", kHidden);
    mnhelp3 = item(help, "mnhelp3", "View Timetable", kHidden);
    mnhelp5 = item(help, "mnhelp5", "Output && printing", kHidden);
    mnhelp6 = item(help, "mnhelp6", "System Maintenance", kHidden);
    mnhelp4 = item(help, "mnhelp4", "Modify Timetable", kHidden);
    mnseparator10 = separator(help, "mnseparator10");
    mnAbout = item(help, "mnAbout", "About");
    connect(mnAbout, &QAction::triggered, this, &frmMain2::mnAbout_Click);

    mnDeveloper = barMenu(bar, "mnDeveloper", "Developer", kHidden)->menuAction();
}

void frmMain2::buildToolbar()
{
    tbMain = new QToolBar("tbMain", m_client);
    tbMain->setObjectName("tbMain");
    tbMain->setMovable(false);
    tbMain->setFloatable(false);
    tbMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Positions 3 and 9 carry no caption: they set the buttons apart.
    const char* const captions[13] = {nullptr,         "Na&vigator",      "Select &TT", nullptr, "Pro&gram",
                                      "&Course",       "&Staff",          "&Group",     "&Room", nullptr,
                                      "&Print Single", "Pr&int Multiple", "Message"};
    for (int i = 1; i <= 12; ++i) {
        QAction* button =
            captions[i] ? tbMain->addAction(QString::fromLatin1(captions[i])) : tbMain->addSeparator();
        button->setObjectName(QStringLiteral("tbMainButton%1").arg(i));
        tbMainButton[i] = button;
    }
    connect(tbMainButton[2], &QAction::triggered, this,
            [this] { showModal<afrmChooseDB>(this, "tbMain_ButtonClick"); });
    connect(tbMainButton[12], &QAction::triggered, this, [this] {
        modErrorTrap::run("tbMain_ButtonClick", [this] { frmInfoMsg::showAllMessages(this); });
    });
    connect(tbMainButton[10], &QAction::triggered, this, [this] {
        modErrorTrap::run("tbMain_ButtonClick", [this] {
            auto* preview = new frmPrintDisp(this);
            preview->setAttribute(Qt::WA_DeleteOnClose);
            preview->show();
        });
    });
    connect(tbMainButton[11], &QAction::triggered, this,
            [this] { showModal<frmSelectPrintItem>(this, "tbMain_ButtonClick"); });
}
