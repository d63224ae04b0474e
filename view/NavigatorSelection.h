#pragma once

#include <QString>
#include <QVector>
#include <functional>

// One line of the Navigator's selection: a name (staff number, group name or room name) and its
// category letter.
struct NavigatorLine {
    QString name;
    QString category;
};

// What opening a timetable reads of the Navigator: the lines of its selection (lstSelData with the
// letters of lstSelDataCat, line by line in step) and the line selected in lstSelData.
namespace NavigatorSelection
{

QVector<NavigatorLine> lines();
// The selected line; empty name and category when no line is selected.
NavigatorLine selectedLine();

// Where the lines come from: the Navigator hands over readers of its lists while it is loaded.
// Without a source (the Navigator not loaded, whose selection starts empty) there are no lines.
struct Source {
    std::function<QVector<NavigatorLine>()> lines;
    std::function<NavigatorLine()> selectedLine;
};
void setSource(Source source);

} // namespace NavigatorSelection
