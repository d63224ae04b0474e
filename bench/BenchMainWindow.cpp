/*
 * Drives the single main window the way a logged-in user's Navigator would, for the timings.
 * prepare builds a fresh window and installs a Navigator source that reads s_selection at each
 * call, so open can fill the selection just before a composite. open and draw both recompute the
 * row height, run one event-loop pass and count the slot labels. close removes the source and
 * destroys the window.
 */
#include "BenchMainWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "common/HourglassGuard.h"
#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "login/aModLogin.h"
#include "view/MainWindowState.h"
#include "view/NavigatorSelection.h"
#include "view/aModDisplayTT.h"
#include "view/frmMain2.h"
#include "view/modMain2.h"

namespace
{

// Faculty-branch code of the main demo faculty.
const QString kMainFacultyCode = QStringLiteral("EC");

// The Navigator's selection that the composite reads.
QVector<NavigatorLine> s_selection;

// Pending deleteLater deletions are delivered explicitly first, then the other pending events such
// as the window's paint.
void runEventLoopOnce()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Index 0 is skipped and null entries are not counted: entries [x, label, null, label] give 2.
int labelCount(const frmMain2& w)
{
    int labels = 0;
    for (qsizetype i = 1; i < w.lblSlotLabel.size(); ++i)
        labels += w.lblSlotLabel[i] ? 1 : 0;
    return labels;
}

} // namespace

namespace BenchMainWindow
{

void prepare()
{
    // Any earlier window and selection source are removed first, so every prepare starts from
    // scratch.
    close();
    gUserName = installation().demoUser;
    setFacultyBranchCode(kMainFacultyCode);
    // The user name and branch code must be set before the staff id lookup and before the
    // privilege is applied with them.
    gUserStaffId = aModLogin::getLoginStaffId(gUserName);
    frmMain2& w = frmMain2::instance();
    aModLogin::doApplyPrivilege(gUserName, gFacultyBranchCode, gFacultyBranchCode, QString());
    gRowAutofit = true;
    w.resize(1366, 768);
    w.show();
    // The lambda returns s_selection by value at each call, so selections set later in open are
    // seen; the second callback always gives an empty line.
    NavigatorSelection::setSource({[] { return s_selection; }, [] { return NavigatorLine{}; }});
    runEventLoopOnce();
}

int open(const QVector<BenchDatabase::Item>& items)
{
    frmMain2& w = frmMain2::instance();
    {
        // Recomputed on every open from gRowAutofit, so a change of that flag takes effect on the
        // next timing.
        gRowHeight = aModDisplayTT::rowHeightFor(gRowAutofit);
        HourglassGuard hourglass;
        // A single item sets its view category before doShowTT; several items become the Navigator
        // selection and the category becomes CP only after the composite is shown.
        if (items.size() == 1) {
            MainWindowState::setViewCategory(items.first().category);
            modMain2::doShowTT(items.first().category, items.first().name);
        } else {
            s_selection.clear();
            for (const BenchDatabase::Item& item : items)
                s_selection << NavigatorLine{item.name, item.category};
            w.lblAtaNum->setText(QStringLiteral("0"));
            modMain2::doShowCompositeTT(true);
            MainWindowState::setViewCategory(QStringLiteral("CP"));
        }
    }
    // The event loop runs after the hourglass scope has ended, so the deletions and painting it
    // does are still counted in the timing.
    runEventLoopOnce();
    return labelCount(w);
}

int draw(const clsSlot& model)
{
    gRowHeight = aModDisplayTT::rowHeightFor(gRowAutofit);
    aModDisplayTT::doDisplayTT(model);
    runEventLoopOnce();
    return labelCount(frmMain2::instance());
}

void close()
{
    NavigatorSelection::setSource({});
    if (frmMain2::exists())
        frmMain2::destroyInstance();
    // Flushes the window's deferred deletions so the next prepare starts with none pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace BenchMainWindow
