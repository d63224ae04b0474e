#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QGroupBox;
class QWidget;

// Walks the visible controls of a shown window as a user sees them and lists what is not legible:
// a text wider or taller than the place its control gives it (labels, buttons, check boxes, option
// buttons, group-box titles, tab titles, list and table header sections), two visible sibling
// controls lying over each other by more than a pixel, and a check box or option button of a frame
// that reaches over the frame's border line. Every page of a tabbed control is brought
// to the front in turn.
class WindowWalk
{
public:
    // A pair of sibling controls that the design stacks on purpose (second empty: a control whose
    // text the design lets it cut). Names are object names; a trailing "*" matches any control
    // whose name starts with the rest.
    struct Stacked {
        QString window;
        QString first;
        QString second;
        QString why;
    };

    explicit WindowWalk(std::vector<Stacked> stacked) : m_stacked(std::move(stacked)) {}

    // The problems found in the window, each "window/control: what".
    QStringList check(QWidget* window);
    // Saves the window as a PNG (one per window; a tabbed window also one per page).
    static void screenshot(QWidget* window, const QString& folder, const QString& name);

private:
    void walk(QWidget* container);
    void checkText(QWidget* control);
    // Every check box and option button of a frame lies inside its border line, none across it.
    void checkInsideFrame(QGroupBox* frame, const QList<QWidget*>& shown);
    bool designedStack(const QWidget* a, const QWidget* b) const;
    bool designedCut(const QWidget* control) const;
    QString nameOf(const QWidget* control) const;

    std::vector<Stacked> m_stacked;
    QWidget* m_window = nullptr;
    QStringList m_problems;
};
