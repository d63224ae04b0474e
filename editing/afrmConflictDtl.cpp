#include "editing/afrmConflictDtl.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "common/FormControls.h"
#include "common/ListClick.h"
#include "common/SlotPalette.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "editing/EditState.h"
#include "editing/SlotRecord.h"
#include "editing/aModCopyPaste.h"
#include "editing/aModDispDataUpdate.h"
#include "editing/aModInsertSlot.h"
#include "view/MainWindowState.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"

namespace
{
afrmConflictDtl* s_instance = nullptr;

constexpr int kRowTop = 1200;
constexpr int kRowStep = 240;
constexpr int kRowHeight = 255;

// The dialog's labels: single border, window background, window text.
QLabel* boxLabel(QWidget* parent, const char* name, const QString& caption, const QRect& rect,
                 bool centred = false)
{
    QLabel* l = FormControls::label(parent, name, caption, rect);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setLineWidth(1);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, windowBackgroundColour());
    l->setPalette(p);
    l->setAutoFillBackground(true);
    if (centred)
        l->setAlignment(Qt::AlignCenter);
    return l;
}

// Moves the dialog, once centred, clear of the Navigator, whose slot it is about.
class ClearOfNavigator : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !frmNavigator::exists() || !frmNavigator::instance().isVisible())
            return false;
        auto* dialog = static_cast<QWidget*>(watched);
        const QRect navigator = frmNavigator::instance().frameGeometry();
        QRect frame = dialog->frameGeometry();
        if (!frame.intersects(navigator))
            return false;
        frame.moveRight(navigator.left() - twips(120));
        const QScreen* screen = dialog->screen();
        if (!screen || frame.left() >= screen->availableGeometry().left())
            dialog->move(frame.topLeft());
        return false;
    }
};

QByteArray elementName(const char* array, int index)
{
    return QByteArray(array) + QByteArray::number(index);
}
} // namespace

afrmConflictDtl& afrmConflictDtl::instance()
{
    if (!s_instance)
        s_instance = new afrmConflictDtl(frmMain2::exists() ? &frmMain2::instance() : nullptr);
    return *s_instance;
}

bool afrmConflictDtl::exists()
{
    return s_instance != nullptr;
}

void afrmConflictDtl::unload()
{
    if (!s_instance)
        return;
    afrmConflictDtl* window = s_instance;
    s_instance = nullptr;
    window->hide();
    window->deleteLater();
}

afrmConflictDtl::afrmConflictDtl(QWidget* parent) : QDialog(parent)
{
    using FormControls::button;
    using FormControls::frame;
    // Installed before the screen centring, so that it runs after it.
    installEventFilter(new ClearOfNavigator(this));
    // The design's outer size less its single border; the height holds the details frame whole.
    FormControls::setUpDialog(this, "afrmConflictDtl", QStringLiteral("Staff Conflict"), 7335, 5415);

    fraConflictList =
        frame(this, "fraConflictList", "List of Conflict items", twipsRect(120, 120, 5535, 1575));
    lstConflictItem = FormControls::placed(new QListWidget(fraConflictList), "lstConflictItem",
                                           twipsRect(240, 360, 5175, 1005));
    cmdAccept = button(this, "cmdAccept", "Accept", twipsRect(5760, 240, 1575, 495));
    cmdAbort = button(this, "cmdAbort", "Abort", twipsRect(5760, 840, 1575, 495));
    cmdTTAndRoom = button(this, "cmdTTAndRoom", "Composite TT", twipsRect(5760, 1440, 1575, 495));

    fraConflictInfo = frame(this, "fraConflictInfo", "Conflict Details", twipsRect(120, 1800, 5535, 3495));
    lblItemTitle = boxLabel(fraConflictInfo, "lblItemTitle", "Conflict item:",
                            // Wider than designed, up to lblItem, so that the caption fits its border.
                            twipsRect(120, 360, 1050, 255));
    lblItem = boxLabel(fraConflictInfo, "lblItem", QString(), twipsRect(1200, 360, 4215, 255));

    static const char* const titles[kRows] = {"Course:",     "Lecturer:", "Group:",       "Room:",     "Day:",
                                              "Start Slot:", "End SLot:", "Instr. Type:", "Weight/Hr:"};
    lblConflictDtl.resize(kRows + 1);
    lblNewSlotDtl.resize(kRows);
    lblConflictSlotDtl.resize(kRows);
    for (int i = 0; i < kRows; ++i) {
        const int y = kRowTop + kRowStep * i;
        lblConflictDtl[i] = boxLabel(fraConflictInfo, elementName("lblConflictDtl", i).constData(),
                                     QString::fromLatin1(titles[i]), twipsRect(120, y, 975, kRowHeight));
        lblNewSlotDtl[i] = boxLabel(fraConflictInfo, elementName("lblNewSlotDtl", i).constData(), QString(),
                                    twipsRect(1200, y, 2055, kRowHeight), true);
        lblConflictSlotDtl[i] = boxLabel(fraConflictInfo, elementName("lblConflictSlotDtl", i).constData(),
                                         QString(), twipsRect(3360, y, 2055, kRowHeight), true);
    }
    lblConflictDtl[kRows] =
        boxLabel(fraConflictInfo, "lblConflictDtl9", "Details Title", twipsRect(120, 840, 975, 255), true);
    lblDescription =
        boxLabel(fraConflictInfo, "lblDescription", "New Slot", twipsRect(1200, 840, 2055, 255), true);
    lblConflictSlotTitle = boxLabel(fraConflictInfo, "lblConflictSlotTitle", "Conflict Slot",
                                    twipsRect(3360, 840, 2055, 255), true);

    // Filling the dialog has no handler of its own: a failure reaches the flow that fills it.
    ListClick::connect(lstConflictItem, [this](int row) { lstConflictItem_Click(row); });
    connect(cmdAccept, &QPushButton::clicked, this, &afrmConflictDtl::cmdAccept_Click);
    connect(cmdAbort, &QPushButton::clicked, this, &afrmConflictDtl::cmdAbort_Click);
    connect(cmdTTAndRoom, &QPushButton::clicked, this, &afrmConflictDtl::cmdTTAndRoom_Click);
}

afrmConflictDtl::~afrmConflictDtl()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void afrmConflictDtl::fillColumn(const QVector<QLabel*>& column, const SlotRecord& record)
{
    const QString join = QStringLiteral(", ");
    column[0]->setText(record.crsCode);
    column[1]->setText(record.staffNums.join(join));
    column[2]->setText(record.grps.join(join));
    column[3]->setText(record.rooms.join(join));
    column[4]->setText(modMain::getDayName(record.dayIndex));
    column[5]->setText(modMain::getSlotTimeLabel(record.startIndex));
    column[6]->setText(modMain::getSlotTimeLabel(record.endIndex));
    column[7]->setText(record.instrType);
    column[8]->setText(QString::number(record.weight));
}

void afrmConflictDtl::lstConflictItem_Click(int p)
{
    if (p < 0 || p >= gConflictList.count())
        return;
    setConflictSlotDetail(gConflictList.slotIds[p]);
    lblItem->setText(gConflictList.items[p] + " (" + gConflictList.categories[p] + ")");
}

void afrmConflictDtl::setConflictSlotDetail(qint32 slotId)
{
    SlotRecord slot;
    aModGetDataDispTT::getSlotDetail(slotId, slot);
    // Found only when its row (with its course and instruction type) still exists.
    if (slotId != 0 && slot.slotId == slotId)
        fillColumn(lblConflictSlotDtl, slot);
}

void afrmConflictDtl::cmdAccept_Click()
{
    modErrorTrap::run("cmdAccept_Click", [this] {
        struct AcceptFlag {
            AcceptFlag() { gAcceptClash = true; }
            ~AcceptFlag() { gAcceptClash = false; }
        } flag;
        close();
        frmNavigator& nav = frmNavigator::instance();
        nav.cmdInsert->setText(gCopyMode ? QStringLiteral("Insert") : QStringLiteral("Update"));
        // The Navigator's own Insert/Update saves what it holds, this time past the clash.
        nav.cmdInsert_Click();
        gAcceptClash = false;
        aModCopyPaste::setEditMode(0);
    });
}

void afrmConflictDtl::cmdAbort_Click()
{
    modErrorTrap::run("cmdAbort_Click", [this] {
        // The label in hand shows the selection colour again: a paste's source label, else the
        // label of the Navigator's slot, which after New Slot is none, so that a saved slot's
        // label no longer in hand keeps its own colour (a slot not on the grid has none to paint).
        aModDispDataUpdate::doHighlightLabel(
            aModCopyPaste::inPasteMode()
                ? gSelLabelIndex
                : aModDispDataUpdate::getLabelOfSlot(MainWindowState::currentSlotId()),
            false);
        aModCopyPaste::setEditMode(0);
        close();
    });
}

void afrmConflictDtl::cmdTTAndRoom_Click()
{
    modErrorTrap::run("cmdTTAndRoom_Click", [this] {
        // Whatever the caption, the composite timetable of the current slot.
        setCursor(Qt::WaitCursor);
        frmMain2::instance().mnCompositeTT->trigger();
        unsetCursor();
        close();
    });
}
