/*
 * Builds the printing test window in code: a horizontal line with three frames below it, holding
 * the controls to print a text, draw a line and split a text. Each control is placed in twips
 * through the helpers below. Form_Load then fills the text size list, and the window opens
 * maximised. No signal is connected, so the controls only hold values.
 */
#include "printing/frmTestPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/Twips.h"

namespace
{
// Every control here is made this way: owned by its parent, given an object name, and placed at a
// fixed geometry rather than in a layout.
template <typename T> T* control(QWidget* parent, const char* name, const QRect& place)
{
    auto* w = new T(parent);
    w->setObjectName(name);
    w->setGeometry(place);
    return w;
}

QComboBox* combo(QWidget* parent, const char* name, const QRect& place, const QStringList& items,
                 const QList<int>& itemData = {})
{
    auto* box = control<QComboBox>(parent, name, place);
    // When itemData is given, it needs an entry for each item, because itemData[i] is read for
    // each one. Without it the items carry no data.
    for (int i = 0; i < items.size(); ++i)
        box->addItem(items[i], itemData.isEmpty() ? QVariant() : QVariant(itemData[i]));
    return box;
}

void caption(QWidget* parent, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    // Every caption gets the same fixed 1200 by 255 twips box at the given position.
    label->setGeometry(twipsRect(left, top, 1200, 255));
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& title, const QRect& place)
{
    auto* box = control<QGroupBox>(parent, name, place);
    box->setTitle(title);
    return box;
}

// Four text boxes for start and end X and Y, two rows from the given top.
void pointBoxes(QWidget* parent, int top, QLineEdit** sx, QLineEdit** sy, QLineEdit** ex, QLineEdit** ey)
{
    caption(parent, "Start X:", 240, top);
    *sx = control<QLineEdit>(parent, "txtStartX", twipsRect(1440, top, 1200, 315));
    caption(parent, "Start Y:", 2760, top);
    *sy = control<QLineEdit>(parent, "txtStartY", twipsRect(3960, top, 1200, 315));
    // The second row sits 420 twips below the first. The captions at 240 and 2760 pair with the
    // boxes at 1440 and 3960.
    caption(parent, "End X:", 240, top + 420);
    *ex = control<QLineEdit>(parent, "txtEndX", twipsRect(1440, top + 420, 1200, 315));
    caption(parent, "End Y:", 2760, top + 420);
    *ey = control<QLineEdit>(parent, "txtEndY", twipsRect(3960, top + 420, 1200, 315));
}
} // namespace

frmTestPrint::frmTestPrint(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("frmTestPrint");
    setWindowTitle("Form1");
    resize(twips(15360), twips(11520));

    // The line is 5 pixels tall and starts 2 pixels above the 7800 twips mark, so it is centred on
    // that mark.
    linTop = control<QFrame>(this, "linTop", QRect(twips(0), twips(7800) - 2, twips(15240), 5));
    linTop->setFrameShape(QFrame::HLine);
    linTop->setLineWidth(5);

    QGroupBox* text = frame(this, "fraPrintText", "Print text", twipsRect(120, 7920, 5400, 3360));
    caption(text, "Text:", 240, 300);
    txtToPrint = control<QLineEdit>(text, "txtToPrint", twipsRect(1440, 300, 3720, 315));
    caption(text, "Horizontal:", 240, 720);
    cbHorAlignment =
        combo(text, "cbHorAlignment", twipsRect(1440, 720, 1200, 315), {"1", "2", "3"}, {1, 2, 3});
    caption(text, "Vertical:", 2760, 720);
    cbVerAlignment =
        combo(text, "cbVerAlignment", twipsRect(3960, 720, 1200, 315), {"4", "5", "6"}, {4, 5, 6});
    caption(text, "Text size:", 240, 1140);
    // Created empty; Form_Load adds the sizes 1 to 100.
    cbTextSize = combo(text, "cbTextSize", twipsRect(1440, 1140, 1200, 315), {});
    caption(text, "Print to:", 2760, 1140);
    cbPrintTo = combo(text, "cbPrintTo", twipsRect(3960, 1140, 1200, 315), {"Form", "Printer"});
    caption(text, "Paper:", 240, 1560);
    cbPaperAlign = combo(text, "cbPaperAlign", twipsRect(1440, 1560, 1200, 315), {"Portrait", "Landscape"});
    pointBoxes(text, 1980, &txtStartX, &txtStartY, &txtEndX, &txtEndY);
    chkBold = control<QCheckBox>(text, "chkBold", twipsRect(240, 2880, 1200, 255));
    chkBold->setText("Bold");
    chkClearPrevPrint = control<QCheckBox>(text, "chkClearPrevPrint", twipsRect(1440, 2880, 2200, 255));
    chkClearPrevPrint->setText("Clear Previous Print");
    cmdPrint = control<QPushButton>(text, "cmdPrint", twipsRect(3960, 2820, 1200, 375));
    cmdPrint->setText("Print");

    QGroupBox* line = frame(this, "fraPrintLine", "Print Line", twipsRect(5640, 7920, 5400, 3360));
    pointBoxes(line, 300, &txtLineStartX, &txtLineStartY, &txtLineEndX, &txtLineEndY);
    caption(line, "Draw width:", 240, 1140);
    QStringList widths;
    for (int w = 1; w <= 10; ++w)
        widths << QString::number(w);
    // Draw widths 1 to 10, as text only with no item data.
    cbDrawWidth = combo(line, "cbDrawWidth", twipsRect(1440, 1140, 1200, 315), widths);
    chkClearPrevLine = control<QCheckBox>(line, "chkClearPrevLine", twipsRect(240, 1560, 2200, 255));
    chkClearPrevLine->setText("Clear Previous Line");
    cmdPrintLine = control<QPushButton>(line, "cmdPrintLine", twipsRect(3960, 1500, 1200, 375));
    cmdPrintLine->setText("Print Line");

    QGroupBox* picture = frame(this, "fraPrintPicture", "Print Picture", twipsRect(11160, 7920, 4080, 3360));
    txtToSplit = control<QPlainTextEdit>(picture, "txtToSplit", twipsRect(120, 300, 3840, 900));
    caption(picture, "Max Length:", 120, 1320);
    txtMaxLength = control<QLineEdit>(picture, "txtMaxLength", twipsRect(1320, 1320, 1000, 315));
    cmdSplitText = control<QPushButton>(picture, "cmdSplitText", twipsRect(2520, 1290, 1440, 375));
    cmdSplitText->setText("Split Text");
    txtSplittedText = control<QPlainTextEdit>(picture, "txtSplittedText", twipsRect(120, 1800, 3840, 1440));

    // Form_Load runs only after every control exists, since it fills cbTextSize.
    Form_Load();
    // The earlier resize sets the normal size of 15360 by 11520 twips, while the window shows
    // maximised.
    setWindowState(Qt::WindowMaximized);
}

void frmTestPrint::Form_Load()
{
    for (int size = 1; size <= 100; ++size)
        cbTextSize->addItem(QString::number(size));
}
