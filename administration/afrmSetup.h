#pragma once

#include <QDialog>
#include <QVector>
#include <QtGlobal>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The faculty's settings for an administrator: the week's first day, the start minute and length
// of the 14 hourly periods, the second and third print titles and the two options that govern
// changes to slots of other users. Every row read or written is the login's campus and faculty's.
class afrmSetup : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPeriods = 14;

    explicit afrmSetup(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QPushButton* cmdApply;
    QPushButton* cmdClose;
    // Tab "Day & Slot".
    QGroupBox* fraStartDay;
    QRadioButton* optDay[2] = {};
    QGroupBox* fraSlotTitle;
    QLabel* lblNum[kPeriods] = {};
    QLineEdit* txtSlotTitle[kPeriods] = {};
    QLineEdit* txtSlotStart[kPeriods] = {};
    QLineEdit* txtSlotLength[kPeriods] = {};
    // Tab "Printing".
    QGroupBox* fraPrint;
    QLineEdit* Text1;
    QLineEdit* txtSecond;
    QLineEdit* txtThird;
    QCheckBox* Check1;
    // Tab "Modification".
    QGroupBox* fraModify;
    QCheckBox* chkWithinGrp;
    QRadioButton* optModify[3] = {};

    // The aTime row period k (0-based) was loaded from; none when the faculty has no such row.
    std::optional<qint32> slotTmId(int k) const { return m_tmId[k]; }

    void loadSlotTimes();
    void loadModifyOptions();
    void loadStartDay();
    void loadPrintTitles();

    // 0 when every period row is good; else the code of the first faulty row: 1 Start or Length is
    // no number, 2 Start outside 0..59, 3 Length outside 1..60.
    qint16 getInputError() const;
    void showInputError(qint16 code);

    void doSaveModifyOptions();
    void doSaveSlotTimes();
    void doSaveStartDay();
    void doSavePrintTitles();

    // Any slot of the login's campus and faculty, of any semester.
    bool isAnySlotExist();
    // The value of a setting of the login's campus and faculty; empty when it has no row.
    QString getAdminValue(const QString& key);

public Q_SLOTS:
    void cmdApply_Click();
    void optDay_Click(int index);

private:
    void buildDaySlotTab(QWidget* page);
    void buildPrintingTab(QWidget* page);
    void buildModificationTab(QWidget* page);
    void Form_Load();
    // Writes a setting, adding its row when the faculty has none.
    void setAdminValue(const QString& key, const QString& value);

    // Inside Apply's step: the stored first day (true: Sunday) when the window would change it
    // while a slot of the faculty exists; none when Apply may go on.
    std::optional<bool> startDayChangeRefused();

    // A period row written by the save under way, with its aTime row and name as stored; the window
    // keeps them once the save is committed.
    struct WrittenPeriod {
        int k;
        qint32 tmId;
        QString name;
    };

    std::optional<qint32> m_tmId[kPeriods];
    QVector<WrittenPeriod> m_writtenPeriods;
    bool m_loading = false;
    bool bAfterMsg = false;
};
