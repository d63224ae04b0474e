#pragma once

#include <QStringList>
#include <initializer_list>

class QComboBox;
class QWidget;

// The fixed choices of the simulation windows, in their order (a research level's or a kind of
// service's position is its number in the point rules), and their shared controls.
namespace SimulationControls
{
QStringList researchLevels();
QStringList serviceKinds();
QStringList studentLevels();
QStringList supervisorLevels();
QStringList memberStatuses();
// "from" to "to" as decimal texts.
QStringList numbers(int from, int to);

// A drop-down list that offers its entries only, filled and with no entry chosen.
void fill(QComboBox* combo, const QStringList& entries);
// Chooses the entry whose text equals the text exactly; no choice when none does.
void choose(QComboBox* combo, const QString& text);
// A column of a section frame: its title and the left and width, in twips, of its header cell and
// of its controls below.
struct Column {
    const char* title;
    int left;
    int width;
};
// The header cells of a section frame at Top 360: text boxes with the titles, centred.
void headerCells(QWidget* frame, std::initializer_list<Column> columns);
} // namespace SimulationControls
