// The controls of the Navigator in their design states, placed in twips.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "common/FormControls.h"
#include "common/SimpleCombo.h"
#include "common/Twips.h"
#include "view/frmNavigator.h"

using FormControls::button;
using FormControls::label;

namespace
{
// Heights in twips shared by the window's push buttons and by its entry combos.
constexpr int kButtonHeight = 375;
constexpr int kFieldHeight = 315;

// A drop-down combo: the user may type, but a text counts as chosen only when it is an entry's.
QComboBox* combo(QWidget* parent, const char* name, const QRect& rect)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(rect);
    // Editable with NoInsert, so typed text is never added to the list on Enter; at most 15
    // entries show before the list scrolls.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(15);
    return c;
}

// Typing keeps the chosen entry in step with the text: the entry with exactly that text, or none.
void keepChoiceWithText(QComboBox* c)
{
    // Runs on every change of the edit text, whether typed or made by the combo itself. The first
    // test skips the work when the chosen entry already shows exactly that text, as after picking
    // from the list.
    QObject::connect(c, &QComboBox::editTextChanged, c, [c](const QString& text) {
        if (c->currentIndex() >= 0 && c->itemText(c->currentIndex()) == text)
            return;
        // The match is exact and case-sensitive, so a partial or differently cased text finds -1
        // and leaves no entry chosen. With entries Mon and Tue and Mon chosen, deleting the n
        // gives Mo, index -1, and Mon is no longer chosen.
        const int index = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index == c->currentIndex())
            return;
        QLineEdit* edit = c->lineEdit();
        // The cursor is saved first because changing the index may rewrite the line edit's text
        // and move the cursor.
        const int cursor = edit->cursorPosition();
        {
            // All signals of the combo are blocked for the index change, so neither this handler
            // nor any listener of currentIndexChanged sees it.
            const QSignalBlocker block(c);
            c->setCurrentIndex(index);
        }
        // When the index change rewrote the text, the typed text and cursor are put back. The
        // edit's signals are blocked so that the restore does not run this handler again.
        if (edit->text() != text) {
            const QSignalBlocker block(edit);
            edit->setText(text);
            edit->setCursorPosition(cursor);
        }
    });
}

// A list that is never shown, holding only strings kept in step with the visible selection.
QListWidget* hiddenList(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->hide();
    return l;
}

SimpleCombo* picker(QWidget* parent, const char* name, const QRect& rect)
{
    auto* p = new SimpleCombo(parent);
    p->setObjectName(name);
    p->setGeometry(rect);
    return p;
}
} // namespace

void frmNavigator::buildViewButtons()
{
    // Along the top, left to right: Course TT, Multiple TT, Composite TT, Individual TT, KS,
    // Group Details.
    const struct {
        QPushButton** control;
        const char* name;
        const char* caption;
    } buttons[] = {{&cmdCrsTT, "cmdCrsTT", "Course TT"},
                   {&cmdMultipleTT, "cmdMultipleTT", "Multiple TT"},
                   {&cmdCompositeTT, "cmdCompositeTT", "Composite TT"},
                   {&cmdTimeTable, "cmdTimeTable", "Individual TT"},
                   {&cmdATA, "cmdATA", "KS"},
                   {&cmdGrpDtl, "cmdGrpDtl", "Group Details"}};
    // Six buttons 1140 twips wide with 45 between them have left edges 120, 1305, 2490, 3675, 4860
    // and 6045. The last ends at 7185, inside the design width of 7380.
    int left = 120;
    for (const auto& b : buttons) {
        *b.control =
            button(this, b.name, QString::fromLatin1(b.caption), twipsRect(left, 120, 1140, kButtonHeight));
        left += 1140 + 45;
    }
    // Close sits alone at the bottom right, below the Navigator frame, which ends at 600 + 6600 =
    // 7200. It ends at 6060 + 1200 = 7260 across and 7260 + 375 = 7635 down, inside 7380 x 7740.
    cmdExit = button(this, "cmdExit", "Close", twipsRect(6060, 7260, 1200, kButtonHeight));
}

void frmNavigator::buildEntryFields()
{
    fraNavigator = new QGroupBox("Navigator", this);
    fraNavigator->setObjectName("fraNavigator");
    // The frame starts at 600, just below the view buttons, which end at 120 + 375 = 495.
    fraNavigator->setGeometry(twipsRect(120, 600, 7140, 6600));

    const struct {
        QLabel** caption;
        const char* captionName;
        const char* text;
        QComboBox** field;
        const char* fieldName;
    } fields[] = {{&lblSbj, "lblSbj", "Course:", &cbSbj, "cbSbj"},
                  {&lblDay, "lblDay", "Day:", &cbDay, "cbDay"},
                  {&lblStart, "lblStart", "Start Slot:", &cbStart, "cbStart"},
                  {&lblEnd, "lblEnd", "End Slot:", &cbEnd, "cbEnd"},
                  {&lblInstrType, "lblInstrType", "Instr. Type:", &cbInstrType, "cbInstrType"},
                  {&lblWeightPerHr, "lblWeightPerHr", "Weight / Hr:", &cbWeightPerHr, "cbWeightPerHr"}};
    // Three rows of two fields.
    for (int i = 0; i < 6; ++i) {
        // Fields run left to right, then down: i / 2 is the row and i % 2 the column. End Slot (i
        // = 3) has top 300 + 420 = 720 and left 3420, with its label at 3540 and its combo from
        // 4620 to 6780.
        const int top = 300 + (i / 2) * 420;
        const int left = (i % 2) * 3420;
        *fields[i].caption = label(fraNavigator, fields[i].captionName, QString::fromLatin1(fields[i].text),
                                   twipsRect(left + 120, top + 30, 1080, 255));
        *fields[i].field =
            combo(fraNavigator, fields[i].fieldName, twipsRect(left + 1200, top, 2160, kFieldHeight));
    }
    // cbWeightPerHr is left out, so typing there never changes its chosen entry.
    for (QComboBox* c : {cbSbj, cbDay, cbStart, cbEnd, cbInstrType})
        keepChoiceWithText(c);

    fraDisplayOption = new QGroupBox("Display Option", fraNavigator);
    fraDisplayOption->setObjectName("fraDisplayOption");
    // Placed below the three rows of fields, which end at 300 + 2 x 420 + 315 = 1455.
    fraDisplayOption->setGeometry(twipsRect(120, 1560, 6900, 600));
    chkRowAutoFit = new QCheckBox("Use Row Autofit", fraDisplayOption);
    chkRowAutoFit->setObjectName("chkRowAutoFit");
    // Below the design's place: the frame's border line runs below its title here, and at the
    // design's place it would run through the box.
    chkRowAutoFit->setGeometry(twipsRect(240, 300, 2400, 255));
    chkRowAutoFit->setChecked(true);
}

void frmNavigator::buildPickers()
{
    SSTab = new QTabWidget(fraNavigator);
    SSTab->setObjectName("SSTab");
    // The picker tabs fill the left half of the frame below the display option; the selection list
    // sits beside them from 3720.
    SSTab->setGeometry(twipsRect(120, 2280, 3480, 4200));

    const struct {
        const char* tab;
        SimpleCombo** list;
        const char* listName;
        QPushButton** add;
        const char* addName;
    } tabs[] = {{"Staff", &lstStaff, "lstStaff", &cmdSelDataStaff, "cmdSelDataStaff"},
                {"Group", &lstGrp, "lstGrp", &cmdSelDataGrp, "cmdSelDataGrp"},
                {"Room", &lstRoom, "lstRoom", &cmdSelDataRoom, "cmdSelDataRoom"}};
    for (const auto& t : tabs) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(t.tab) + "Tab");
        // The Room list is shorter, 3120 instead of 3540, so it ends at 120 + 3120 = 3240 and
        // leaves space beneath it for cmdFilter at 3300.
        const bool room = *t.tab == 'R';
        *t.list = picker(page, t.listName, twipsRect(120, 120, 2400, room ? 3120 : 3540));
        *t.add = button(page, t.addName, ">>", twipsRect(2640, 1500, 540, kButtonHeight));
        SSTab->addTab(page, QString::fromLatin1(t.tab));
    }
    // Only the staff picker is set to sort here.
    lstStaff->setSorted(true);
    // cmdFilter is placed on the Room page, the parent of lstRoom, and starts with the caption
    // Filter OFF.
    cmdFilter =
        button(lstRoom->parentWidget(), "cmdFilter", "Filter OFF", twipsRect(120, 3300, 1500, kButtonHeight));
    // Index 2 is the Room tab, the last one added, so the window opens on it.
    SSTab->setCurrentIndex(2);
}

void frmNavigator::buildSelection()
{
    lstSelData = new QListWidget(fraNavigator);
    lstSelData->setObjectName("lstSelData");
    lstSelData->setGeometry(twipsRect(3720, 2340, 3300, 3240));
    lstSelData->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse presses on the list's rows reach its viewport, not the list widget itself, so the
    // filter is installed there to see them.
    lstSelData->viewport()->installEventFilter(this);

    cmdRemove = button(fraNavigator, "cmdRemove", "Remove", twipsRect(3720, 5700, 1590, kButtonHeight));
    cmdClear = button(fraNavigator, "cmdClear", "Clear", twipsRect(5430, 5700, 1590, kButtonHeight));
    cmdNewSlot = button(fraNavigator, "cmdNewSlot", "New Slot", twipsRect(3720, 6120, 1590, kButtonHeight));
    // New Slot starts disabled; nothing in this file enables it.
    cmdNewSlot->setEnabled(false);
    cmdInsert = button(fraNavigator, "cmdInsert", "Insert", twipsRect(5430, 6120, 1590, kButtonHeight));

    // The category list and the three twin lists are children of the window itself and stay
    // hidden, so their geometry is never set.
    lstSelDataCat = hiddenList(this, "lstSelDataCat");
    lstStaffSel = hiddenList(this, "lstStaffSel");
    lstGrpSel = hiddenList(this, "lstGrpSel");
    lstRoomSel = hiddenList(this, "lstRoomSel");
}

void frmNavigator::buildPopup()
{
    mnStaffMenu = new QMenu("Menu Staff", this);
    mnStaffMenu->setObjectName("mnStaffMenu");
    QMenu* timetable = mnStaffMenu->addMenu("Timetable");
    timetable->setObjectName("mnTimetableMenu");
    // The Timetable entry of the popup is the submenu's own menu action, kept as mnTimetable
    // beside the other entries.
    mnTimetable = timetable->menuAction();
    mnTimetable->setObjectName("mnTimetable");
    mnIndividualTT = timetable->addAction("Individual");
    mnIndividualTT->setObjectName("mnIndividualTT");
    mnCompositeTT = timetable->addAction("Composite");
    mnCompositeTT->setObjectName("mnCompositeTT");
    mnStaffMenuSeparator = mnStaffMenu->addSeparator();
    mnPrintTT = mnStaffMenu->addAction("Print Timetable");
    mnPrintTT->setObjectName("mnPrintTT");
    mnATA = mnStaffMenu->addAction("ATA");
    mnATA->setObjectName("mnATA");
}

// Connects each button, each picker's double click and the Individual and Composite entries. Print
// Timetable, ATA and the Timetable entry itself are connected to nothing here.
void frmNavigator::connectHandlers()
{
    connect(cmdCrsTT, &QPushButton::clicked, this, &frmNavigator::cmdCrsTT_Click);
    connect(cmdMultipleTT, &QPushButton::clicked, this, &frmNavigator::cmdMultipleTT_Click);
    connect(cmdCompositeTT, &QPushButton::clicked, this, &frmNavigator::cmdCompositeTT_Click);
    connect(cmdTimeTable, &QPushButton::clicked, this, &frmNavigator::cmdTimeTable_Click);
    connect(cmdATA, &QPushButton::clicked, this, &frmNavigator::cmdATA_Click);
    connect(cmdGrpDtl, &QPushButton::clicked, this, &frmNavigator::cmdGrpDtl_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmNavigator::cmdExit_Click);
    connect(cmdSelDataStaff, &QPushButton::clicked, this, &frmNavigator::cmdSelDataStaff_Click);
    connect(cmdSelDataGrp, &QPushButton::clicked, this, &frmNavigator::cmdSelDataGrp_Click);
    connect(cmdSelDataRoom, &QPushButton::clicked, this, &frmNavigator::cmdSelDataRoom_Click);
    connect(lstStaff, &SimpleCombo::doubleClicked, this, &frmNavigator::lstStaff_DblClick);
    connect(lstGrp, &SimpleCombo::doubleClicked, this, &frmNavigator::lstGrp_DblClick);
    connect(lstRoom, &SimpleCombo::doubleClicked, this, &frmNavigator::lstRoom_DblClick);
    connect(cmdRemove, &QPushButton::clicked, this, &frmNavigator::cmdRemove_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmNavigator::cmdClear_Click);
    connect(cmdFilter, &QPushButton::clicked, this, &frmNavigator::cmdFilter_Click);
    connect(cmdNewSlot, &QPushButton::clicked, this, &frmNavigator::cmdNewSlot_Click);
    connect(cmdInsert, &QPushButton::clicked, this, &frmNavigator::cmdInsert_Click);
    // A change made by the program counts as a click, as the box always did.
    connect(chkRowAutoFit, &QCheckBox::toggled, this, &frmNavigator::chkRowAutoFit_Click);
    connect(mnIndividualTT, &QAction::triggered, this, &frmNavigator::mnIndividualTT_Click);
    connect(mnCompositeTT, &QAction::triggered, this, &frmNavigator::mnCompositeTT_Click);
}
