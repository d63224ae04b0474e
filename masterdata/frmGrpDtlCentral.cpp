// The group details window's own connection to the central server's catalogue database and the
// faculty ids read over it. Nothing in the program opens it.
#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "masterdata/frmGrpDtl.h"
#include "platform/Connection.h"
#include "platform/ConnectionString.h"

void frmGrpDtl::doConnectCentralSvr(CentralSvr action)
{
    if (action == CentralSvr::Close) {
        if (m_centralConn && m_centralConn->isOpen())
            m_centralConn->close();
        return;
    }
    const InstallationSettings& s = installation();
    if (!modMain::isRegmasterLoginValid(s.serverAddress)) {
        m_centralUpdatePossible = false;
        MessageBox::message(this,
                            "Central server cannot be contacted. The process of updating group details in "
                            "central server cannot be done. Please proceed with the manual transfer data.");
        return;
    }
    if (!m_centralConn)
        m_centralConn = std::make_unique<Connection>();
    m_centralConn->close();
    m_centralConn->setReadTimeout(s.readTimeout);
    m_centralConn->open(
        ConnectionString::build(s.serverAddress, s.regmasterLogin, s.catalogueDb, s.regmasterPassword));
    m_centralUpdatePossible = true;
}

void frmGrpDtl::setFacultyIds()
{
    gSQL = "select faKmpId,fafakId from afaculty where faname=" + modMain::quoteSql(gFacultyBranchCode);
    if (!m_centralConn)
        m_centralConn = std::make_unique<Connection>();
    // A closed connection refuses the statement (3704), as the original's did.
    const RowSet rows = m_centralConn->execute(gSQL);
    m_campusId = 0;
    m_facultyId = 0;
    if (rows.isOpen() && !rows.eof()) {
        m_campusId = rows.field("faKmpId").toInt();
        m_facultyId = rows.isNull("fafakId") ? 0 : rows.field("fafakId").toInt();
    }
}
