#pragma once

#include <QStringList>
#include <functional>
#include <memory>

#include "platform/PrintSurface.h"

class QPainter;
class QPrinter;

// Where print documents go: a named printer, or else PDF files in a folder.
struct PrintTarget {
    QString printer;   // a printer of the system (CUPS); empty: PDF files
    QString pdfFolder; // folder of the PDF files

    // The installation's printer setting; when it names none, the system's default printer when
    // there is one, else PDF files in the print folder. The setting "pdf" always means PDF files.
    static PrintTarget choose(const QString& printerSetting, const QString& printFolder);
};

// The print surface over Qt PrintSupport. Each document becomes one print job, or one PDF file
// named by the document name and the time it began ("Validation list 2026-12-14 10-05-00.pdf",
// with " (2)" and so on when that name is taken). Positions count from the top left corner of the
// printable area, as a printer's own coordinates do; a PDF stands for a 600-dpi printer whose
// printable area leaves a quarter inch of the paper free on every side.
class PrinterSurface : public PrintSurface
{
public:
    static constexpr int kPdfResolution = 600;
    static constexpr double kPdfMarginPoints = 18;

    explicit PrinterSurface(PrintTarget target);
    ~PrinterSurface() override;

    double width() const override;
    double height() const override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;
    double deviceUnit() const override;
    void setOrientation(int orientation) override;
    void printText(const QString& text) override;
    void line(double x1, double y1, double x2, double y2) override;
    void box(double x1, double y1, double x2, double y2) override;
    void arc(double x, double y, double radius, double startAngle, double endAngle) override;
    void picture(const QImage& image, double x, double y, double width, double height) override;
    void window(QWidget& window, double x, double y, double width, double height) override;
    void newPage() override;
    void endDoc() override;

    const PrintTarget& target() const { return m_target; }
    // PDF files finished so far, in order.
    const QStringList& writtenFiles() const { return m_files; }
    // Called with the path of each PDF file as it is finished, so that the user can be told.
    void setFileWritten(std::function<void(const QString& path)> callback)
    {
        m_fileWritten = std::move(callback);
    }

private:
    void begin();
    void usePen();
    // The target's paper, resolution and printable area on a printer not yet begun.
    void setUp(QPrinter& printer) const;
    QString nextPdfFile() const;

    PrintTarget m_target;
    std::unique_ptr<QPrinter> m_layout; // page size of the target, never printed on
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_currentFile;
    QStringList m_files;
    std::function<void(const QString&)> m_fileWritten;
};
