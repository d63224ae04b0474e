#include "BenchDatabase.h"

#include <QDir>
#include <map>

#include "common/LoginState.h"
#include "db/DemoData.h"
#include "db/DemoSlots.h"
#include "db/ServerSetup.h"
#include "login/ModData.h"
#include "platform/Connection.h"

namespace
{
std::map<int, std::unique_ptr<BenchDatabase>>& databases()
{
    static std::map<int, std::unique_ptr<BenchDatabase>> all;
    return all;
}

// " t.campus = 2 and t.faculty = 5 ": rows of the main demo faculty.
QString mainOwner(const QString& table)
{
    return QStringLiteral(" %1.campus = %2 and %1.faculty = %3 ")
        .arg(table)
        .arg(DemoData::kMainCampus)
        .arg(DemoData::kCivilFaculty);
}
} // namespace

BenchDatabase& BenchDatabase::ofSize(int size)
{
    auto& all = databases();
    auto it = all.find(size);
    if (it == all.end())
        it = all.emplace(size, std::unique_ptr<BenchDatabase>(new BenchDatabase(size))).first;
    return *it->second;
}

void BenchDatabase::shutdownAll()
{
    ModData::resetConnections();
    databases().clear();
}

BenchDatabase::BenchDatabase(int size) : m_size(size), m_dir(QDir::tempPath() + "/qelbench-XXXXXX")
{
    m_settings = ServerSetup::newLocalSettings(m_dir.path() + "/server");
    m_server = std::make_unique<LocalServer>(m_settings.localDataDir);
    m_server->initialise();
    m_settings.localPort = m_server->port();
    m_settings.serverAddress = m_server->serverAddress();
    ServerSetup::ensureLocalServer(*m_server, m_settings, false, size);
    {
        // As after any bulk load: the optimizer needs the tables' real statistics.
        Connection root;
        root.open(m_server->rootConnectionString());
        DemoSlots::refreshStatistics(root, m_settings);
    }
    activate();
    chooseItems();
}

void BenchDatabase::activate()
{
    ServerSetup::activate(m_settings);
    ModData::resetConnections();
    resetLoginState();
    gCampusId = DemoData::kMainCampus;
    gFacultyId = DemoData::kCivilFaculty;
}

QPair<qint64, qint64> BenchDatabase::rowReads()
{
    RowSet rows = ModData::getRecordset("show session status like 'Handler_read%'");
    qint64 scans = 0, indexed = 0;
    for (; !rows.eof(); rows.moveNext()) {
        const QString name = rows.field(0).toString();
        const qint64 value = rows.field(1).toLongLong();
        if (name.compare("Handler_read_rnd_next", Qt::CaseInsensitive) == 0)
            scans += value;
        else if (name.compare("Handler_read_key", Qt::CaseInsensitive) == 0 ||
                 name.compare("Handler_read_next", Qt::CaseInsensitive) == 0)
            indexed += value;
    }
    return {scans, indexed};
}

void BenchDatabase::chooseItems()
{
    Connection root;
    root.open(m_server->rootConnectionString(m_settings.timetableDb));
    m_slotCount = root.executeNative("select count(*) from Slot_Sbj").field(0).toInt();

    RowSet staff = root.executeNative(
        "select t.Staff_ID, count(*) as n from Slot_Staff t join Staff f on f.Staff_ID = t.Staff_ID where" +
        mainOwner("f") + "group by t.Staff_ID order by abs(count(*) - 30), t.Staff_ID limit 1");
    m_staff = {"L", staff.field(0).toInt()};
    m_staffSlots = staff.field(1).toInt();

    // Ordinary items: a few slots each, as a department's composite would have.
    auto firstIds = [&](const QString& sql) {
        QVector<int> ids;
        for (RowSet rows = root.executeNative(sql); !rows.eof(); rows.moveNext())
            ids << rows.field(0).toInt();
        return ids;
    };
    for (int id :
         firstIds("select t.Staff_ID from Slot_Staff t join Staff f on f.Staff_ID = t.Staff_ID where" +
                  mainOwner("f") +
                  "group by t.Staff_ID having count(*) between 6 and 15 order by "
                  "t.Staff_ID limit 4"))
        m_composite << Item{"L", id};
    for (int id : firstIds("select Grp_ID from Grp where" + mainOwner("Grp") + "order by Grp_ID limit 3"))
        m_composite << Item{"G", id};
    for (int id : firstIds("select r.Room_ID from Slot_Room r join Room m on m.Room_ID = r.Room_ID where" +
                           mainOwner("m") + "group by r.Room_ID order by r.Room_ID limit 2"))
        m_composite << Item{"R", id};
    for (int id :
         firstIds("select Sbj_ID from Slot_Sbj where" + mainOwner("Slot_Sbj") + "order by Sbj_ID limit 1"))
        m_composite << Item{"C", id};
}
