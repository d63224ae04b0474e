#pragma once

#include <QStringList>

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
// A column's header cell in a section frame: a text box with the title, centred, 315 twips high.
void headerCell(QWidget* frame, const QString& title, int left, int width, int top = 360);
} // namespace SimulationControls
