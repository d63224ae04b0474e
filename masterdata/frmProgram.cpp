/*
 * Handlers of the program window. The list shows each program's code with its id as item data.
 * Clicking an entry loads that one program into the details frame and puts its id into the hidden
 * id box, which Save sends back with the edited code and description. Save and Remove pass the
 * edit guard, write through the program object, reload the list and reselect an entry. The list
 * fill and the single-program display refill the same lazily created program object, so its
 * indexed getters reflect whichever fill ran last.
 */
#include "masterdata/frmProgram.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/FormControls.h"
#include "common/ListClick.h"
#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "view/modMain2.h"

using namespace FormControls;

frmProgram::frmProgram(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "frmProgram", "QEL - Data Program", 6240, 4440);

    lstprgProgram = new QListWidget(this);
    lstprgProgram->setObjectName("lstprgProgram");
    lstprgProgram->setGeometry(twipsRect(120, 120, 1800, 4200));

    fraProgram = frame(this, "fraProgram", "Program's details", twipsRect(2040, 120, 4080, 2880));
    lblCode = label(fraProgram, "lblCode", "Code:", twipsRect(120, 360, 1200, 255));
    txtCodeProgram = textBox(fraProgram, "txtCodeProgram", twipsRect(1320, 330, 1200, 315), 5);
    lblDescription = label(fraProgram, "lblDescription", "Description:", twipsRect(120, 780, 1200, 255));
    txtDescription = multiLineBox(fraProgram, "txtDescription", twipsRect(120, 1050, 3840, 1680), 200);
    // This box is hidden and holds the id of the program shown in the frame, or "0" when none is
    // shown; Save reads it back.
    txtprgId = textBox(this, "txtprgId", twipsRect(2040, 3150, 900, 315));
    txtprgId->setText("0");
    txtprgId->hide();

    cmdNew = button(this, "cmdNew", "New", twipsRect(2040, 3840, 930, 375));
    cmdSave = button(this, "cmdSave", "Save", twipsRect(3060, 3840, 930, 375));
    cmdRemove = button(this, "cmdRemove", "Remove", twipsRect(4080, 3840, 930, 375));
    cmdClose = button(this, "cmdClose", "Close", twipsRect(5100, 3840, 930, 375));
    // The buttons start disabled, but their handlers are still connected and would run if they
    // were enabled.
    for (QPushButton* designedOff : {cmdNew, cmdSave, cmdRemove})
        designedOff->setEnabled(false);

    connect(cmdClose, &QPushButton::clicked, this, &frmProgram::cmdClose_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmProgram::cmdNew_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmProgram::cmdRemove_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmProgram::cmdSave_Click);
    // ListClick reports the clicked row index, and the handler runs under the error trap with its
    // own name.
    ListClick::connect(lstprgProgram, [this](int row) {
        modErrorTrap::run("lstprgProgram_Click", [this, row] { lstprgProgram_Click(row); });
    });

    modErrorTrap::run("Form_Load", [this] { Form_Load(); });
}

clsProgram& frmProgram::program()
{
    // The object is created on first use, so any handler may be the first to call program().
    if (!m_program)
        m_program = std::make_unique<clsProgram>();
    return *m_program;
}

void frmProgram::cmdClose_Click()
{
    modErrorTrap::run("cmdClose_Click", [this] { close(); });
}

void frmProgram::cmdNew_Click()
{
    modErrorTrap::run("cmdNew_Click", [this] {
        // Id "0" and empty fields start an unsaved entry. The cleared selection keeps any list
        // entry from looking like the one being edited.
        txtprgId->setText("0");
        txtCodeProgram->clear();
        txtDescription->clear();
        selectEntry(-1);
    });
}

void frmProgram::cmdRemove_Click()
{
    modErrorTrap::run("cmdRemove_Click", [this] {
        // Removing a program changes master data: the edit guard applies as to every other change.
        if (modMain2::isEditBlocked())
            return;
        const int index = selectedIndex();
        if (index < 0) {
            MessageBox::message(this, "Please select the program you want to remove.");
            return;
        }
        // The item data of the selected row is the program id, converted with roundToInt16.
        program().setprgId(Numbers::roundToInt16(ListControl(lstprgProgram).itemData(index)));
        // When the delete fails, the list and boxes stay as they were.
        if (!program().deleteDataProgram())
            return;
        loadProgramList();
        // An emptied list clears the frame and resets the id. Otherwise the first entry is
        // selected.
        if (lstprgProgram->count() == 0) {
            txtCodeProgram->clear();
            txtDescription->clear();
            txtprgId->setText("0");
        } else {
            selectEntry(0);
        }
    });
}

void frmProgram::cmdSave_Click()
{
    modErrorTrap::run("cmdSave_Click", [this] {
        if (modMain2::isEditBlocked())
            return;
        // Both fields must hold more than blanks. The code is saved trimmed, while the description
        // is saved as typed.
        if (txtCodeProgram->text().trimmed().isEmpty() || txtDescription->toPlainText().trimmed().isEmpty()) {
            MessageBox::message(this, "Please enter program code and its description.");
            return;
        }
        program().setprgDescription(txtDescription->toPlainText());
        program().setprgProgram(txtCodeProgram->text().trimmed());
        // The id is 0 after New or an emptied list; otherwise it is the id of the program last
        // displayed.
        program().setprgId(Numbers::toInt16(txtprgId->text()));
        if (!program().saveDataProgram())
            return;
        loadProgramList();
        // The box's text as typed: a code saved trimmed from surrounding blanks matches no entry.
        selectEntry(modMain::findListIndex(lstprgProgram, txtCodeProgram->text(), false));
    });
}

void frmProgram::Form_Load()
{
    loadProgramList();
}

void frmProgram::loadProgramList()
{
    // The program object is refilled before the loop, so prgCnt and the getters describe this
    // fill. Entries 1 to prgCnt become list items, each code carrying its id as item data, and
    // beginFill and endFill bracket the refill.
    program().setLstOfProgram(0, 0, QString());
    ListControl list(lstprgProgram);
    list.beginFill();
    list.clear();
    for (int i = 1; i <= program().prgCnt(); ++i)
        list.addItem(program().getprgProgram(i), program().getprgId(i));
    list.endFill();
}

void frmProgram::lstprgProgram_Click(int index)
{
    // Rows outside the list's range are ignored.
    if (index >= 0 && index < lstprgProgram->count())
        displayProgram(Numbers::roundToInt16(ListControl(lstprgProgram).itemData(index)));
}

int frmProgram::selectedIndex() const
{
    const QList<QListWidgetItem*> chosen = lstprgProgram->selectedItems();
    return chosen.isEmpty() ? -1 : lstprgProgram->row(chosen.first());
}

void frmProgram::displayProgram(qint16 prgId)
{
    // After the refill, entry 1 is the requested program. When nothing is found, the boxes,
    // including the id box, keep their previous contents.
    program().setLstOfProgram(0, prgId, QString());
    if (program().prgCnt() == 0)
        return;
    txtCodeProgram->setText(program().getprgProgram(1));
    txtDescription->setPlainText(program().getprgDescription(1));
    txtprgId->setText(QString::number(prgId));
}

void frmProgram::selectEntry(int index)
{
    // An out-of-range index, such as -1 from New or an unmatched findListIndex, clears both the
    // selection and the current row.
    if (index < 0 || index >= lstprgProgram->count()) {
        lstprgProgram->clearSelection();
        lstprgProgram->setCurrentRow(-1);
        return;
    }
    lstprgProgram->setCurrentRow(index);
}
