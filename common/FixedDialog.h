#pragma once

class QWidget;

// A window with a fixed single border and no minimise or maximise button, of a design size in
// twips.
void setFixedSingleBorder(QWidget* window, int widthTwips, int heightTwips);
// Puts a window in the middle of the screen's available area.
void centreOnScreen(QWidget* window);
