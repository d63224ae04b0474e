#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

class PrintSurface;

// The generic table printer: a caller describes one table (column titles and alignments, widths or
// automatic widths, cell texts, header and footer lines, margins, orientation) and prints it once.
// Texts wrap at blanks to fit their column (a word wider than the column prints smaller), rows are
// as high as their tallest cell, every cell is ruled, pages break and are numbered, and a "Masa
// cetakan" line closes the table.
//
// Order of use: printObj and printType before printerOrientation; margins, txtToBorderMargin and
// colWidthMode; noOfColumns before noOfRows and before the per-column calls; headerCnt before
// setheaderToPrint (footers likewise); noOfRows before settxtToPrint; then doPrinting(false, y = 0).
// Setting a count re-creates its arrays empty. A store outside an array, or before the count that
// creates it, is error 9; integer properties round halves to even and overflow with error 6.
// Positions, widths and margins are in twips, font sizes in points.
class clsPrint
{
public:
    qint16 mukasuratCnt() const { return m_mukasuratCnt; }
    qint16 headerCnt() const { return m_headerCnt; }
    qint16 footerCnt() const { return m_footerCnt; }
    void setMukasuratCnt(double value);
    void setHeaderCnt(double value);
    void setFooterCnt(double value);
    PrintSurface* printObj() const { return m_printObj; }
    void setPrintObj(PrintSurface* surface) { m_printObj = surface; }
    qint16 colWidthMode() const { return m_colWidthMode; }
    void setColWidthMode(double value);
    const QString& printType() const { return m_printType; }
    void setPrintType(const QString& value) { m_printType = value; }
    qint16 noOfRows() const { return m_noOfRows; }
    void setNoOfRows(double value);
    qint32 printerOrientation() const { return m_printerOrientation; }
    // With printType "Printer" the orientation reaches the print surface at once.
    void setPrinterOrientation(double value);
    double topMargin() const { return m_topMargin; }
    void setTopMargin(double value) { m_topMargin = value; }
    double bottomMargin() const { return m_bottomMargin; }
    void setBottomMargin(double value) { m_bottomMargin = value; }
    double leftMargin() const { return m_leftMargin; }
    void setLeftMargin(double value) { m_leftMargin = value; }
    double rightMargin() const { return m_rightMargin; }
    void setRightMargin(double value) { m_rightMargin = value; }
    double txtToBorderMargin() const { return m_txtToBorderMargin; }
    void setTxtToBorderMargin(double value) { m_txtToBorderMargin = value; }
    qint16 noOfColumns() const { return m_noOfColumns; }
    void setNoOfColumns(double value);

    // Cell text and titles lose their leading and trailing blanks; header and footer texts do not.
    void settxtToPrint(qint16 row, qint16 col, const QString& text);
    // The alignment (1 left, 2 centre, 3 right) is that of the column's cells; titles are centred.
    void setcolumnTitleAndAlignment(qint16 col, const QString& title, qint16 alignment);
    void setColWidth(qint16 col, double width);
    void setheaderToPrint(qint16 line, const QString& text, qint16 alignment, bool bold, double size);
    void setFooterToPrint(qint16 line, const QString& text, qint16 alignment, bool bold, double size);

    // Lays the table out and prints it. nextDataExist: another table follows on the same page (no
    // print-time line, footers or end of document). curaccumulatedRowHeight: in, the running
    // position the table begins at (0 for the top margin); out, the position after it.
    void doPrinting(bool nextDataExist, double& curaccumulatedRowHeight);

    // The time and date of the last print-time line.
    const QString& printTimeText() const { return m_printTimeText; }

private:
    struct Line {
        QString text;
        qint16 align = 0;
        bool bold = false;
        double size = 0;
    };

    PrintSurface& surface() const;
    double colLeft(int col) const;
    double availableWidth(int col) const;
    const QString& cell(int row, int col) const;
    bool isPageBreak(double& y);

    void drawRowBorder(double y, qint16 row, qint16 drawTop);
    double getAlignedX(double x, const QString& text, qint16 align, double width, bool bold, double size);
    void printCellLine(qint16 col, const QString& line, qint16 align, double y);
    void doPrintTable(bool nextDataExist, double& curaccumulatedRowHeight);
    void printExtraLines(const QVector<Line>& lines, double& y, double& curaccumulatedRowHeight);
    void printPageNum();
    void printPrintTime(double y);
    void setAutoColWidth();
    void fitColWidthToFirstWord();
    void fitColWidthToTitle();
    void widenToMinimums(const QVector<double>& minimums);
    void setRowHeight();
    qint16 scanLines(const QString& text, double width, qint32 stopAtLine, QString* line) const;
    qint16 getLineCnt(const QString& text, double width) const;
    QString getLineText(const QString& text, qint16 lineNo, qint16 col) const;
    qint16 getWidestWordWidth(QString text) const;
    qint16 getColFirstWordWidth(qint16 col) const;

    PrintSurface* m_printObj = nullptr;
    QString m_printType;
    qint16 m_colWidthMode = 0;
    double m_topMargin = 0, m_bottomMargin = 0, m_leftMargin = 0, m_rightMargin = 0;
    double m_pageWidth = 0, m_pageHeight = 0;
    double m_txtToBorderMargin = 0;
    qint32 m_printerOrientation = 0;
    qint16 m_noOfColumns = 0, m_noOfRows = 0;
    QVector<double> m_colWidths;
    QVector<qint16> m_colAlignments;
    QVector<QString> m_colTitles;
    QVector<double> m_rowHeights;
    QVector<QVector<QString>> m_cellText;
    qint16 m_headerCnt = 0, m_footerCnt = 0;
    QVector<Line> m_header, m_footer;
    QString m_printTimeText;
    qint16 m_mukasuratCnt = 0;
};
