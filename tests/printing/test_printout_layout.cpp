// Every printout kind of the system printed to PDF with demo data and read back with pdftotext -bbox:
// no two words overlap, nothing lies outside the printable area, hour headings and day names lie
// inside their columns and rows, slot labels of the preview show their whole text inside their
// frames, the faces are the metric-compatible ones; line widths in the printer's own units through
// the recording surface. One page of each kind is kept as an image.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "GridFixture.h"
#include "common/SystemPrinter.h"
#include "common/Twips.h"
#include "dataaccess/modMain.h"
#include "db/DemoData.h"
#include "editing/clsClashInfo.h"
#include "editing/frmClashInfo.h"
#include "masterdata/frmSearchStaff.h"
#include "platform/Clock.h"
#include "platform/PrintSurface.h"
#include "platform/PrinterSurface.h"
#include "printing/PreviewLabels.h"
#include "printing/frmPrintDisp.h"
#include "printing/frmPrintvalidation.h"
#include "printing/frmSelectPrintItem.h"
#include "printing/frmSenaraiKelas.h"
#include "printing/modPrint2.h"
#include "support/PrintGeometry.h"
#include "view/aModDisplayTT.h"
#include "view/modMain2.h"
#include "workload/frmATAAnalysis.h"

#ifndef QEL_SCREENSHOT_DIR
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{
// Positions on the PDF page are in points; the printable area begins a quarter inch in.
constexpr double kMargin = PrinterSurface::kPdfMarginPoints;
// Slack for rounding between Qt's metrics and pdftotext's word boxes.
constexpr double kSlack = 0.15;

struct Word {
    QString text;
    QRectF box; // points from the paper's top left corner
    int page = 0;
};

struct PdfPage {
    double width = 0, height = 0;
};

QString unescape(QString text)
{
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
    return text.replace("&amp;", "&");
}

// The words of a PDF file with their boxes, and the size of each page.
QVector<Word> pdfWords(const QString& file, QVector<PdfPage>* pages = nullptr)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", file, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QVector<Word> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++page;
            if (pages)
                *pages << PdfPage{m.captured(1).toDouble(), m.captured(2).toDouble()};
            continue;
        }
        words << Word{unescape(m.captured(7)),
                      QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                             QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                      page};
    }
    return words;
}

// Words whose boxes cover each other, as "a / b" texts. A word box runs from the font's ascent to
// its descent; two lines may share the leading above the capitals and the room of the descenders
// (a quarter of the smaller box) without their letters meeting.
QStringList overlaps(const QVector<Word>& words)
{
    QStringList found;
    for (int i = 0; i < words.size(); ++i)
        for (int j = i + 1; j < words.size(); ++j) {
            if (words[i].page != words[j].page)
                continue;
            const QRectF common = words[i].box.intersected(words[j].box);
            const double lineHeight = qMin(words[i].box.height(), words[j].box.height());
            if (common.width() > kSlack && common.height() > qMax(kSlack, lineHeight / 4))
                found << words[i].text + " / " + words[j].text;
        }
    return found;
}

// Words outside the printable area of their page.
QStringList outsidePrintableArea(const QVector<Word>& words, const QVector<PdfPage>& pages)
{
    QStringList found;
    for (const Word& w : words) {
        const PdfPage& page = pages.value(w.page - 1);
        const QRectF area(kMargin, kMargin, page.width - 2 * kMargin, page.height - 2 * kMargin);
        if (!area.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(w.box))
            found << w.text;
    }
    return found;
}

// The fonts of a PDF file as pdffonts names them.
QStringList pdfFonts(const QString& file)
{
    QProcess p;
    p.start("pdffonts", {file});
    if (!p.waitForFinished(30000))
        return {};
    QStringList fonts;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (int i = 2; i < lines.size(); ++i)
        fonts << lines[i].section(' ', 0, 0);
    return fonts;
}

// The first page of a PDF file kept as an image among the test output.
void keepPage(const QString& file, const QString& kind)
{
    const QString folder = QStringLiteral(QEL_SCREENSHOT_DIR "/printouts");
    ASSERT_TRUE(QDir().mkpath(folder));
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", file, folder + '/' + kind});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QFileInfo::exists(folder + '/' + kind + ".png")) << kind.toStdString();
}

// A PDF printer that also notes every straight line it draws (twips of the printable area), by the
// file it goes into.
class NotingPrinter : public PrinterSurface
{
public:
    struct Noted {
        QLineF line;
        double pen = 0;
        int file = 0; // index into writtenFiles()
        int page = 1;
    };
    using PrinterSurface::PrinterSurface;
    void line(double x1, double y1, double x2, double y2) override
    {
        noted << Noted{QLineF(x1, y1, x2, y2), penWidth(), int(writtenFiles().size()), m_page};
        PrinterSurface::line(x1, y1, x2, y2);
    }
    void newPage() override
    {
        ++m_page;
        PrinterSurface::newPage();
    }
    void endDoc() override
    {
        m_page = 1;
        PrinterSurface::endDoc();
    }
    QVector<Noted> noted;

private:
    int m_page = 1;
};

QRectF twipsToPoints(const QRectF& twips)
{
    return QRectF(kMargin + twips.x() / 20, kMargin + twips.y() / 20, twips.width() / 20,
                  twips.height() / 20);
}

class PrintoutLayout : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        gCampusId = DemoData::kMainCampus;
        gFacultyId = DemoData::kCivilFaculty;
        setFacultyBranchCode("EC");
        ASSERT_TRUE(folder.isValid());
        folder.setAutoRemove(qEnvironmentVariableIsEmpty("QEL_KEEP_PDF"));
        setSystemPrinter(&pdf);
        MessageBox::setModalHandler([](QDialog*) { return 0; });
        RowSet busy = sql("select f.Staff_Num from Staff f join Slot_Staff t on t.Staff_ID = f.Staff_ID "
                          "where f.campus = 2 and f.faculty = 5 group by f.Staff_ID, f.Staff_Num "
                          "order by count(*) desc, f.Staff_ID limit 2");
        for (; !busy.eof(); busy.moveNext())
            busiest << busy.text("Staff_Num").trimmed();
        ASSERT_EQ(busiest.size(), 2);
        frmMain2& w = main();
        w.DoLoadSlotTitle();
        w.LoadDayTitle();
    }

    void TearDown() override
    {
        MessageBox::setModalHandler(nullptr);
        setSystemPrinter(nullptr);
        sql("delete from aClashInfo");
        GridFixture::TearDown();
    }

    // The busiest demo staff member's timetable on the grid.
    void showBusiest()
    {
        frmMain2& w = main();
        gRowAutofit = true;
        gRowHeight = aModDisplayTT::rowHeightFor(true);
        w.txtCatItem->setText("L");
        modMain2::doShowTT("L", busiest[0]);
        ASSERT_GT(labelCount(), 10);
    }

    // Two pairs of demo course groups in the clash register.
    void markDemoClashes()
    {
        RowSet pairs =
            sql(QString("select c.Sbj_Code, g.Grp from aCourseGroup a join `%1`.subject c on c.Sbj_ID "
                        "= a.cgCrsId join Grp g on g.Grp_ID = a.cgGrpId where g.campus = 2 and g.faculty "
                        "= 5 order by a.cgId limit 4")
                    .arg(settings().referenceDb));
        QStringList cg;
        for (; !pairs.eof(); pairs.moveNext())
            cg << pairs.text("Sbj_Code").trimmed() << pairs.text("Grp").trimmed();
        ASSERT_EQ(cg.size(), 8);
        gCentralTriggerOn = false;
        clsClashInfo().doMarkClash(cg[0], cg[1], cg[2], cg[3]);
        clsClashInfo().doMarkClash(cg[4], cg[5], cg[6], cg[7]);
    }

    // The validation list of the first six courses in one of its layouts (the option's index).
    static void printValidationList(int layout)
    {
        frmPrintvalidation w;
        for (int i = 0; i < qMin(6, w.lstCourse->count()); ++i)
            w.lstCourse->item(i)->setCheckState(Qt::Checked);
        if (layout != 1)
            w.optPrint[layout]->click();
        w.cmdPrint->click();
    }

    // File > Print > Multiple Timetables as a user prints them: the category's option and the items
    // clicked in the list (Ctrl held for the second and further), then Print.
    void printFromDialog(int category, const QStringList& items)
    {
        frmSelectPrintItem w;
        w.show();
        QRadioButton* option = w.optPrintItem[category];
        QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(8, option->height() / 2));
        ASSERT_EQ(w.txtItemType->text(), QString("CSGR").at(category));
        for (int k = 0; k < items.size(); ++k) {
            const QList<QListWidgetItem*> found = w.lstItems->findItems(items[k], Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << items[k].toStdString();
            w.lstItems->scrollToItem(found[0]);
            QTest::mouseClick(w.lstItems->viewport(), Qt::LeftButton,
                              k == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              w.lstItems->visualItemRect(found[0]).center());
        }
        ASSERT_EQ(w.lstItems->selectedItems().size(), items.size());
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    }

    // The first value of each row of a statement on the demo faculty's data.
    QStringList values(const QString& statement)
    {
        QStringList found;
        for (RowSet r = sql(statement); !r.eof(); r.moveNext())
            found << r.field(0).toString().trimmed();
        return found;
    }

    // The checks every printout passes; returns the words of the file.
    QVector<Word> checkFile(const QString& file, const QString& kind, const QString& fontFamily)
    {
        QVector<PdfPage> pages;
        const QVector<Word> words = pdfWords(file, &pages);
        EXPECT_FALSE(words.isEmpty()) << kind.toStdString();
        EXPECT_EQ(overlaps(words).join(" | ").toStdString(), "") << kind.toStdString();
        EXPECT_EQ(outsidePrintableArea(words, pages).join(" | ").toStdString(), "") << kind.toStdString();
        const QStringList fonts = pdfFonts(file);
        EXPECT_FALSE(fonts.filter(fontFamily).isEmpty())
            << kind.toStdString() << " " << fonts.join(' ').toStdString();
        return words;
    }

    QStringList newFiles()
    {
        const QStringList files = pdf.writtenFiles().mid(m_seen);
        m_seen = int(pdf.writtenFiles().size());
        return files;
    }

    // Checks the words of a preview page printed from the window: headings inside their frames,
    // each slot label's whole text inside the label.
    void checkPreviewPage(frmPrintDisp& w, const QString& file, const QString& kind)
    {
        const QVector<Word> words = checkFile(file, kind, "LiberationSerif");
        const double scale = qMin(1.0, qMin(pdf.width() / pixelTwips(w.page->width()),
                                            pdf.height() / pixelTwips(w.page->height())));
        auto onPaper = [&](const QWidget* control) {
            const QRect r(control->mapTo(w.page, QPoint(0, 0)), control->size());
            return twipsToPoints(QRectF(pixelTwips(r.x()) * scale, pixelTwips(r.y()) * scale,
                                        pixelTwips(r.width()) * scale, pixelTwips(r.height()) * scale));
        };
        auto inside = [&](const QLabel* label) {
            const QRectF frame =
                onPaper(label).adjusted(0.75 * scale, 0.75 * scale, -0.75 * scale, -0.75 * scale);
            QStringList texts;
            for (const Word& word : words)
                if (frame.contains(word.box.center())) {
                    EXPECT_TRUE(frame.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(word.box))
                        << kind.toStdString() << ": " << word.text.toStdString() << " runs over "
                        << label->objectName().toStdString();
                    texts << word.text;
                }
            return texts.join(QString());
        };
        for (QLabel* heading : w.lblTimeLabel)
            EXPECT_EQ(inside(heading).toStdString(), heading->text().toStdString())
                << heading->objectName().toStdString();
        for (QLabel* day : w.lblDayPreview)
            EXPECT_EQ(inside(day).toStdString(), day->text().toStdString())
                << day->objectName().toStdString();
        for (int i = 1; i <= w.iSlotLabelCnt; ++i) {
            QLabel* slotLabel = w.lblSlotLabelPreview[i];
            if (!slotLabel->isVisible())
                continue;
            // Opaque and above every grid line, so that no line shows through its text.
            EXPECT_TRUE(slotLabel->autoFillBackground());
            for (QFrame* line : w.lnSlotVert)
                EXPECT_GT(w.page->children().indexOf(slotLabel), w.page->children().indexOf(line));
            QString whole = slotLabel->text();
            whole.remove(' ');
            EXPECT_EQ(inside(slotLabel).toStdString(), whole.toStdString())
                << kind.toStdString() << " label " << i;
        }
    }

    QTemporaryDir folder;
    NotingPrinter pdf{PrintTarget::choose("pdf", folder.path())};
    QStringList busiest;
    int m_seen = 0;
};

TEST_F(PrintoutLayout, SingleTimetableAndPreviewPrint)
{
    showBusiest();
    // The file is named after the timetable on show, "/" being no part of a file name.
    const QString staffName = main().lblTimeTableFor->text().replace('/', '-');
    // File > Print > Single Timetable: the modal preview, printed from its menu.
    MessageBox::setModalHandler([&](QDialog* d) {
        if (auto* preview = qobject_cast<frmPrintDisp*>(d)) {
            preview->show();
            preview->mnPrintForm->trigger();
            const QStringList files = newFiles();
            EXPECT_EQ(files.size(), 1);
            if (files.size() == 1) {
                EXPECT_TRUE(QFileInfo(files[0]).fileName().startsWith("Staff timetable " + staffName))
                    << files[0].toStdString();
                checkPreviewPage(*preview, files[0], "single_timetable");
                keepPage(files[0], "single_timetable");
            }
        }
        return 0;
    });
    main().mnPrintSingle->trigger();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();

    // Toolbar button 10: the modeless preview, printed the same way.
    main().tbMainButton[10]->trigger();
    frmPrintDisp* preview = main().findChild<frmPrintDisp*>();
    ASSERT_NE(preview, nullptr);
    preview->mnPrintForm->trigger();
    const QStringList files = newFiles();
    ASSERT_EQ(files.size(), 1);
    checkPreviewPage(*preview, files[0], "preview_print");
    keepPage(files[0], "preview_print");
    preview->close();
}

TEST_F(PrintoutLayout, MultipleTimetables)
{
    // The two busiest staff members.
    printFromDialog(1, {busiest[0], busiest[1]});
    const QStringList files = newFiles();
    ASSERT_EQ(files.size(), 2);
    for (int f = 0; f < 2; ++f) {
        EXPECT_TRUE(QFileInfo(files[f]).fileName().startsWith("Staff timetable ")) << files[f].toStdString();
        const QVector<Word> words = checkFile(files[f], "multiple_timetables", "LiberationSans");
        QVector<NotingPrinter::Noted> lines;
        for (const auto& n : pdf.noted)
            if (n.file == f)
                lines << n;
        ASSERT_FALSE(lines.isEmpty());
        const double halfPen = lines.first().pen / 2 / 20;
        // Each hour heading inside its column, between the lines of the heading band.
        for (int k = 0; k < frmMain2::kPeriods; ++k) {
            const QString title = main().lblSlotTitle[k]->text();
            const QRectF column =
                twipsToPoints(QRectF(modPrint2::kDayColumnWidth + modPrint2::kHourColumnWidth * k,
                                     modPrint2::kBandTop, modPrint2::kHourColumnWidth,
                                     modPrint2::kBodyTop - modPrint2::kBandTop))
                    .adjusted(halfPen, 0, -halfPen, 0);
            int seen = 0;
            for (const Word& word : words)
                if (word.page == 1 && word.text == title && column.contains(word.box.center())) {
                    ++seen;
                    EXPECT_GE(word.box.left(), column.left()) << title.toStdString();
                    EXPECT_LE(word.box.right(), column.right()) << title.toStdString();
                }
            EXPECT_EQ(seen, 1) << title.toStdString();
        }
        // Each day name inside the day column, between the lines of its row.
        int days = 0;
        for (const Word& word : words) {
            if (!QStringList({"ISNIN", "SELASA", "RABU", "KHAMIS", "JUMAAT", "SABTU", "AHAD"})
                     .contains(word.text))
                continue;
            ++days;
            const QRectF column = twipsToPoints(QRectF(0, 0, modPrint2::kDayColumnWidth, 0));
            EXPECT_GE(word.box.left(), column.left() + halfPen) << word.text.toStdString();
            EXPECT_LE(word.box.right(), column.right() - halfPen) << word.text.toStdString();
            double above = -1, below = 1e9;
            for (const auto& n : lines) {
                if (n.page != word.page || n.line.y1() != n.line.y2() || n.line.x1() != 0 ||
                    n.line.x2() != modPrint2::kGridRight)
                    continue;
                const double y = kMargin + n.line.y1() / 20;
                if (y <= word.box.center().y())
                    above = qMax(above, y);
                else
                    below = qMin(below, y);
            }
            EXPECT_GE(word.box.top(), above + halfPen - kSlack) << word.text.toStdString();
            EXPECT_LE(word.box.bottom(), below - halfPen + kSlack) << word.text.toStdString();
        }
        EXPECT_EQ(days, 7);
    }
    keepPage(files[0], "multiple_timetables");
}

TEST_F(PrintoutLayout, TablePrintouts)
{
    struct Kind {
        QString name;
        QString filePrefix;
        std::function<void()> print;
    };
    markDemoClashes();

    const Kind kinds[] = {
        {"validation_list", "Validation list ", [] { printValidationList(1); }},
        {"ata_list", "ATA list ",
         [] {
             frmATAAnalysis w;
             w.cmdDisplay->click();
             w.cmdPrint->click();
         }},
        {"staff_comparison", "Staff list ",
         [] {
             frmSearchStaff w;
             w.optPrintStaff[3]->setChecked(true);
             w.cmdPrintAllStaff->click();
         }},
        {"clash_list", "Clash Slot Info ",
         [] {
             frmClashInfo w;
             w.cmdPrint->click();
         }},
    };
    for (const Kind& kind : kinds) {
        kind.print();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty())
            << kind.name.toStdString() << ": " << MessageBox::shownTexts().join('|').toStdString();
        const QStringList files = newFiles();
        ASSERT_FALSE(files.isEmpty()) << kind.name.toStdString();
        // A list of many pages: the first ones and the last.
        for (int f = 0; f < files.size(); ++f) {
            if (f >= 3 && f != files.size() - 1)
                continue;
            EXPECT_TRUE(QFileInfo(files[f]).fileName().startsWith(kind.filePrefix)) << files[f].toStdString();
            checkFile(files[f], kind.name, "LiberationSans");
        }
        keepPage(files[0], kind.name);
    }

    // The class list's Print has no behaviour: nothing goes to the printer.
    frmSenaraiKelas classList;
    classList.cmdPrint->click();
    EXPECT_TRUE(newFiles().isEmpty());
}

// The multiple-timetables printout measures its line breaks in the font the slot texts print in: on
// a new printer, which holds its own default font, on one that has printed before, and on one left
// with a large bold font, ARUMUGAM's page prints the same, its member lists broken after a comma
// or blank and never inside a name.
TEST_F(PrintoutLayout, MultipleTimetablesWrapTheSameOnEveryPrinter)
{
    Clock::setFixed(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0)));
    const auto unfix = qScopeGuard([] { Clock::setFixed({}); });
    auto printed = [&](PrinterMetricsRecorder& rec) {
        setSystemPrinter(&rec);
        rec.clear();
        printFromDialog(1, {"ARUMUGAM"});
        QStringList texts;
        for (const RecordingSurface::Op& op : rec.texts())
            texts << QString("%1 %2 %3 %4").arg(op.x).arg(op.y).arg(op.fontSize).arg(op.text);
        return texts;
    };
    PrinterMetricsRecorder printer, another, large;
    const QStringList first = printed(printer);
    EXPECT_EQ(printed(printer).join('\n').toStdString(), first.join('\n').toStdString());
    EXPECT_EQ(printed(another).join('\n').toStdString(), first.join('\n').toStdString());
    large.setFontSize(20);
    large.setBold(true);
    EXPECT_EQ(printed(large).join('\n').toStdString(), first.join('\n').toStdString());

    // Every line of a slot box on a new printer's first print holds whole names: groups, rooms,
    // courses and the label line.
    const QString faculty = "campus = 2 and faculty = 5";
    const QStringList names =
        values("select Grp from Grp where " + faculty) + values("select Room from Room where " + faculty) +
        values("select Staff_Num from Staff where " + faculty) +
        values("select itType from aInstructionType") +
        values(QString("select Sbj_Code from `%1`.subject").arg(settings().referenceDb));
    const QSet<QString> known(names.begin(), names.end());
    static const QRegularExpression separators("[ ,]+");
    static const QRegularExpression partTime(R"(^\(PT\d*\)$)");
    int boxLines = 0;
    QStringList broken;
    for (const RecordingSurface::Op& op : another.texts()) {
        if (op.bold || op.fontSize != modPrint2::kSlotFontSize || op.x <= modPrint2::kDayColumnWidth)
            continue;
        ++boxLines;
        for (const QString& word : op.text.split(separators, Qt::SkipEmptyParts))
            if (!known.contains(word) && !partTime.match(word).hasMatch())
                broken << op.text;
    }
    EXPECT_GT(boxLines, 20);
    EXPECT_EQ(broken.join(" | ").toStdString(), "");
    // The page the fault was seen on: two groups of one slot, broken after the comma.
    QStringList texts;
    for (const RecordingSurface::Op& op : another.texts())
        texts << op.text;
    EXPECT_TRUE(texts.contains("EC2211A,")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("EC1102A"));
}

// Every printout, measured as the PDF printer measures it: each text inside its column or slot box
// with its margin and between its row's lines, each slot box clear of its row's lines. The timetable
// texts keep half a line and half a point from the lines; a box keeps 1.5 points of paper clear
// above and below it; a list keeps its own margin between text and border.
TEST_F(PrintoutLayout, EveryPrintoutKeepsItsTextsAndBoxesInsideTheirLines)
{
    markDemoClashes();
    // ARUMUGAM's items: his first group, room and course.
    const QString slotsOf = "from Slot_Staff t join Staff f on f.Staff_ID = t.Staff_ID and f.Staff_Num = "
                            "'ARUMUGAM' and f.campus = 2 and f.faculty = 5 ";
    const QString group = values("select g.Grp " + slotsOf +
                                 "join Slot_Grp s on s.SbjSlot_ID = t.SbjSlot_ID join Grp g on g.Grp_ID = "
                                 "s.Grp_ID order by g.Grp limit 1")
                              .value(0);
    const QString room = values("select r.Room " + slotsOf +
                                "join Slot_Room s on s.SbjSlot_ID = t.SbjSlot_ID join Room r on r.Room_ID = "
                                "s.Room_ID order by r.Room limit 1")
                             .value(0);
    const QString course =
        values(QString("select c.Sbj_Code " + slotsOf +
                       "join Slot_Sbj s on s.SbjSlot_ID = t.SbjSlot_ID join `%1`.subject c "
                       "on c.Sbj_ID = s.Sbj_ID order by c.Sbj_Code limit 1")
                   .arg(settings().referenceDb))
            .value(0);
    ASSERT_FALSE(group.isEmpty() || room.isEmpty() || course.isEmpty());

    const double pen = 5 * RecordingSurface::kDeviceUnit;
    const PrintGeometry::Rules timetable{pen / 2 + 10, 30};
    const struct {
        const char* name;
        PrintGeometry::Rules rules;
        std::function<void()> print;
    } printouts[] = {
        {"staff timetables", timetable,
         [&] {
             printFromDialog(1, {busiest[0], busiest[1]});
         }},
        {"course timetable", timetable, [&] { printFromDialog(0, {course}); }},
        {"group timetable", timetable, [&] { printFromDialog(2, {group}); }},
        {"room timetable", timetable, [&] { printFromDialog(3, {room}); }},
        {"validation list of groups", {10, 0}, [] { printValidationList(1); }},
        {"validation list of lecturers", {10, 0}, [] { printValidationList(2); }},
        {"ATA list",
         {40, 0},
         [] {
             frmATAAnalysis w;
             w.show();
             QTest::mouseClick(w.cmdDisplay, Qt::LeftButton);
             QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
         }},
        {"staff comparison",
         {40, 0},
         [] {
             frmSearchStaff w;
             w.optPrintStaff[3]->setChecked(true);
             w.cmdPrintAllStaff->click();
         }},
        {"clash list",
         {20, 0},
         [] {
             frmClashInfo w;
             w.cmdPrint->click();
         }},
        // The class list is shown on screen only: its Print prints nothing.
        {"class list",
         {0, 0},
         [] {
             frmSenaraiKelas w;
             w.cmdPrint->click();
         }},
    };
    for (const auto& printout : printouts) {
        PrinterMetricsRecorder rec;
        setSystemPrinter(&rec);
        printout.print();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty())
            << printout.name << ": " << MessageBox::shownTexts().join('|').toStdString();
        const PrintGeometry geometry = PrintGeometry::check(rec, printout.rules);
        EXPECT_EQ(geometry.faults.join('\n').toStdString(), "") << printout.name;
        if (QString(printout.name) == "class list") {
            EXPECT_TRUE(rec.ops().isEmpty());
            continue;
        }
        EXPECT_GT(geometry.textsInColumns, 10) << printout.name;
        if (printout.rules.rowGap > 0) {
            EXPECT_GT(geometry.boxes, 3) << printout.name;
            EXPECT_GE(geometry.textsInBoxes, 4 * geometry.boxes) << printout.name;
        }
    }
}

// Lines are as wide as the printer's own units make them: a drawing width of 5 is five dots.
TEST_F(PrintoutLayout, LineWidthsInThePrintersOwnUnits)
{
    RecordingSurface rec;
    setSystemPrinter(&rec);
    modPrint2::printTimetable("S", busiest[0]);
    int drawn = 0;
    for (const RecordingSurface::Op& op : rec.ops())
        if (op.kind == RecordingSurface::Op::Line || op.kind == RecordingSurface::Op::Arc) {
            ++drawn;
            EXPECT_DOUBLE_EQ(op.penWidth, 5 * 1440.0 / 600);
        }
    EXPECT_GT(drawn, 30);
    // The PDF printer stands for a 600-dpi printer: the same width on paper (0.6 point).
    pdf.setDrawWidth(5);
    EXPECT_DOUBLE_EQ(pdf.penWidth(), 5 * 1440.0 / 600);
    // Its page is the printable area: A4 (in whole points) less a quarter inch on every side.
    pdf.setOrientation(2);
    EXPECT_NEAR(pdf.width(), 16838 - 720, 10);
    EXPECT_NEAR(pdf.height(), 11906 - 720, 10);
}
} // namespace
