// A second client of the slot store for the concurrency test: saves the same new slot a number of
// times on the server of the settings file given and prints each new slot id on a line.
// Arguments: settings file, campus, faculty, user staff id, semester, count, course code, staff
// numbers (","-joined), groups (","-joined), room.
#include <QApplication>
#include <QTextStream>
#include <exception>

#include "common/LoginState.h"
#include "db/ServerSetup.h"
#include "editing/aModInsertSlot.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 11) {
        QTextStream(stderr) << "usage: slot_save_client settings campus faculty user sesi count course staff "
                               "groups room\n";
        return 2;
    }
    ServerSetup::activate(InstallationSettings::load(args[1]));
    resetLoginState();
    gCampusId = qint16(args[2].toInt());
    gFacultyId = qint16(args[3].toInt());
    gUserStaffId = args[4].toInt();
    gSesi = qint16(args[5].toInt());
    QTextStream out(stdout);
    try {
        for (int i = 0; i < args[6].toInt(); ++i) {
            SlotRecord record;
            record.crsCode = args[7];
            record.dayIndex = 1;
            record.startIndex = 2;
            record.endIndex = 4;
            record.staffNums = args[8].split(',');
            record.grps = args[9].split(',');
            record.rooms = {args[10]};
            record.instrType = "S";
            record.weight = 1;
            aModInsertSlot::doSaveSlot(record);
            out << record.slotId << '\n';
            out.flush();
        }
    } catch (const std::exception& e) {
        QTextStream(stderr) << "save failed: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
