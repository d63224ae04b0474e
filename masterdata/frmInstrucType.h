#pragma once

#include <QDialog>

#include "masterdata/clsInstructionType.h"
#include "masterdata/clsUpdateTT.h"

class QPushButton;
class QTreeWidget;

// "QEL - Instruction Type": the instruction types by code, read-only. Opening it adds the types
// "R" and "AD" when they are missing, where the opened timetable may be edited.
class frmInstrucType : public QDialog
{
    Q_OBJECT

public:
    explicit frmInstrucType(QWidget* parent = nullptr);

    QTreeWidget* lvInstrucType;
    QPushButton* cmdClose;

private:
    void Form_Load();

    clsUpdateTT m_updateTT;
    clsInstructionType m_instructionType;
};
