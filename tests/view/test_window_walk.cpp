// Every window of the system opened as a user opens it (through its menu, toolbar or button; the
// windows hidden by design directly) over the demo institution, and walked: every caption, button,
// option, group title, tab title, list header and list cell fits its control in the application's
// font, and no two visible controls lie over each other unless the design stacks them. One
// screenshot per window (and per tab page) goes to the screenshots folder.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <map>

#include "administration/DBMaintenance.h"
#include "administration/frm_saPwd.h"
#include "common/SimpleCombo.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "editing/afrmConflictDtl.h"
#include "editing/afrmSlotStatus.h"
#include "editing/afrmStaffSlotStatus.h"
#include "exchange/frmTransData.h"
#include "masterdata/frmDataStaff.h"
#include "printing/frmPrintPreview.h"
#include "printing/frmTestPrint.h"
#include "support/WindowWalk.h"
#include "view/MainWindowFixture.h"
#include "view/MainWindowState.h"
#include "view/TimetableOpener.h"
#include "view/clsMultiTT.h"
#include "view/frmNavigator.h"
#include "view/frmSmallTT1.h"
#include "workload/frmATAAnalysis.h"
#include "workload/frmSimulation.h"

#ifndef QEL_SCREENSHOT_DIR
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{
// The controls the design lays over each other on purpose, and the texts it lets a control cut.
const std::vector<WindowWalk::Stacked> kStacked = {
    {"frmMain2", "lblTransparent", "*", "the band behind the title row, drawn under its controls"},
    {"frmPrintDisp", "lblSlotLabelPreview*", "",
     "the preview shows the printed page at its scale; its slot labels follow the printout's layout"},
    {"frmPrintDisp", "lblItemName0", "lblItemName1", "the page's title lines, stacked as the printed page"},
    {"frmPrintDisp", "lblItemName1", "lblItemName2", "the page's title lines, stacked as the printed page"},
    {"frmSelectPrintItem", "optPrintItem*", "fraProperties",
     "the options' boxes reach under the properties frame; their captions end well before it"},
    {"afrmStaffSlotStatus", "lblDayHead", "lblSlotHead",
     "centred headings over their columns; the texts "
     "stay apart"},
};

class WindowWalkTest : public MainWindowFixture
{
protected:
    void TearDown() override
    {
        afrmConflictDtl::unload();
        afrmStaffSlotStatus::unload();
        frmNavigator::destroyInstance();
        MainWindowFixture::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Walks a shown window once under its name and keeps its screenshot.
    void walk(QWidget* window, QString name = {})
    {
        window->show();
        QCoreApplication::processEvents();
        if (name.isEmpty())
            name = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                  : window->objectName();
        if (m_walked.contains(name))
            return;
        m_walked << name;
        m_problems << m_walker.check(window);
        WindowWalk::screenshot(window, QStringLiteral(QEL_SCREENSHOT_DIR "/windows"), name);
    }

    // Runs an opening step with every modal window it shows walked, then the window's own steps
    // inside it (opening the windows it opens), and closed.
    void throughModal(const std::function<void()>& open)
    {
        MessageBox::setModalHandler([this](QDialog* dialog) {
            walk(dialog);
            if (auto inside = m_inside.find(dialog->objectName()); inside != m_inside.end())
                inside->second(dialog);
            dialog->hide();
            return 0;
        });
        open();
        MessageBox::setModalHandler(nullptr);
    }

    WindowWalk m_walker{kStacked};
    QStringList m_walked;
    QStringList m_problems;
    std::map<QString, std::function<void(QDialog*)>> m_inside;
};

TEST_F(WindowWalkTest, EveryWindowIsLegible)
{
    frmLogin& login = aModLogin::loginWindow();
    walk(&login);
    ASSERT_EQ(loginAsAdministrator(login), "");
    frmMain2& main = frmMain2::instance();
    main.showMaximized();
    QCoreApplication::processEvents();

    // The busiest staff member of the demo faculty, and one slot of theirs with several teachers.
    const RowSet busiest = runOnTimetable(
        "select s.Staff_Num, count(*) n from Staff s join Slot_Staff ss on ss.Staff_ID = s.Staff_ID group by "
        "s.Staff_Num order by n desc, s.Staff_Num limit 1");
    ASSERT_FALSE(busiest.eof());
    const QString staffNum = busiest.field(0).toString().trimmed();
    TimetableOpener::open("L", staffNum, false);
    ASSERT_GT(main.lblSlotLabel.size(), 1);
    QTest::mouseClick(main.lblSlotLabel[1], Qt::LeftButton);
    walk(&main);

    // The Navigator, and the conflict dialog over it: the Navigator's slot saved as a new slot
    // clashes with itself.
    main.tbMainButton[1]->trigger();
    frmNavigator& nav = frmNavigator::instance();
    walk(&nav);
    QRect navFrame, conflictFrame;
    m_inside["afrmConflictDtl"] = [&](QDialog* d) {
        navFrame = nav.frameGeometry();
        conflictFrame = d->frameGeometry();
        d->close();
    };
    MainWindowState::setCurrentSlotId(0);
    throughModal([&] { nav.cmdInsert->click(); });
    EXPECT_TRUE(m_walked.contains("afrmConflictDtl"));
    EXPECT_FALSE(conflictFrame.intersects(navFrame))
        << "conflict dialog " << conflictFrame.x() << "," << conflictFrame.width() << " over the Navigator "
        << navFrame.x() << "," << navFrame.width();

    m_inside["frmDataStaff"] = [this](QDialog* d) {
        // A staff member chosen with the mouse: a name longer than its box shows from its start.
        auto* w = static_cast<frmDataStaff*>(d);
        QListWidget* list = w->cbStaff->list;
        ASSERT_GT(list->count(), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        EXPECT_FALSE(w->txtFullName->text().isEmpty());
        EXPECT_EQ(w->txtFullName->cursorPosition(), 0);
        walk(d, "frmDataStaff_chosen");
        w->cmdSynchronise->click();
    };
    m_inside["frmATAAnalysis"] = [this](QDialog* d) {
        static_cast<frmATAAnalysis*>(d)->cmdDisplay->click();
        walk(d, "frmATAAnalysis_listed");
    };
    m_inside["frmSimulation"] = [](QDialog* d) { static_cast<frmSimulation*>(d)->cmdAddItem->click(); };
    for (QAction* action :
         {main.mnPrintMulti,    main.mnPrintSingle, main.mnValidationLst,   main.mnflChgPwd,
          main.tbMainButton[2], main.mnProgram,     main.mndtCourse,        main.mnDtStaff,
          main.mnDtGrp,         main.mnDtRoom,      main.mnInstructionType, main.mnSimulation,
          main.mnLstStud,       main.mnATA,         main.mnvwAvailRoom,     main.mnvwGroupDtl,
          main.mnvwSlotStatus,  main.mnUser,        main.mnSetup,           main.mnClashInfo,
          main.mnAnnouncement,  main.mnBackupDB,    main.mnSynchronizeSlot, main.mnCopySlot,
          main.tbMainButton[12]}) {
        SCOPED_TRACE(action->objectName().toStdString());
        throughModal([action] { action->trigger(); });
    }
    // The Print Single toolbar button's preview is not modal.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmPrintDisp" && top->isVisible())
            top->close();

    // Windows the design keeps hidden or that no menu reaches.
    {
        afrmSlotStatus choice(MainWindowState::currentSlotId(), {staffNum, "ANOTHER", "A THIRD"}, &main);
        walk(&choice);
    }
    {
        DBMaintenance w(&main);
        walk(&w);
    }
    {
        frmTransData w(&main);
        walk(&w);
    }
    {
        frm_saPwd w(&main);
        walk(&w);
    }
    {
        frmPrintPreview w(&main);
        walk(&w);
    }
    {
        frmTestPrint w(&main);
        walk(&w);
    }
    {
        clsMultiTT multi;
        multi.setItems({staffNum}, {"L"});
        multi.displayMiniTT();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<frmSmallTT1*>(top) && top->isVisible()) {
                walk(top);
                top->close();
            }
    }

    const QStringList expected = {"frmLogin",
                                  "frmMain2",
                                  "frmNavigator",
                                  "afrmConflictDtl",
                                  "frmSelectPrintItem",
                                  "frmPrintDisp",
                                  "frmPrintvalidation",
                                  "afrmChgPwd",
                                  "afrmChooseDB",
                                  "frmProgram",
                                  "frmDataCourse",
                                  "frmDataStaff",
                                  "frmDataStaff_chosen",
                                  "frmSearchStaff",
                                  "frmDataGrp",
                                  "frmDataRoom",
                                  "frmInstrucType",
                                  "frmSimulation",
                                  "frmSimulationItem",
                                  "frmSenaraiKelas",
                                  "frmATAAnalysis",
                                  "frmATAAnalysis_listed",
                                  "frmAvailRoom",
                                  "frmGrpDtl",
                                  "afrmStaffSlotStatus",
                                  "afrmRegUser",
                                  "afrmSetup",
                                  "frmClashInfo",
                                  "frmAnnouncement",
                                  "frmBackupRestoreDB",
                                  "frmSynchroSlot",
                                  "frmCopySlot",
                                  "frmInfoMsg",
                                  "afrmSlotStatus",
                                  "DBMaintenance",
                                  "frmTransData",
                                  "frm_saPwd",
                                  "frmPrintPreview",
                                  "frmTestPrint",
                                  "frmSmallTT1"};
    for (const QString& name : expected)
        EXPECT_TRUE(m_walked.contains(name)) << name.toStdString() << " not walked";
    EXPECT_EQ(m_problems.join('\n').toStdString(), "");
    modErrorTrap::doReportError();
}

// The About box as it shows on this screen: every address and word written with its own characters,
// so that what is selected and copied of it is what it shows, and each address on one line. Its
// screenshot goes with the windows'.
TEST_F(WindowWalkTest, TheAboutBoxShowsEveryAddressWholeInItsOwnCharacters)
{
    MessageBox::setShowBoxes(true);
    const auto restore = qScopeGuard([] { MessageBox::setShowBoxes(false); });
    QGuiApplication::clipboard()->clear();
    QString text, copied;
    QStringList shownLines;
    int width = 0;
    // Runs inside the box's own loop, before the timer that answers it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        auto* label = box ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
        if (!label)
            return;
        WindowWalk::screenshot(box, QStringLiteral(QEL_SCREENSHOT_DIR "/windows"), QStringLiteral("about"));
        text = label->text();
        // Selected with the mouse from its first character to its last and copied with Ctrl+C.
        const QRect area = label->contentsRect();
        QTest::mousePress(label, Qt::LeftButton, {}, area.topLeft() + QPoint(1, 3));
        QTest::mouseMove(label, area.bottomRight() - QPoint(1, 3));
        QTest::mouseRelease(label, Qt::LeftButton, {}, area.bottomRight() - QPoint(1, 3));
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        // Laid out as the label draws plain text: each line broken at its break opportunities.
        width = label->contentsRect().width();
        for (const QString& paragraph : text.split('\n')) {
            QTextLayout layout(paragraph, label->font());
            QTextOption option;
            option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                shownLines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
            }
            layout.endLayout();
        }
    });
    frmMain2::instance().mnAbout->trigger();
    ASSERT_FALSE(shownLines.isEmpty()) << "the box was not shown";
    EXPECT_EQ(copied.toStdString(), text.toStdString());
    // Non-breaking, soft and zero-width hyphens, spaces and joiners look alike and copy apart.
    for (const char16_t hidden :
         {u'\u2011', u'\u00ad', u'\u200b', u'\u200c', u'\u200d', u'\u2060', u'\ufeff'})
        EXPECT_FALSE(text.contains(QChar(hidden))) << "U+" << std::hex << int(hidden);
    for (const char* address : {"qel-dev@kolm.example", "qel-support@kolm.example",
                                "psm-support@kolm.example", "server-ops@kolm.example"}) {
        const QString whole = QString::fromLatin1(address);
        EXPECT_TRUE(text.contains("E-mail: " + whole)) << address;
        const bool onOneLine = std::any_of(shownLines.begin(), shownLines.end(),
                                           [&](const QString& line) { return line.contains(whole); });
        EXPECT_TRUE(onOneLine) << address << " in " << width << " px: " << shownLines.join('|').toStdString();
    }
}

} // namespace
