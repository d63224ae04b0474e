#pragma once

#include <QImage>
#include <QString>
#include <QVector>
#include <functional>

class QWidget;

// The largest font size from 1 point up to the designed size at which fits() holds, found to the
// given precision; the designed size when it holds there, 1 when it holds nowhere.
double largestFittingSize(double designed, double precision, const std::function<bool(double)>& fits);

// The print surface of every printout, in twips (1/1440 inch) with font sizes in points: page size,
// text metrics of the current font, a current position, text, lines, new page, orientation (1
// portrait, 2 landscape) and end of document. The first output after the end of a document begins
// the next one.
class PrintSurface
{
public:
    virtual ~PrintSurface() = default;

    virtual double width() const = 0;
    virtual double height() const = 0;
    // Width and height of a string in the current font (size and bold).
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text) const = 0;

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    double fontSize() const { return m_fontSize; }
    void setFontSize(double points) { m_fontSize = points; }
    bool bold() const { return m_bold; }
    void setBold(bool on) { m_bold = on; }
    // Line width in units of the printer's own resolution (deviceUnit twips each).
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int width) { m_drawWidth = width < 1 ? 1 : width; }
    virtual double deviceUnit() const = 0;
    // The width of the lines drawn now, in twips.
    double penWidth() const { return m_drawWidth * deviceUnit(); }

    // The size the current font takes for a text that must fit a width: the current size when the
    // text fits, else the largest smaller size at which it does (never below 1 point).
    double fittingFontSize(const QString& text, double width);

    int orientation() const { return m_orientation; }
    // 1 portrait, 2 landscape; any other value leaves the orientation as it is. It takes effect
    // with the next page or document.
    virtual void setOrientation(int orientation);

    // Prints the text with its top left corner at the current position; the position then moves to
    // the start of the next line (x 0, y one text height lower).
    virtual void printText(const QString& text) = 0;
    // A straight black line of the current draw width.
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    // The outline of the box with these opposite corners.
    virtual void box(double x1, double y1, double x2, double y2) = 0;
    // Part of a circle around (x, y) from one angle to another, in radians counter-clockwise from
    // the 3 o'clock direction.
    virtual void arc(double x, double y, double radius, double startAngle, double endAngle) = 0;
    // An image stretched over the given place.
    virtual void picture(const QImage& image, double x, double y, double width, double height) = 0;
    // A window drawn as it shows itself over the given place (the print-window operation): here its
    // image; a printer draws its texts and lines instead.
    virtual void window(QWidget& window, double x, double y, double width, double height);
    virtual void newPage() = 0;
    // Hands the document to its destination; does nothing when no document is open.
    virtual void endDoc() = 0;

    // What is printed: names the print documents (and the PDF files) that follow.
    void setDocumentName(const QString& name) { m_documentName = name; }
    const QString& documentName() const { return m_documentName; }

protected:
    double m_x = 0;
    double m_y = 0;
    double m_fontSize = 10;
    bool m_bold = false;
    int m_drawWidth = 1;
    int m_orientation = 1;
    QString m_documentName = QStringLiteral("QEL");
};

// A surface that records what is printed, with fixed metrics for layout tests: an A4 page, every
// character 100 twips wide, a line 24 twips per point of font size high, 600 dots per inch.
class RecordingSurface : public PrintSurface
{
public:
    static constexpr double kCharWidth = 100;
    static constexpr double kLinePerPoint = 24;
    static constexpr double kDeviceUnit = 1440.0 / 600;

    struct Op {
        enum Kind { Text, Line, Box, Arc, Picture, NewPage, EndDoc };
        Kind kind = Text;
        // Text: position; Line and Box: the two points; Arc: centre, x2 the radius, y2 unused and
        // the angles in startAngle and endAngle; Picture: the place (x2, y2 its width and height).
        double x = 0, y = 0, x2 = 0, y2 = 0;
        double startAngle = 0, endAngle = 0;
        QString text;
        double fontSize = 0;
        bool bold = false;
        double penWidth = 0; // Line, Box and Arc: the line width in twips
        int orientation = 0;
        int document = 0; // 1-based document the operation belongs to
    };

    double width() const override;
    double height() const override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;
    double deviceUnit() const override { return kDeviceUnit; }
    void printText(const QString& text) override;
    void line(double x1, double y1, double x2, double y2) override;
    void box(double x1, double y1, double x2, double y2) override;
    void arc(double x, double y, double radius, double startAngle, double endAngle) override;
    void picture(const QImage& image, double x, double y, double width, double height) override;
    void newPage() override;
    void endDoc() override;

    const QVector<Op>& ops() const { return m_ops; }
    // The printed texts in order, or only those of one kind of operation.
    QVector<Op> texts() const;
    QVector<Op> lines() const;
    // Documents ended so far.
    int endedDocuments() const { return m_ended; }
    void clear();

private:
    Op& record(Op::Kind kind);

    QVector<Op> m_ops;
    bool m_open = false;
    int m_ended = 0;
};
