/*
 * Handlers of the staff synchronisation window. The constructor builds four frames and wires each
 * button through the error trap under its handler's name. Entries of the leftover lists are taken
 * from the current item; Add and Remove delete an entry only after the staff object reports
 * success, and Match deletes both entries after the replacement. Search and printing both refill
 * the one staff object, so its counts and getters describe the last load. Printing picks the load
 * by option, copies the rows into a PrintedList and hands them to clsPrint.
 */
#include "masterdata/frmSearchStaff.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/FormControls.h"
#include "common/HourglassGuard.h"
#include "common/ListControl.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "platform/PrintSurface.h"
#include "printing/PortraitList.h"
#include "printing/clsPrint.h"
#include "view/modMain2.h"

using namespace FormControls;

namespace
{
// The button is the connection's context, so the connection ends with the button. Each click runs
// the body under the error trap with the procedure name given here, which is the name that error
// reports carry.
void wire(QPushButton* button, const char* procedure, const std::function<void()>& body)
{
    QObject::connect(button, &QPushButton::clicked, button,
                     [procedure, body] { modErrorTrap::run(procedure, body); });
}

// An entry "number : name": the number (the text up to the blank before the first ":") and the name
// (the text from the blank after it).
QString entryNumber(const QString& entry)
{
    // Example: "S123 : Ali" has its ":" at index 5, so left(4) gives "S123". Text without ":"
    // gives -1 - 1 = -2, which is clamped to 0, so the result is empty.
    return entry.left(qMax<qsizetype>(entry.indexOf(':') - 1, 0));
}

QString entryName(const QString& entry)
{
    // Example: "S123 : Ali" gives mid(7), which is "Ali". After a second " : ", as in the search
    // results, the rest of the text comes along.
    return entry.mid(entry.indexOf(':') + 2);
}

// One printed list: its title and, per row, staff number, name, job category and status.
struct PrintedList {
    QString title;
    QVector<QStringList> rows;
};
} // namespace

frmSearchStaff::frmSearchStaff(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "frmSearchStaff", "QEL - Synchronize Staff", 10200, 6840);

    fraStaffNotInDoven =
        frame(this, "fraStaffNotInDoven", "List of staff exist in QEL but not exist in Doven",
              twipsRect(120, 120, 4440, 3480));
    lstStaffNotInDoven =
        placed(new QListWidget(fraStaffNotInDoven), "lstStaffNotInDoven", twipsRect(120, 300, 4200, 2580));
    cmdRemoveStaff =
        button(fraStaffNotInDoven, "cmdRemoveStaff", "Remove staff", twipsRect(120, 2980, 1500, 375));
    cmdRemoveStaff->setVisible(false);

    cmdMatch = button(this, "cmdMatch", "Match", twipsRect(4680, 1560, 840, 375));
    cmdMatch->setVisible(false);

    fraStaffNotInQEL = frame(this, "fraStaffNotInQEL", "List of staff exist in Doven but not exist in QEL",
                             twipsRect(5640, 120, 4440, 3480));
    lstStaffNotInQEL =
        placed(new QListWidget(fraStaffNotInQEL), "lstStaffNotInQEL", twipsRect(120, 300, 4200, 2580));
    cmdAddNewStaff =
        button(fraStaffNotInQEL, "cmdAddNewStaff", "Add as new staff", twipsRect(120, 2980, 1500, 375));

    fraPrint = frame(this, "fraPrint", "Print List of Staff", twipsRect(120, 3720, 4440, 2400));
    const char* const options[] = {"Exist in QEL but not exist in Doven",
                                   "Exist in Doven but not exist in QEL", "Exist in Doven", "Exist in QEL"};
    // The position of each option is the option number that cmdPrintAllStaff_Click finds and
    // printStaffList switches on, so the order here fixes which list each button prints.
    for (int i = 0; i < 4; ++i) {
        optPrintStaff[i] = placed(new QRadioButton(QString::fromLatin1(options[i]), fraPrint),
                                  qPrintable(QStringLiteral("optPrintStaff%1").arg(i)),
                                  twipsRect(120, 300 + i * 360, 4200, 300));
    }
    optPrintStaff[1]->setChecked(true);
    cmdPrintAllStaff = button(fraPrint, "cmdPrintAllStaff", "Print", twipsRect(120, 1860, 1200, 375));

    fraSearch = frame(this, "fraSearch", "Search Staff from Doven", twipsRect(4680, 3720, 5400, 2400));
    lblSearchName = label(fraSearch, "lblSearchName", "Search Name:", twipsRect(120, 330, 1260, 255));
    txtSearchWord = textBox(fraSearch, "txtSearchWord", twipsRect(1380, 300, 2580, 315));
    cmdSearch = button(fraSearch, "cmdSearch", "Search", twipsRect(4080, 270, 1200, 375));
    lstSearchResult = placed(new QListWidget(fraSearch), "lstSearchResult", twipsRect(120, 720, 5160, 1560));

    cmdClose = button(this, "cmdClose", "Close", twipsRect(8880, 6300, 1200, 375));

    wire(cmdAddNewStaff, "cmdAddNewStaff_Click", [this] { cmdAddNewStaff_Click(); });
    wire(cmdClose, "cmdClose_Click", [this] { close(); });
    wire(cmdMatch, "cmdMatch_Click", [this] { cmdMatch_Click(); });
    wire(cmdPrintAllStaff, "cmdPrintAllStaff_Click", [this] { cmdPrintAllStaff_Click(); });
    wire(cmdRemoveStaff, "cmdRemoveStaff_Click", [this] { cmdRemoveStaff_Click(); });
    wire(cmdSearch, "cmdSearch_Click", [this] { cmdSearch_Click(); });
}

void frmSearchStaff::cmdAddNewStaff_Click()
{
    // The new staff member is a row of Staff.
    if (modMain2::isEditBlocked())
        return;
    // The current item is used rather than the selection, so the entry last made current is the
    // one acted on.
    QListWidgetItem* entry = lstStaffNotInQEL->currentItem();
    if (!entry) {
        MessageBox::message(this,
                            "Please select a staff from List of staff exist in Doven but not exist in QEL");
        return;
    }
    if (MessageBox::question(this, "Are you sure you want to add this staff as a new staff in QEL?") !=
        MessageBox::Yes)
        return;
    // The staff number is also the short name and the initial password.
    const QString number = entryNumber(entry->text());
    m_staff.setStaff_Num(number);
    m_staff.setstfId(0);
    m_staff.setStaff_No(number);
    // A non-zero result is an error code that clsStaff::getErrMsg turns into the message shown.
    const qint16 code = m_staff.saveDataStaff();
    if (code != 0) {
        // Not added: the entry stays for another try.
        MessageBox::message(this, clsStaff::getErrMsg(code));
        return;
    }
    // takeItem detaches the entry and delete frees it, so the list keeps only central staff not
    // yet added.
    delete lstStaffNotInQEL->takeItem(lstStaffNotInQEL->row(entry));
}

void frmSearchStaff::cmdMatch_Click()
{
    if (modMain2::isEditBlocked())
        return;
    QListWidgetItem* local = lstStaffNotInDoven->currentItem();
    QListWidgetItem* central = lstStaffNotInQEL->currentItem();
    if (!local || !central) {
        MessageBox::message(this, "Please choose both staff you want to match.");
        return;
    }
    const QString localText = local->text(), centralText = central->text();
    if (MessageBox::question(this, "Are you sure you want to replace the details of " + entryName(localText) +
                                       "(" + entryNumber(localText) + ") with " + entryName(centralText) +
                                       "(" + entryNumber(centralText) + ")") != MessageBox::Yes)
        return;
    // The local record is identified by the item data of its entry, while the central one is
    // identified only by the number parsed from its entry's text. No result is checked, so both
    // entries are removed afterwards.
    m_staff.doReplaceStaffData(ListControl(lstStaffNotInDoven).itemData(lstStaffNotInDoven->row(local)),
                               entryNumber(centralText));
    delete lstStaffNotInDoven->takeItem(lstStaffNotInDoven->row(local));
    delete lstStaffNotInQEL->takeItem(lstStaffNotInQEL->row(central));
}

void frmSearchStaff::cmdRemoveStaff_Click()
{
    if (modMain2::isEditBlocked())
        return;
    QListWidgetItem* entry = lstStaffNotInDoven->currentItem();
    if (!entry) {
        MessageBox::message(this, "Please select the staff you want to remove");
        return;
    }
    // The row is read before the call so that the same position is taken out on success.
    const int row = lstStaffNotInDoven->row(entry);
    const qint16 code = m_staff.removeStaff(ListControl(lstStaffNotInDoven).itemData(row));
    if (code != 0) {
        MessageBox::message(this, clsStaff::getErrMsg(code));
        return;
    }
    delete lstStaffNotInDoven->takeItem(row);
}

void frmSearchStaff::cmdSearch_Click()
{
    // A search of blanks only is refused, but the text is passed on untrimmed.
    if (txtSearchWord->text().trimmed().isEmpty()) {
        MessageBox::message(this, "Please insert a search name.");
        return;
    }
    HourglassGuard hourglass;
    m_staff.setDataStaffFromCentral(txtSearchWord->text());
    lstSearchResult->clear();
    // Entries read "number : name : faculty". The list is cleared even when the search finds
    // nothing.
    for (qint32 i = 1; i <= m_staff.bstaffCnt(); ++i)
        lstSearchResult->addItem(m_staff.getbstfStaffNumber(i) + " : " + m_staff.getbstfName(i) + " : " +
                                 m_staff.getbfaDescrip(i));
}

void frmSearchStaff::cmdPrintAllStaff_Click()
{
    HourglassGuard hourglass;
    int option = 0;
    // The scan stops at 3, so when none of the first three options is checked, option 3 is
    // printed. Example: with optPrintStaff[3] checked, options 0, 1 and 2 fail and option ends at
    // 3.
    while (option < 3 && !optPrintStaff[option]->isChecked())
        ++option;
    // Options 0 and 1 both use the synchronisation load, which the local-only and central-only
    // counts of printStaffList read. Option 2 loads central staff with an empty search word, and
    // option 3 loads local staff with setDataStaff(0).
    if (option <= 1)
        m_staff.setDataSynchronizeStaff();
    else if (option == 2)
        m_staff.setDataStaffFromCentral(QString());
    else
        m_staff.setDataStaff(0);
    printStaffList(option);
}

void frmSearchStaff::printStaffList(int listNumber)
{
    PrintedList list;
    const clsStaff& s = m_staff;
    switch (listNumber) {
    case 0:
        // Each title ends with an open parenthesis, which the first header closes after the
        // faculty branch code.
        list.title = "List of staff exist in QEL but not exist in Doven (";
        for (qint32 i = 1; i <= s.cstfStaffCntLocal(); ++i)
            list.rows << QStringList{s.getcstfStaffNumberLocal(i), s.getcstfStaffNameLocal(i),
                                     s.getcstfJobCategoryLocal(i), s.getcstfStatusLocal(i)};
        break;
    case 1:
        list.title = "List of staff exist in Doven but not exist in QEL (";
        for (qint32 i = 1; i <= s.cstfStaffCntCentral(); ++i)
            list.rows << QStringList{s.getcstfStaffNumberCentral(i), s.getcstfStaffNameCentral(i),
                                     s.getcstfJobCategoryCentral(i), s.getcstfStatusCentral(i)};
        break;
    case 2:
        list.title = "List of all staff in Doven (";
        for (qint32 i = 1; i <= s.bstaffCnt(); ++i)
            list.rows << QStringList{s.getbstfStaffNumber(i), s.getbstfName(i), s.getbstfPositionType(i),
                                     s.getbstfStatusPosition(i)};
        break;
    default:
        list.title = "List of all staff in QEL (";
        for (qint32 i = 1; i <= s.staffCnt(); ++i)
            list.rows << QStringList{s.getStaff_No(i), s.getstfName(i), s.getstfJobCategory(i),
                                     s.getstfStatus(i)};
        break;
    }

    clsPrint print;
    setUpPortraitList(print, "Staff list");
    print.setNoOfColumns(5);
    struct Column {
        const char* title;
        qint16 alignment;
        double width;
    };
    // There are five columns: the running number, then the four fields of a row. The alignment
    // codes are passed on as they stand.
    const Column columns[] = {{"No.", 2, 500},
                              {"Staff No.", 1, 1000},
                              {"Staff Name", 1, 5000},
                              {"Job Cat.", 2, 1500},
                              {"Employ. Status", 2, 2000}};
    // clsPrint numbers its columns from 1, so array entry c - 1 describes column c.
    for (qint16 c = 1; c <= 5; ++c) {
        print.setcolumnTitleAndAlignment(c, QString::fromLatin1(columns[c - 1].title),
                                         columns[c - 1].alignment);
        print.setColWidth(c, columns[c - 1].width);
    }
    print.setHeaderCnt(2);
    print.setheaderToPrint(1, list.title + gFacultyBranchCode + ")", 2, true, 12);
    // The second header is an empty line in a smaller size.
    print.setheaderToPrint(2, QString(), 1, true, 9);
    print.setNoOfRows(list.rows.size());
    // Row r prints r in column 1 and fields 0 to 3 of rows[r - 1] in columns 2 to 5. Example: row
    // 1 gets "1", then rows[0][0] to rows[0][3].
    for (qint16 r = 1; r <= list.rows.size(); ++r) {
        print.settxtToPrint(r, 1, QString::number(r));
        for (qint16 c = 2; c <= 5; ++c)
            print.settxtToPrint(r, c, list.rows[r - 1][c - 2]);
    }
    // doPrinting receives a position variable that starts at 0.
    double y = 0;
    print.doPrinting(false, y);
}
