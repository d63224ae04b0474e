#pragma once

#include <QVector>

#include "BenchDatabase.h"

class clsSlot;

// The main window as a user has it for the timings: logged in to the main demo faculty of the active
// database and shown, and the opening of a timetable on it as the Navigator's buttons do it.
namespace BenchMainWindow
{

// A fresh main window as the login leaves it (privilege applied, hour and day titles, row autofit
// on), shown at a laptop screen's size.
void prepare();

// Opens the items' timetable on the main window, one item as the Navigator's "timetable" button
// and several as its "composite" button with the items as its selection, and lets the event loop
// do what follows: the labels of the timetable before deleted and the window painted. Returns the
// number of slot labels drawn.
int open(const QVector<BenchDatabase::Item>& items);

// Draws a loaded model on the main window (no lookups, no caption) and lets the event loop run as
// open() does. Returns the number of slot labels drawn.
int draw(const clsSlot& model);

// Closes the main window.
void close();

} // namespace BenchMainWindow
