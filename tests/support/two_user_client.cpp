// One user of QEL for the tests of two users at once: a process of its own (connections, login
// state) on the server of the settings file given, doing one user action per line read from its
// input and answering each with one line. Fields are separated by tabs, the first the instant to
// start at (microseconds of the system clock, TwoUsers::each); lists by ",".
//   login   campus faculty user sesi faculty-branch-code
//   slot    slot-id course day start end staff groups rooms  -> saved <id> | clash | error <text>
//   remove  slot-id                                           -> removed | error <text>
//   course  code name                                         -> saved <id> | refused <texts shown>
//   announce title text                                       -> saved <id> | refused <code>
//   hold    lifetime slot-id                                  -> holding, then the process stops
// Any action: error <text> with the description the user would be shown.
#include <QApplication>
#include <QTextStream>
#include <chrono>
#include <csignal>
#include <exception>
#include <memory>
#include <thread>

#include "administration/clsAnnouncement.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "dataaccess/TimetableTransaction.h"
#include "db/ServerSetup.h"
#include "editing/aModInsertSlot.h"
#include "editing/aModUpdateSlotGrid.h"
#include "masterdata/clsCourse.h"
#include "platform/QelError.h"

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
    if (action == "hold" && f.size() == 3)
        return holdSlotLocks(f);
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
