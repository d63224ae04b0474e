// The Click of lists, list views and combo boxes (ListClick), driven with the mouse and the keys: the
// handler gets the row clicked, with the control's current entry and selection already on it, on
// every click (also on the entry already chosen), and never for a refill.
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "common/ListClick.h"
#include "common/ListControl.h"
#include "common/SimpleCombo.h"
#include "support/UserClicks.h"

namespace
{

// What a handler saw: the row it was given, and the control's current and selected rows then.
struct Seen {
    int row;
    int current;
    int selected;
    bool operator==(const Seen&) const = default;
};

int selectedRow(const QAbstractItemView& view)
{
    const QModelIndexList rows = view.selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : -1;
}

class Recorder
{
public:
    explicit Recorder(QAbstractItemView& view) : m_view(view)
    {
        ListClick::connect(&view, [this](int row) {
            seen.push_back({row, m_view.currentIndex().row(), selectedRow(m_view)});
        });
    }
    std::vector<Seen> take() { return std::exchange(seen, {}); }
    std::vector<Seen> seen;

private:
    QAbstractItemView& m_view;
};

std::vector<Seen> at(int row)
{
    return {{row, row, row}};
}

TEST(ListClick, EveryMouseClickOnAListReportsTheRowClicked)
{
    QListWidget list;
    list.addItems({"A", "B", "C", "D"});
    list.resize(200, 200);
    list.show();
    Recorder clicks(list);

    // A new row, the same row again (read afresh), another row.
    for (int row : {1, 1, 3, 0}) {
        SCOPED_TRACE(row);
        clickRow(&list, row);
        EXPECT_EQ(clicks.take(), at(row));
    }
    // A press beside the entries changes nothing and reports nothing.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(5, list.viewport()->height() - 3));
    EXPECT_TRUE(clicks.take().empty());
    EXPECT_EQ(list.currentRow(), 0);
}

TEST(ListClick, KeysAndProgramReportANewRowOnly)
{
    QListWidget list;
    list.addItems({"A", "B", "C"});
    list.show();
    list.setFocus();
    Recorder clicks(list);

    list.setCurrentRow(0);
    EXPECT_EQ(clicks.take(), at(0));
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(clicks.take(), at(1));
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(clicks.take(), at(2));
    // The same row again, no row, and a refill: nothing.
    list.setCurrentRow(2);
    list.setCurrentRow(-1);
    ListControl control(&list);
    control.beginFill();
    control.clear();
    control.addItem("X", 7);
    list.setCurrentRow(0);
    control.endFill();
    EXPECT_TRUE(clicks.take().empty());
}

TEST(ListClick, AListViewReportsTheRowClicked)
{
    QTreeWidget view;
    view.setRootIsDecorated(false);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const char* text : {"G1", "G2", "G3"})
        new QTreeWidgetItem(&view, {QString::fromLatin1(text)});
    view.show();
    Recorder clicks(view);
    clickRow(&view, 2);
    EXPECT_EQ(clicks.take(), at(2));
    clickRow(&view, 2);
    EXPECT_EQ(clicks.take(), at(2));
    // Control-click adds a row: the row clicked is reported.
    clickRow(&view, 0, Qt::ControlModifier);
    const std::vector<Seen> added = clicks.take();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].row, 0);
    EXPECT_EQ(added[0].current, 0);
    EXPECT_EQ(view.selectionModel()->selectedRows().size(), 2);
}

TEST(ListClick, ASimpleComboShowsTheClickedEntryToItsHandler)
{
    SimpleCombo combo;
    combo.resize(200, 240);
    for (const char* text : {"KHAIRUL", "ARUMUGAM", "LIM"})
        combo.addItem(QString::fromLatin1(text));
    combo.show();
    QStringList seen;
    QObject::connect(&combo, &SimpleCombo::clicked, [&](int index) {
        seen << QString::number(index) + ":" + combo.currentText() + ":" + combo.edit->text();
    });
    clickRow(combo.list, 0);
    clickRow(combo.list, 1);
    clickRow(combo.list, 1);
    EXPECT_EQ(seen, QStringList({"0:KHAIRUL:KHAIRUL", "1:ARUMUGAM:ARUMUGAM", "1:ARUMUGAM:ARUMUGAM"}));
    // Typing the exact text chooses quietly.
    seen.clear();
    combo.edit->clear();
    QTest::keyClicks(combo.edit, "LIM");
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(combo.currentIndex(), 2);
}

TEST(ListClick, AComboBoxReportsEveryChoiceButNotItsFill)
{
    QComboBox combo;
    std::vector<int> seen;
    ListClick::connect(&combo, [&](int index) { seen.push_back(index); });
    // Qt chooses the first entry of an empty box by itself: nobody's click.
    combo.addItems({"FT", "PLK", "BOTH"});
    EXPECT_TRUE(seen.empty());
    combo.show();

    combo.setCurrentIndex(2);
    EXPECT_EQ(seen, std::vector<int>({2}));
    chooseInCombo(&combo, 1);
    chooseInCombo(&combo, 1);
    EXPECT_EQ(seen, std::vector<int>({2, 1, 1}));
    EXPECT_EQ(combo.currentIndex(), 1);
    combo.setCurrentIndex(-1);
    EXPECT_EQ(seen.size(), 3u);
}

// A handler that lets the event loop run, as a message box does with its own loop or a long step
// that paints, still runs once for one choice: by the list, by the keys, by the program.
TEST(ListClick, AComboBoxChoiceRunsItsHandlerOnceWhateverTheHandlerDoes)
{
    struct Handler {
        const char* what;
        std::function<void(QWidget*)> run;
    };
    const Handler handlers[] = {
        {"a real message box",
         [](QWidget* parent) {
             QMessageBox box(QMessageBox::Information, "QEL", "Chosen", QMessageBox::Ok, parent);
             QTimer::singleShot(0, &box, &QMessageBox::accept);
             box.exec();
         }},
        {"a step that paints", [](QWidget*) { QCoreApplication::processEvents(); }},
    };
    struct Choice {
        const char* how;
        std::function<void(QComboBox&)> choose;
        int index;
    };
    const Choice choices[] = {
        {"another entry in the list", [](QComboBox& c) { chooseInCombo(&c, 2); }, 2},
        {"the entry already chosen, in the list", [](QComboBox& c) { chooseInCombo(&c, 2); }, 2},
        {"the next entry by the keys", [](QComboBox& c) { QTest::keyClick(&c, Qt::Key_Up); }, 1},
        {"an entry by the program", [](QComboBox& c) { c.setCurrentIndex(0); }, 0},
        {"the entry the program chose, in the list", [](QComboBox& c) { chooseInCombo(&c, 0); }, 0},
    };
    for (const Handler& handler : handlers) {
        QComboBox combo;
        combo.addItems({"FT", "PLK", "BOTH"});
        combo.show();
        combo.setFocus();
        std::vector<int> seen;
        ListClick::connect(&combo, [&](int index) {
            seen.push_back(index);
            handler.run(&combo);
        });
        for (const Choice& choice : choices) {
            SCOPED_TRACE(std::string(handler.what) + ", " + choice.how);
            choice.choose(combo);
            // What the event loop still holds has its turn before the next choice.
            QTest::qWait(20);
            EXPECT_EQ(std::exchange(seen, {}), std::vector<int>{choice.index});
            EXPECT_EQ(combo.currentIndex(), choice.index);
        }
    }
}

} // namespace
