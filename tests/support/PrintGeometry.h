#pragma once

#include <QStringList>
#include <memory>

#include "platform/PrintSurface.h"

class PrinterSurface;

// A recording surface that measures as the PDF printer does (its fonts, its printable area and its
// dots), so that the layout it records is the one the paper shows. A new one holds the surface's
// default font, as a new printer does.
class PrinterMetricsRecorder : public RecordingSurface
{
public:
    PrinterMetricsRecorder();
    ~PrinterMetricsRecorder() override;

    double width() const override;
    double height() const override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;
    double deviceUnit() const override;

private:
    PrinterSurface& measuring() const;

    std::unique_ptr<PrinterSurface> m_printer; // measures only; never prints
};

// The geometry of recorded printouts, read from their operations alone. A text lies in the rounded
// box whose outline holds its top left corner (a slot box: four lines and four quarter arcs), else
// between the nearest lines around it: the lines across its line of text to its left and right,
// and the lines above and below its middle. A text keeps `margin` twips from the middle of a box's
// outline (its corners included) and from the lines to its left and right; above and below it may
// reach a line's middle, its line height holding the room above the capitals and below the
// descenders. A box keeps `rowGap` twips of paper clear between its outline and the lines above
// and below it, lies between the lines to its left and right, and no two boxes meet.
struct PrintGeometry {
    struct Rules {
        double margin = 0;
        double rowGap = 0;
    };

    // One line per fault: the document and page, the text or box and what it runs over.
    QStringList faults;
    // What was checked: texts between lines on both sides, texts in boxes, and boxes.
    int textsInColumns = 0;
    int textsInBoxes = 0;
    int boxes = 0;

    static PrintGeometry check(RecordingSurface& surface, const Rules& rules);
};
