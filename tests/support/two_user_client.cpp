// One user of QEL for the tests of two users at once: a process of its own (connections, login
// state) on the server of the settings file given, doing one user action per line read from its
// input and answering each with one line. Fields are separated by tabs, the first the instant to
// start at (microseconds of the system clock, TwoUsers::each); lists by ",".
//   login   campus faculty user sesi faculty-branch-code
//   slot    slot-id course day start end staff groups rooms  -> saved <id> | clash | error <text>
//   remove  slot-id                                           -> removed | error <text>
//   course  code name                                         -> saved <id> | refused <texts shown>
//   announce title text                                       -> saved <id> | refused <code>
//   group name | room name | staff short-name staff-no        -> saved | refused <texts shown>
//     (the window's New, the boxes typed, Save)
//   removemember group|room|staff name                       -> removed | refused <texts shown>
//     (the window's entry chosen, Remove, Yes; a staff member by its number)
//   eqcode  course code                                       -> saved | refused <texts shown>
//     (the course window's equivalent codes: the course chosen, Add, the code typed)
//   availroom slot-id room replace(0|1)                       -> saved | refused
//   staffstatus slot-id staff-num part-time-positions         -> saved
//   grpdtl course-id group-id course-group-id program-ids     -> saved
//   grpdtl-log course-id group-id                             -> logged (the group details' change
//     rows for the registration system and the request flag)
//   clashmark course1 group1 course2 group2                   -> logged (the clash register's mark,
//     with its change row and the request flag)
//   hold    lifetime slot-id                                  -> holding, then the process stops
//   ata                                                       -> transferred (the ATA list, read and
//   transferred)
// Settings, the transfers and the user register (settingsAction):
//   timetable db                                  -> ok (the timetable database the user works in)
//   setup-open                                    -> opened (the Setup window, loaded)
//   setup-day index                               -> day <index chosen> [texts shown]
//   setup-apply start length                      -> applied | refused <texts shown> (every period)
//   transfer-check                                -> free | held <user>
//   transfer-pending                              -> pending | not pending (the check before a run)
//   transfer user                                 -> the texts the Transfer button shows
//   reg-user staff-number privilege-index         -> the texts the user register's Update shows
//   upload                                        -> uploaded | not uploaded (the step-wise upload)
// Any action: error <text> with the description the user would be shown.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <chrono>
#include <csignal>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

#include "administration/afrmSetup.h"
#include "administration/clsAnnouncement.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/SimpleCombo.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modMain.h"
#include "db/ServerSetup.h"
#include "editing/aModInsertSlot.h"
#include "editing/aModUpdateSlotGrid.h"
#include "editing/afrmStaffSlotStatus.h"
#include "editing/amodCrsGrp.h"
#include "editing/clsClashInfo.h"
#include "editing/frmAvailRoom.h"
#include "exchange/clsDownloadData.h"
#include "exchange/clsTransferData.h"
#include "exchange/frmTransData.h"
#include "login/afrmRegUser.h"
#include "masterdata/clsCourse.h"
#include "masterdata/clsGrpDtl.h"
#include "masterdata/frmDataCourse.h"
#include "masterdata/frmDataGrp.h"
#include "masterdata/frmDataRoom.h"
#include "masterdata/frmDataStaff.h"
#include "platform/QelError.h"
#include "view/MainWindowState.h"
#include "workload/clsATA.h"

namespace
{
QStringList listOf(const QString& field)
{
    return field.split(',', Qt::SkipEmptyParts);
}

QString saveSlot(const QStringList& f)
{
    SlotRecord record;
    record.slotId = f[1].toInt();
    record.crsCode = f[2];
    record.dayIndex = qint16(f[3].toInt());
    record.startIndex = qint16(f[4].toInt());
    record.endIndex = qint16(f[5].toInt());
    record.staffNums = listOf(f[6]);
    record.grps = listOf(f[7]);
    record.rooms = listOf(f[8]);
    record.instrType = QStringLiteral("S");
    record.weight = 1;
    // As the Navigator's Insert and Update save.
    QString item, kind;
    if (!aModInsertSlot::saveSlotUnlessClash(record, item, kind))
        return QStringLiteral("clash");
    return "saved " + QString::number(record.slotId);
}

QString saveCourse(const QStringList& f)
{
    clsCourse c;
    c.setCrsCnt(1);
    c.setcrsCode(f[1]);
    c.setcrsCreditHrs(3);
    c.setcrsId(0, QString());
    c.setcrsName(f[2]);
    c.setcrsstfId(0);
    c.setcrsOpenForReg(1);
    if (!c.saveDataCrs())
        return "refused " + MessageBox::shownTexts().join(" / ");
    return "saved " + QString::number(c.getcrsId(1));
}

QString saveAnnouncement(const QStringList& f)
{
    clsAnnouncement a;
    a.setanCnt(1);
    a.setanId(0);
    a.setanTitle(f[1]);
    a.setanAnnouncement(f[2]);
    const qint16 code = a.saveDataAnnouncement();
    if (code != 0)
        return "refused " + QString::number(code);
    return "saved " + QString::number(a.getanId(1));
}

// The Setup window, the transfer and the user register, as an administrator uses them.
QString shownAfter(const QString& answer)
{
    const QStringList shown = MessageBox::shownTexts();
    return shown.isEmpty() ? answer : answer + ' ' + shown.join(" / ");
}

std::optional<QString> settingsAction(const QStringList& f)
{
    // Kept between actions; like the main window, never destroyed after the application object.
    static afrmSetup* setup = nullptr;
    const QString& action = f[0];
    if (action == "timetable" && f.size() == 2) {
        ModData::closeTimetableConnection();
        gDBName = f[1];
        return QStringLiteral("ok");
    }
    if (action == "setup-open" && f.size() == 1) {
        delete setup;
        setup = new afrmSetup;
        return shownAfter(QStringLiteral("opened"));
    }
    if (action == "setup-day" && f.size() == 2 && setup) {
        setup->optDay[f[1].toInt() == 1 ? 1 : 0]->click();
        return shownAfter("day " + QString(setup->optDay[1]->isChecked() ? "1" : "0"));
    }
    if (action == "setup-apply" && f.size() == 3 && setup) {
        for (int k = 0; k < afrmSetup::kPeriods; ++k) {
            setup->txtSlotStart[k]->setText(f[1]);
            setup->txtSlotLength[k]->setText(f[2]);
        }
        setup->cmdApply->click();
        const QStringList shown = MessageBox::shownTexts();
        return shown.isEmpty() ? QStringLiteral("applied") : "refused " + shown.join(" / ");
    }
    if (action == "transfer-check" && f.size() == 1) {
        const QString holder = clsTransferData().isTransferInProcess();
        return holder.isEmpty() ? QStringLiteral("free") : "held " + holder;
    }
    if (action == "transfer-pending" && f.size() == 1)
        return clsTransferData().isPrevTransferStillExist() ? QStringLiteral("pending")
                                                            : QStringLiteral("not pending");
    if (action == "upload" && f.size() == 1) {
        clsDownloadData upload;
        upload.initialise();
        return upload.transferFromLocalToCentralDB() ? QStringLiteral("uploaded")
                                                     : QStringLiteral("not uploaded");
    }
    if (action == "reg-user" && f.size() == 3) {
        afrmRegUser window;
        for (int i = 0; i < window.cbUser->count(); ++i)
            if (window.cbUser->itemText(i).trimmed() == f[1])
                window.cbUser->setCurrentIndex(i);
        window.cbPrivileges->setCurrentIndex(f[2].toInt());
        window.cmdUpdate->click();
        return MessageBox::shownTexts().join(" / ");
    }
    if (action == "transfer" && f.size() == 2) {
        gUserName = f[1];
        frmTransData window;
        window.cmdTransfer->click();
        return MessageBox::shownTexts().join(" / ");
    }
    return std::nullopt;
}

// A master-data window's Save of a new record as its user does it: New, the boxes typed, Save.
template <typename Window, typename Typing> QString saveInWindow(const Typing& type)
{
    MainWindowState::setEditStatus(0);
    Window window;
    window.cmdNew->click();
    type(window);
    window.cmdSave->click();
    const QStringList shown = MessageBox::shownTexts();
    if (shown.size() == 1 && shown[0].startsWith("The new "))
        return QStringLiteral("saved");
    return "refused " + shown.join(" / ");
}

QString saveNewName(const QStringList& f)
{
    if (f[0] == "group")
        return saveInWindow<frmDataGrp>([&](frmDataGrp& w) { w.txtGrpName->setText(f[1]); });
    if (f[0] == "room")
        return saveInWindow<frmDataRoom>([&](frmDataRoom& w) { w.txtRoomName->setText(f[1]); });
    return saveInWindow<frmDataStaff>([&](frmDataStaff& w) {
        w.txtShortName->setText(f[1]);
        w.txtStaffNo->setText(f[2]);
    });
}

// A master-data window's Remove as its user does it: the entry chosen, Remove, Yes.
template <typename Window> QString removeInWindow(SimpleCombo* Window::*list, const QString& name)
{
    MainWindowState::setEditStatus(0);
    Window window;
    SimpleCombo& entries = *(window.*list);
    const auto index = [&] {
        for (int i = 0; i < entries.count(); ++i)
            if (entries.itemText(i).trimmed() == name)
                return i;
        return -1;
    };
    if (index() < 0)
        return "error no entry " + name;
    entries.setCurrentIndex(index());
    MessageBox::queueAnswer(MessageBox::Yes);
    window.cmdRemove->setEnabled(true); // designed disabled: its behaviour is reached directly
    window.cmdRemove->click();
    if (index() < 0)
        return QStringLiteral("removed");
    return "refused " + MessageBox::shownTexts().join(" / ");
}

QString removeMember(const QStringList& f)
{
    if (f[1] == "group")
        return removeInWindow(&frmDataGrp::cbGrp, f[2]);
    if (f[1] == "room")
        return removeInWindow(&frmDataRoom::cbRoom, f[2]);
    return removeInWindow(&frmDataStaff::cbStaff, f[2]);
}

// The course window's Add of an equivalent code as its user does it.
QString addEquivalentCode(const QStringList& f)
{
    MainWindowState::setEditStatus(0);
    frmDataCourse window;
    SimpleCombo& courses = *window.cbcrsForEqvCode;
    courses.setCurrentIndex(modMain::findListIndex(courses, f[1], false));
    MessageBox::queueInput(f[2]);
    window.cmdAddEqCode->click();
    QStringList shown;
    for (const MessageBox::Shown& box : MessageBox::shown())
        if (box.kind != MessageBox::Input)
            shown << box.text;
    if (shown == QStringList{"The new equivalent course has been successfully added to the database"})
        return QStringLiteral("saved");
    return "refused " + shown.join(" / ");
}

// The writes of a slot's room and part-time hours windows, and of the group details save.
QString writeOfSlot(const QStringList& f)
{
    const qint32 slotId = f[1].toInt();
    if (f[0] == "availroom")
        return frmAvailRoom::storeRoom(slotId, f[2], f[3] == "1") ? "saved" : "refused";
    QList<int> positions;
    for (const QString& p : listOf(f[3]))
        positions << p.toInt();
    afrmStaffSlotStatus::storePartTimeHours(slotId, modMain::getStaffId(f[2]), positions);
    return QStringLiteral("saved");
}

QString saveGroupDetails(const QStringList& f)
{
    clsGrpDtl save;
    save.setsaveOption(-1);
    save.setcgCrsId(f[1].toInt());
    save.setcgMaxStud(30);
    save.setcgGrpStatus(QStringLiteral("BOTH"));
    save.setcgModeOfStudy(QStringLiteral("FT"));
    save.setcgOpenReg(1);
    save.setgrpCnt(1);
    save.setcgGrpId(f[2].toInt(), 1);
    save.setcgId(f[3].toInt(), 1);
    const QStringList programs = listOf(f[4]);
    save.setsmaxProgCnt(int(programs.size()));
    save.setcgpProgCnt(1, int(programs.size()));
    for (int p = 1; p <= programs.size(); ++p)
        save.setcgpprgId(programs[p - 1].toInt(), 1, p);
    save.doUpdateGrpDtl(-1);
    return QStringLiteral("saved");
}

// The change rows of the group details save and of the clash register's mark, with the request
// flag, as a save with the central trigger on writes them.
QString logChanges(const QStringList& f)
{
    if (f[0] == "clashmark") {
        gCentralTriggerOn = true;
        clsClashInfo().doMarkClash(f[1], f[2], f[3], f[4]);
        return QStringLiteral("logged");
    }
    clsGrpDtl save;
    save.setcgCrsId(f[1].toInt());
    save.setgrpCnt(1);
    save.setcgGrpId(f[2].toInt(), 1);
    save.setcgId(amodCrsGrp::getcgIdForCrsGrpId(f[1].toInt(), f[2].toInt()), 1);
    save.doUpdateaChangesTables();
    return QStringLiteral("logged");
}

// A client frozen in the middle of a save (a laptop suspended): the slot locks and the slot's row
// taken as the slot save takes them, under a lock lifetime of the given seconds; the answer is
// written, then the process stops until it is sent SIGCONT.
QString holdSlotLocks(const QStringList& f)
{
    InstallationSettings s = installation();
    s.lockLifetime = f[1].toInt();
    setInstallation(s);
    static std::unique_ptr<TimetableTransaction> held;
    held = std::make_unique<TimetableTransaction>(aModInsertSlot::slotLocks());
    held->execute("select SbjSlot_ID from Slot_Sbj where SbjSlot_ID = " + QString::number(f[2].toInt()) +
                  " for update");
    QTextStream(stdout) << "holding" << Qt::endl;
    std::raise(SIGSTOP);
    return QStringLiteral("resumed");
}

QString act(const QStringList& f)
{
    MessageBox::clearShown();
    const QString& action = f[0];
    if (action == "login" && f.size() == 6) {
        gCampusId = qint16(f[1].toInt());
        gFacultyId = qint16(f[2].toInt());
        gUserStaffId = f[3].toInt();
        gSesi = qint16(f[4].toInt());
        setFacultyBranchCode(f[5]);
        return QStringLiteral("ok");
    }
    if (action == "slot" && f.size() == 9)
        return saveSlot(f);
    if (action == "remove" && f.size() == 2) {
        aModUpdateSlot::doRemoveSlot(f[1].toInt());
        return QStringLiteral("removed");
    }
    if (action == "course" && f.size() == 3)
        return saveCourse(f);
    if (action == "announce" && f.size() == 3)
        return saveAnnouncement(f);
    if (const std::optional<QString> answer = settingsAction(f))
        return *answer;
    if (((action == "group" || action == "room") && f.size() == 2) || (action == "staff" && f.size() == 3))
        return saveNewName(f);
    if ((action == "availroom" || action == "staffstatus") && f.size() == 4)
        return writeOfSlot(f);
    if (action == "removemember" && f.size() == 3)
        return removeMember(f);
    if (action == "eqcode" && f.size() == 3)
        return addEquivalentCode(f);
    if (action == "grpdtl" && f.size() == 5)
        return saveGroupDetails(f);
    if ((action == "grpdtl-log" && f.size() == 3) || (action == "clashmark" && f.size() == 5))
        return logChanges(f);
    if (action == "hold" && f.size() == 3)
        return holdSlotLocks(f);
    if (action == "ata" && f.size() == 1) {
        clsATA ata;
        ata.setDataATAallStaff();
        ata.doTransferDataATA();
        return QStringLiteral("transferred");
    }
    return "error unknown action " + f.join(' ');
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: two_user_client settings\n";
        return 2;
    }
    ServerSetup::activate(InstallationSettings::load(args[1]));
    resetLoginState();
    MessageBox::setTestMode(true);
    QTextStream in(stdin);
    QTextStream out(stdout);
    for (QString line = in.readLine(); !line.isNull() && line != "quit"; line = in.readLine()) {
        QString answer;
        QStringList fields = line.split('\t');
        std::this_thread::sleep_until(std::chrono::system_clock::time_point(
            std::chrono::microseconds(fields.takeFirst().toLongLong())));
        try {
            answer = act(fields);
        } catch (const QelError& e) {
            answer = "error " + e.description();
        } catch (const std::exception& e) {
            answer = "error " + QString::fromUtf8(e.what());
        }
        out << answer.replace('\n', ' ') << '\n';
        out.flush();
    }
    return 0;
}
