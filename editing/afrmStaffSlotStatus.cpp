/*
 * A single window about one staff member's slots, with three tabs. Slot Status lists the member's
 * slots of a chosen course and an FT/PT status for each hour, stored in aPTSlot. Lecture Duration
 * lists clsLectureDuration rows and sets their number of weeks. KS is laid out but empty.
 * loadStaffCourses fills the courses, staff number, staff id and durations. Choosing a course
 * fills cbSlot and its parallel hidden id list, and choosing a slot fills the groups and hour
 * rows. Hidden widgets (txtStaffNum, txtstfId, lstSlotSbjId, lstsstId) carry this state from
 * handler to handler.
 */
#include "editing/afrmStaffSlotStatus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "common/FormControls.h"
#include "common/ListClick.h"
#include "common/ListColumns.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "editing/aModInsertSlot.h"
#include "editing/clsLectureDuration.h"
#include "view/aModDisplayTT.h"
#include "view/aModGetDataDispTT.h"
#include "view/frmMain2.h"
#include "view/modMain2.h"

using namespace FormControls;

namespace
{
// The one window: instance() creates it, and unload() and the destructor path forget it.
afrmStaffSlotStatus* s_instance = nullptr;

// Hour row r is placed at 2580 + 340 * r twips, in the same coordinates tabRect takes.
constexpr int kRowTop = 2580;
constexpr int kRowStep = 340;
constexpr int kTabLeft = 240;
constexpr int kTabTop = 600;

// The controls of a tab are placed inside the tabbed control, whose row of tabs takes its top 360
// twips; the page begins under that row.
QRect tabRect(int left, int top, int width, int height)
{
    // tabRect(240, 1020, ...) puts a control 660 twips down the page.
    return twipsRect(left, top - 360, width, height);
}

// A list view of the KS tab: laid out, empty, with no column of its own.
void emptyList(QWidget* page, const char* name, const QRect& rect)
{
    auto* list = placed(new QTreeWidget(page), name, rect);
    list->setRootIsDecorated(false);
    // A single header column with empty text.
    list->setHeaderLabels({QString()});
}

QComboBox* dropDown(QWidget* parent, const char* name, const QRect& rect)
{
    auto* combo = placed(new QComboBox(parent), name, rect);
    // Not editable, so a choice is always one of the listed items.
    combo->setEditable(false);
    return combo;
}

QLabel* boxLabel(QWidget* parent, const char* name, const QRect& rect)
{
    QLabel* l = label(parent, name, {}, rect);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void runSql(const QString& statement)
{
    // The statement stays in gSQL for the run, and its result is thrown away.
    gSQL = statement;
    ModData::getRecordset(gSQL);
}
} // namespace

afrmStaffSlotStatus& afrmStaffSlotStatus::instance()
{
    if (!s_instance)
        s_instance = new afrmStaffSlotStatus(frmMain2::exists() ? &frmMain2::instance() : nullptr);
    return *s_instance;
}

bool afrmStaffSlotStatus::exists()
{
    return s_instance != nullptr;
}

void afrmStaffSlotStatus::unload()
{
    if (!s_instance)
        return;
    // The window is forgotten before it is deleted, so a later instance() builds a fresh one while
    // the old one waits for deleteLater.
    afrmStaffSlotStatus* window = s_instance;
    s_instance = nullptr;
    window->hide();
    window->deleteLater();
}

afrmStaffSlotStatus::afrmStaffSlotStatus(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "afrmStaffSlotStatus", "QEL - Slot Status for Staff", 6675, 6945);

    // Wider than designed, towards lblStaffName, so that the caption fits.
    label(this, "lblStaffCaption", "Staff:", twipsRect(360, 120, 450, 315));
    lblStaffName = boxLabel(this, "lblStaffName", twipsRect(840, 120, 5655, 315));
    lblStaffName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sstSlotStatusATA =
        placed(new QTabWidget(this), "sstSlotStatusATA", twipsRect(kTabLeft, kTabTop, 6255, 5655));
    cmdClose = button(this, "cmdClose", "Close", twipsRect(5280, 6360, 1215, 495));
    txtstfId = textBox(this, "txtstfId", twipsRect(4320, 6360, 375, 375));
    // Staff id "0" until the opener sets the staff member.
    txtstfId->setText("0");
    txtstfId->hide();

    // Kept so that addHourRow can add rows to this page later.
    m_slotTab = new QWidget;
    QWidget* page = m_slotTab;
    label(page, "lblCourseCaption", "Course:", tabRect(240, 1020, 615, 255));
    cbCourse = dropDown(page, "cbCourse", tabRect(840, 1020, 3855, 315));
    cmdUpdate = button(page, "cmdUpdate", "Update", tabRect(4800, 1020, 1215, 495));
    label(page, "lblSlotCaption", "Slot:", tabRect(240, 1380, 615, 255));
    cbSlot = dropDown(page, "cbSlot", tabRect(840, 1380, 3855, 315));
    label(page, "lblGrpCaption", "Group:", tabRect(240, 1740, 615, 255));
    txtGrp = textBox(page, "txtGrp", tabRect(840, 1740, 3855, 315));
    txtGrp->setReadOnly(true);
    const struct {
        const char* name;
        const char* caption;
        int left, width;
    } headings[] = {{"lblDayHead", "Day", 840, 1215},
                    {"lblSlotHead", "Slot", 1920, 1695},
                    {"lblStatusHead", "Status", 3720, 975}};
    for (const auto& h : headings) {
        QLabel* l = label(page, h.name, h.caption, tabRect(h.left, 2220, h.width, 315));
        l->setAlignment(Qt::AlignCenter);
        QFont f(QStringLiteral("Times New Roman"));
        f.setPointSizeF(9.75);
        f.setBold(true);
        l->setFont(f);
    }
    // Hidden and parallel to cbSlot: item i holds the SbjSlot_ID of cbSlot entry i. The two lists
    // are cleared and filled together.
    lstSlotSbjId = placed(new QListWidget(page), "lstSlotSbjId", tabRect(5640, 3960, 495, 450));
    lstSlotSbjId->hide();
    // The hidden staff number that every Slot Status query and update uses.
    txtStaffNum = textBox(page, "txtStaffNum", tabRect(5640, 4440, 495, 285));
    txtStaffNum->hide();
    // One hour row exists from the start and stays hidden until a slot is chosen.
    addHourRow();
    lblDay[0]->hide();
    lblSlot[0]->hide();
    cbStatus[0]->hide();

    auto* durationTab = new QWidget;
    lvLectureDuration =
        placed(new QTreeWidget(durationTab), "lvLectureDuration", tabRect(240, 600, 5775, 3255));
    lvLectureDuration->setRootIsDecorated(false);
    label(durationTab, "lblWeeksCaption", "No. of weeks :", tabRect(2400, 3960, 1095, 255));
    cbNoOfWeeks = dropDown(durationTab, "cbNoOfWeeks", tabRect(3600, 3960, 1095, 315));
    cmdUpdateLectDuration =
        button(durationTab, "cmdUpdateLectDuration", "Update", tabRect(4800, 3960, 1215, 495));
    // Hidden and parallel to the duration list: item i holds the sst id of tree row i.
    lstsstId = placed(new QListWidget(durationTab), "lstsstId", tabRect(720, 4080, 615, 225));
    lstsstId->hide();

    // The KS tab is laid out; nothing fills it.
    auto* ksTab = new QWidget;
    emptyList(ksTab, "lvATA", tabRect(240, 480, 5775, 3495));
    emptyList(ksTab, "lvInstrucType", tabRect(240, 4080, 2055, 1335));
    emptyList(ksTab, "lstFTPT", tabRect(2400, 4080, 2295, 1335));
    button(ksTab, "cmdPrint", "Print", tabRect(4800, 4080, 1215, 495));

    sstSlotStatusATA->addTab(m_slotTab, "Slot Status");
    sstSlotStatusATA->addTab(durationTab, "Lecture Duration");
    sstSlotStatusATA->addTab(ksTab, "KS");
    // The window opens on the KS tab, index 2.
    sstSlotStatusATA->setCurrentIndex(2);

    // A choice by the program runs the click as the user's does (showForSlot relies on it).
    ListClick::connect(cbCourse, [this](int) { cbCourse_Click(); });
    ListClick::connect(cbSlot,
                       [this](int) { modErrorTrap::run("cbSlot_Click", [this] { cbSlot_Click(); }); });
    connect(cmdUpdate, &QPushButton::clicked, this, &afrmStaffSlotStatus::cmdUpdate_Click);
    connect(cmdClose, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdClose_Click", [this] { close(); }); });
    ListClick::connect(lvLectureDuration, [this](int row) { lvLectureDuration_Click(row); });
    connect(cmdUpdateLectDuration, &QPushButton::clicked, this,
            &afrmStaffSlotStatus::cmdUpdateLectDuration_Click);

    // Form_Load runs inside the constructor, under the error trap.
    modErrorTrap::run("Form_Load", [this] { Form_Load(); });
}

void afrmStaffSlotStatus::Form_Load()
{
    // The opener gives the staff member (modMain2::loadStaffCourses); none until then.
    txtstfId->setText(QStringLiteral("0"));
    // At this point the durations are loaded for staff id 0.
    doLoadLectureDuration();
    cbNoOfWeeks->clear();
    // Sixteen choices, 1 to 15 and then FULL, with none selected.
    for (int week = 1; week <= 15; ++week)
        cbNoOfWeeks->addItem(QString::number(week));
    cbNoOfWeeks->addItem(QStringLiteral("FULL"));
    cbNoOfWeeks->setCurrentIndex(-1);
}

void afrmStaffSlotStatus::addHourRow()
{
    // New rows are appended at index maxLblNum(). For r = 2 the top is 2580 + 340 * 2 = 3260
    // twips.
    const int r = maxLblNum();
    const int top = kRowTop + kRowStep * r;
    const QString n = QString::number(r);
    lblDay << boxLabel(m_slotTab, qPrintable("lblDay" + n), tabRect(840, top, 1215, 315));
    lblSlot << boxLabel(m_slotTab, qPrintable("lblSlot" + n), tabRect(2160, top, 1455, 315));
    QComboBox* status = dropDown(m_slotTab, qPrintable("cbStatus" + n), tabRect(3720, top, 975, 315));
    // FT is index 0 and PT index 1. cbSlot_Click sets these indexes, and cmdUpdate_Click reads the
    // text.
    status->addItems({QStringLiteral("FT"), QStringLiteral("PT")});
    cbStatus << status;
}

void afrmStaffSlotStatus::hideHourRows()
{
    // Rows are only hidden, never deleted, and are reused for the next slot.
    for (int i = 0; i < maxLblNum(); ++i) {
        lblDay[i]->hide();
        lblSlot[i]->hide();
        cbStatus[i]->hide();
    }
}

void afrmStaffSlotStatus::setHeightForRows(int rows)
{
    // Up to 9 rows keep the base size. Each row beyond that adds 360 twips to the dialog, the tab
    // control and the Close button's position. For 11 rows, extra is 720 and the height is 8040
    // twips.
    const int extra = rows >= 9 ? 360 * (rows - 9) : 0;
    setFixedSize(twips(6675), twips(7320 + extra));
    cmdClose->move(cmdClose->x(), twips(6360 + extra));
    sstSlotStatusATA->resize(sstSlotStatusATA->width(), twips(5655 + extra));
}

void afrmStaffSlotStatus::cbCourse_Click()
{
    modErrorTrap::run("cbCourse_Click", [this] {
        // With no course chosen (as after loadStaffCourses sets -1), the slot list is left as it
        // is.
        if (cbCourse->currentIndex() < 0)
            return;
        cbSlot->clear();
        lstSlotSbjId->clear();
        // The member's slots of the chosen course, ordered by day and hours. The staff number and
        // the course code are quoted, and the faculty filter applies to Staff.
        gSQL = QStringLiteral(
                   "select Slot_Sbj.SbjSlot_ID, DayIndex, StartIndex, EndIndex from Slot_Staff inner join "
                   "Staff on Staff.Staff_ID = Slot_Staff.Staff_ID inner join Slot_Sbj on "
                   "Slot_Sbj.SbjSlot_ID = Slot_Staff.SbjSlot_ID inner join qeltest.dbo.subject on "
                   "qeltest.dbo.subject.Sbj_ID = Slot_Sbj.Sbj_ID where Staff_Num = %1 and Sbj_Code = %2%3 "
                   "order by DayIndex, StartIndex, EndIndex")
                   .arg(modMain::quoteSql(txtStaffNum->text()), modMain::quoteSql(cbCourse->currentText()),
                        modMain::campusFacultyFilter("Staff"));
        for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext()) {
            cbSlot->addItem(modMain::getDayName(rows.field("DayIndex").toInt()) + " (" +
                            modMain::getSlotTimeLabel(rows.field("StartIndex").toInt()) + " - " +
                            modMain::getSlotTimeLabel(rows.field("EndIndex").toInt()) + ")");
            lstSlotSbjId->addItem(rows.field("SbjSlot_ID").toString());
        }
        // After a course change no slot is chosen, so the groups and hour rows are cleared and the
        // height goes back to the base.
        cbSlot->setCurrentIndex(-1);
        txtGrp->clear();
        hideHourRows();
        setHeightForRows(0);
    });
}

void afrmStaffSlotStatus::cbSlot_Click()
{
    const int position = cbSlot->currentIndex();
    // The index must fall inside the parallel id list.
    if (position < 0 || position >= lstSlotSbjId->count())
        return;
    const qint32 slotId = lstSlotSbjId->item(position)->text().toInt();
    gSQL = QStringLiteral("select Grp.Grp from Grp inner join Slot_Grp on Slot_Grp.Grp_ID = Grp.Grp_ID where "
                          "Slot_Grp.SbjSlot_ID = %1%2")
               .arg(slotId)
               .arg(modMain::campusFacultyFilter("Grp"));
    QStringList groups;
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        groups << rows.field(0).toString().trimmed();
    txtGrp->setText(groups.join(QStringLiteral(", ")));

    gSQL = QStringLiteral("select DayIndex, StartIndex, EndIndex from Slot_Sbj where SbjSlot_ID = %1")
               .arg(slotId);
    const RowSet slot = ModData::getRecordset(gSQL);
    hideHourRows();
    // For a slot that no longer exists, the groups stay shown, no hour rows are shown and the
    // height is unchanged.
    if (slot.eof())
        return;
    const QString day = modMain::getDayName(slot.field("DayIndex").toInt());
    const int start = slot.field("StartIndex").toInt();
    const int end = slot.field("EndIndex").toInt();
    // There is one row per hour from start to end - 1, each starting as FT. For start 3 and end 6,
    // rows 0 to 2 cover hours 3-4, 4-5 and 5-6.
    for (int h = start; h < end; ++h) {
        const int r = h - start;
        // A row is added when the hour's row index is past the rows built so far.
        if (r >= maxLblNum())
            addHourRow();
        lblDay[r]->setText(day);
        lblSlot[r]->setText(modMain::getSlotTimeLabel(h) + " - " + modMain::getSlotTimeLabel(h + 1));
        cbStatus[r]->setCurrentIndex(0);
        lblDay[r]->show();
        lblSlot[r]->show();
        cbStatus[r]->show();
    }
    setHeightForRows(end - start);

    // Stored positions are 1-based: ptsSlotPos p marks row p - 1 as PT. Positions outside the
    // slot's hours are skipped.
    gSQL = QStringLiteral(
               "select ptsSlotPos from aPTSlot inner join Staff on ptsStaffId = Staff_ID where Staff_Num = "
               "%1%2 and ptsSlotSbjId = %3")
               .arg(modMain::quoteSql(txtStaffNum->text()), modMain::campusFacultyFilter("Staff"))
               .arg(slotId);
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext()) {
        const int pos = rows.field(0).toInt();
        if (pos >= 1 && pos <= end - start)
            cbStatus[pos - 1]->setCurrentIndex(1);
    }
}

void afrmStaffSlotStatus::cmdUpdate_Click()
{
    modErrorTrap::run("cmdUpdate_Click", [this] {
        // Nothing is changed while editing is blocked.
        if (modMain2::isEditBlocked())
            return;
        if (cbCourse->currentIndex() < 0 || cbSlot->currentIndex() < 0) {
            MessageBox::message(this, "Please select a course and slot");
            return;
        }
        const qint32 staffId = modMain::getStaffId(txtStaffNum->text());
        // The slot id comes from the parallel list at the chosen slot's index.
        const qint32 slotId = lstSlotSbjId->item(cbSlot->currentIndex())->text().toInt();
        QList<int> partTime;
        // Walks the rows from position 1 and stops at the first hidden one. PT rows are collected
        // as 1-based positions, the same numbering cbSlot_Click reads back. FT, PT, PT gives {2,
        // 3}.
        for (int p = 1; p <= maxLblNum() && !cbStatus[p - 1]->isHidden(); ++p)
            if (cbStatus[p - 1]->currentText() == QLatin1String("PT"))
                partTime << p;
        storePartTimeHours(slotId, staffId, partTime);
        // Afterwards the ATA display of the staff member is refreshed, with part-time shown
        // according to the main window's checkbox.
        aModGetDataDispTT::doDisplayATA(QString(), frmMain2::instance().chkIncludePT->isChecked(), staffId);
        MessageBox::message(this, "The slot status has been updated successfully");
    });
}

void afrmStaffSlotStatus::storePartTimeHours(qint32 slotId, qint32 staffId, const QList<int>& positions)
{
    // Under the locks of every slot change, refused when another user has removed the slot.
    TimetableTransaction::run(aModInsertSlot::slotLocks(), aModInsertSlot::slotBusyText(), [&] {
        aModInsertSlot::lockStoredSlot(slotId);
        // The delete comes before the inserts, so the stored PT rows become exactly the given
        // positions. An empty list leaves every hour FT.
        runSql(QStringLiteral("delete from aPTSlot where ptsStaffId = %1 and ptsSlotSbjId = %2")
                   .arg(staffId)
                   .arg(slotId));
        for (const int p : positions)
            runSql(QStringLiteral(
                       "insert into aPTSlot (ptsSlotSbjId, ptsStaffId, ptsSlotPos) values (%1, %2, %3)")
                       .arg(slotId)
                       .arg(staffId)
                       .arg(p));
    });
}

void afrmStaffSlotStatus::doLoadLectureDuration()
{
    clsLectureDuration durations;
    // Headers and starting widths of 500 twips are set only while the tree does not yet have its
    // six columns; fitColumns then sizes them on every load.
    if (lvLectureDuration->columnCount() != 6) {
        lvLectureDuration->setHeaderLabels({QStringLiteral("Course Code"), QStringLiteral("Group"),
                                            QStringLiteral("Slot"), QStringLiteral("Room"),
                                            QStringLiteral("I. Type"), QStringLiteral("NoofWeek")});
        for (int c = 0; c < 6; ++c)
            lvLectureDuration->setColumnWidth(c, twips(500));
    }
    // The staff id in txtstfId picks the rows; it is 0 during Form_Load.
    durations.setStaffId(txtstfId->text().toInt());
    durations.setDataLectureDuration();
    lvLectureDuration->clear();
    lstsstId->clear();
    // clsLectureDuration rows are numbered from 1 to sstCnt.
    for (qint16 i = 1; i <= durations.sstCnt(); ++i) {
        auto* row =
            new QTreeWidgetItem(lvLectureDuration, {durations.getcrsCode(i), durations.getGrp(i),
                                                    durations.getslot(i), durations.getroom(i),
                                                    durations.getInstructType(i), durations.getduration(i)});
        for (int c = 1; c < 6; ++c)
            row->setTextAlignment(c, Qt::AlignCenter);
        // Kept in step with the tree so that a row's position finds its sst id.
        lstsstId->addItem(QString::number(durations.getsstId(i)));
    }
    fitColumns(lvLectureDuration);
}

void afrmStaffSlotStatus::lvLectureDuration_Click(int position)
{
    modErrorTrap::run("lvLectureDuration_Click", [this, position] {
        const QTreeWidgetItem* row = lvLectureDuration->topLevelItem(position);
        // A position with no row does nothing.
        if (!row)
            return;
        // Selects the weeks entry whose text matches the row's NoofWeek column, trimmed.
        cbNoOfWeeks->setCurrentIndex(modMain::findListIndex(cbNoOfWeeks, row->text(5).trimmed(), false));
    });
}

void afrmStaffSlotStatus::cmdUpdateLectDuration_Click()
{
    modErrorTrap::run("cmdUpdateLectDuration_Click", [this] {
        if (modMain2::isEditBlocked())
            return;
        const QTreeWidgetItem* row = lvLectureDuration->currentItem();
        // The current item counts only while it is also selected.
        const int position = row && row->isSelected()
                                 ? lvLectureDuration->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(row))
                                 : -1;
        if (cbNoOfWeeks->currentIndex() < 0 || position < 0) {
            MessageBox::message(this, "Please select course and no of weeks.");
            return;
        }
        clsLectureDuration durations;
        // Updates the row found by its sst id. The reload then rebuilds the list and clears its
        // selection.
        durations.doUpdateLectureDuration(lstsstId->item(position)->text().toInt(),
                                          cbNoOfWeeks->currentText());
        doLoadLectureDuration();
    });
}

void afrmStaffSlotStatus::showForSlot(const QString& staffNum, qint32 slotId)
{
    // Creates the window if needed and fills its course list for the staff member.
    modMain2::loadStaffCourses(staffNum);
    afrmStaffSlotStatus& window = instance();
    const int course = modMain::findListIndex(window.cbCourse, modMain::getCrsCodeForSlot(slotId), false);
    // Setting the index runs cbCourse_Click, which fills cbSlot and lstSlotSbjId before the search
    // below reads them.
    window.cbCourse->setCurrentIndex(course);
    if (course >= 0) {
        for (int i = 0; i < window.lstSlotSbjId->count(); ++i) {
            if (window.lstSlotSbjId->item(i)->text().toInt() == slotId) {
                // This likewise runs cbSlot_Click, which shows the groups and hour rows of the
                // slot.
                window.cbSlot->setCurrentIndex(i);
                break;
            }
        }
    }
    MessageBox::execModal(&window);
    // Unloaded after the modal run, so the next call starts from a fresh window.
    unload();
}

namespace modMain2
{
void loadStaffCourses(const QString& staffNum)
{
    afrmStaffSlotStatus& window = afrmStaffSlotStatus::instance();
    gSQL = QStringLiteral(
               "select distinct Sbj_Code from Staff inner join Slot_Staff on Staff.Staff_ID = "
               "Slot_Staff.Staff_ID inner join Slot_Sbj on Slot_Sbj.SbjSlot_ID = Slot_Staff.SbjSlot_ID "
               "inner join qeltest.dbo.subject on qeltest.dbo.subject.Sbj_ID = Slot_Sbj.Sbj_ID where "
               "Staff_Num = %1%2 order by Sbj_Code")
               .arg(modMain::quoteSql(staffNum), modMain::campusFacultyFilter("Staff"));
    // Distinct course codes of the member's slots, in code order, filtered by faculty on Staff.
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        window.cbCourse->addItem(rows.text("Sbj_Code"));
    window.cbCourse->setCurrentIndex(-1);
    window.lblStaffName->setText(aModDisplayTT::getStaffFullNameByNum(staffNum));
    window.txtStaffNum->setText(staffNum);
    // The Lecture Duration tab lists the staff member the window is about.
    window.txtstfId->setText(QString::number(modMain::getStaffId(staffNum)));
    window.doLoadLectureDuration();
}
} // namespace modMain2
