#pragma once

#include <QDialog>
#include <QVector>

class QAction;
class QFrame;
class QLabel;
class QMenuBar;
class QScrollBar;

// "QEL - Print Preview": the timetable on the main window's grid as a landscape page (titles,
// whose timetable it is, hour and day headings, one label per slot where the grid has it, the
// signature block), copied once when the window opens; it scrolls and prints as an image.
class frmPrintDisp : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrintDisp(QWidget* parent = nullptr);
    ~frmPrintDisp() override;

    // The preview's grid stands this far below the main window's.
    static constexpr int kPreviewOffset = 1440;
    static constexpr int kScrollStep = 10560;

    QMenuBar* menuBar;
    QAction *mnPrint, *mnPrintForm, *mnExit;
    QWidget* page; // the client area below the menu
    QLabel* picKolmLogo;
    QLabel* lblItemName[3] = {};
    QLabel* lblTitleTTFor;
    QLabel* lblTimeTableFor;
    QLabel* lblATATitle;
    QLabel* lblATA;
    QLabel* lblDayTimeSlot7;
    QLabel* lblTimeLabel[14] = {};
    QLabel* lblDayPreview[7] = {};
    QFrame* lnSlot[7] = {};
    QFrame* lnSlotVert[14] = {};
    // Element 0 is the hidden template; 1 to iSlotLabelCnt copy the grid's slot labels.
    QVector<QLabel*> lblSlotLabelPreview;
    QLabel* lblPengesanDekan[2] = {};
    QScrollBar* vscroll1;

    qint16 iSlotLabelCnt = 0;
    qint16 CurScrollBarVal = 0;

    void DoDisplPrintData();
    // Prints the main window itself as an image (nothing calls it).
    void PrintUsingPrintForm();

    // Twips of a line's ends (for the scrolling and layout checks).
    static int lineTop(const QFrame* line);
    static int lineBottom(const QFrame* line);

public Q_SLOTS:
    void lblSlotLabelPreview_Click(int index);
    void mnPrintForm_Click();
    void mnExit_Click();
    void vscroll1_Change(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    // The titles, captions and the hour and day headings, each fitted to its label.
    QList<QLabel*> headings() const;
    // A horizontal line from x1 to x2 at y, or a vertical one from y1 to y2 at x (twips).
    void placeHorizontal(QFrame* line, int x1, int x2, int y);
    void placeVertical(QFrame* line, int x, int y1, int y2);
};
