/*
 * Shows the instruction types in a two-column, read-only list that is built once, when the window
 * is constructed. The constructor lays out the list and Close in twips and then runs Form_Load
 * under the error trap with that name. Form_Load first lets the timetable updater add any missing
 * types, then reads the type list and adds one row per type.
 */
#include "masterdata/frmInstrucType.h"
#include "common/ListColumns.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "common/FormControls.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "view/MainWindowState.h"

frmInstrucType::frmInstrucType(QWidget* parent) : QDialog(parent)
{
    FormControls::setUpDialog(this, "frmInstrucType", "QEL - Instruction Type", 6480, 4200);

    // A list view in report mode.
    lvInstrucType = new QTreeWidget(this);
    lvInstrucType->setObjectName("lvInstrucType");
    lvInstrucType->setGeometry(twipsRect(120, 120, 6240, 3360));
    lvInstrucType->setRootIsDecorated(false);
    lvInstrucType->setSortingEnabled(false);
    lvInstrucType->header()->setStretchLastSection(false);

    cmdClose = FormControls::button(this, "cmdClose", "Close", twipsRect(5280, 3630, 1080, 375));
    // Close goes through the error trap under its handler's name, as every handler of these
    // windows does.
    connect(cmdClose, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdClose_Click", [this] { close(); }); });

    modErrorTrap::run("Form_Load", [this] { Form_Load(); });
}

void frmInstrucType::Form_Load()
{
    // Adding the missing types writes rows: only where the opened timetable may be edited, so that
    // a read-only user or an earlier semester changes nothing by looking at the list.
    if (!MainWindowState::isReadOnly())
        m_updateTT.doUpdateLstofInstructionType();

    // Column 0 holds the code and column 1 the centred description.
    lvInstrucType->setColumnCount(2);
    lvInstrucType->setHeaderLabels({"Instruct. Type", "Description"});
    lvInstrucType->headerItem()->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    lvInstrucType->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    lvInstrucType->setColumnWidth(0, twips(1000));
    lvInstrucType->setColumnWidth(1, twips(5000));

    // The types are read after the update above, so types it has just added appear among the rows.
    // The type object's entries run from 1 to itCnt.
    m_instructionType.setDataInstructionType();
    for (int i = 1; i <= m_instructionType.itCnt(); ++i) {
        auto* row = new QTreeWidgetItem(lvInstrucType);
        row->setText(0, m_instructionType.getitType(i));
        row->setText(1, m_instructionType.getitDescription(i));
        row->setTextAlignment(1, Qt::AlignCenter);
    }
    fitColumns(lvInstrucType);
}
