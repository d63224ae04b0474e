#pragma once

#include <QDialog>
#include <QLabel>
#include <QString>

#include "common/Twips.h"

// A window with a fixed single border and no minimise or maximise button, of a size in twips.
inline void makeFixedDialog(QDialog& dialog, int widthTwips, int heightTwips)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dialog.setFixedSize(twips(widthTwips), twips(heightTwips));
}

// One row of a form: a caption label and its control, both in twips; the label stands a little
// lower so that its text lines up with the control's.
struct FormRow {
    int labelLeft;
    int labelWidth;
    int controlLeft;
    int controlWidth;
    int height = 315;

    template <class Control>
    Control* add(QWidget* parent, const char* name, const QString& caption, int top) const
    {
        auto* label = new QLabel(caption, parent);
        label->setGeometry(twipsRect(labelLeft, top + 30, labelWidth, height - 60));
        auto* control = new Control(parent);
        control->setObjectName(name);
        control->setGeometry(twipsRect(controlLeft, top, controlWidth, height));
        return control;
    }
};
