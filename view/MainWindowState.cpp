/*
 * Typed accessors over hidden text controls of the frmMain2 singleton. The state lives only in
 * those widgets: getters parse the current text, and setters write new text. The composite lists
 * are kept as two parallel list widgets.
 */
#include "view/MainWindowState.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "common/Numbers.h"
#include "view/frmMain2.h"

namespace
{
frmMain2& main()
{
    return frmMain2::instance();
}

// The text is trimmed before the exact comparison, so " 1 " reads as "1".
bool reads(const QLineEdit* box, const char* text)
{
    return box->text().trimmed() == QLatin1String(text);
}
} // namespace

namespace MainWindowState
{

qint16 editStatus()
{
    return Numbers::toInt16(main().txtEditStatus->text());
}

void setEditStatus(qint16 status)
{
    main().txtEditStatus->setText(QString::number(status));
}

bool isReadOnly()
{
    const QString text = main().txtEditStatus->text();
    // Any numeric text equal to 1, such as "1.0", counts as read-only.
    return Numbers::isNumeric(text) && Numbers::toDouble(text) == 1;
}

bool isGridLocked()
{
    const frmMain2& w = main();
    // Lock "1" means locked. Lock "0" with status "1" is locked, but with status "0" it is free.
    // Any other lock text leaves the grid unlocked.
    return reads(w.txtLockTT, "1") || (reads(w.txtLockTT, "0") && !reads(w.txtEditStatus, "0"));
}

QString userName()
{
    return main().txtUserName->text();
}

void setUserName(const QString& userName)
{
    main().txtUserName->setText(userName);
}

void clearSession()
{
    frmMain2& w = main();
    w.txtUserName->clear();
    w.txtUserFaculty->clear();
    w.txtViewFaculty->clear();
}

void clearView()
{
    setViewCategory(QStringLiteral("0"));
    setCurrentSlotId(0);
    setStaffNum(QStringLiteral("0"));
}

QString viewCategory()
{
    return main().txtCatItem->text();
}

void setViewCategory(const QString& category)
{
    main().txtCatItem->setText(category);
}

QString viewItem()
{
    return main().lblTimeTableFor->text();
}

qint32 currentSlotId()
{
    return Numbers::toInt32(main().txtSbjSlotId->text());
}

void setCurrentSlotId(qint32 slotId)
{
    main().txtSbjSlotId->setText(QString::number(slotId));
}

QString staffNum()
{
    return main().txtStaffNum->text();
}

void setStaffNum(const QString& staffNum)
{
    main().txtStaffNum->setText(staffNum);
}

QVector<NavigatorLine> compositeLines()
{
    const frmMain2& w = main();
    QVector<NavigatorLine> lines;
    // Lines are counted by lstCompositeItem; a missing category row yields an empty category.
    for (int i = 0; i < w.lstCompositeItem->count(); ++i) {
        const QListWidgetItem* category = w.lstCompositeCat->item(i);
        lines << NavigatorLine{w.lstCompositeItem->item(i)->text(), category ? category->text() : QString()};
    }
    return lines;
}

void setCompositeLines(const QVector<NavigatorLine>& lines)
{
    frmMain2& w = main();
    // Both lists are cleared and refilled together so that row i of each belongs to the same line.
    w.lstCompositeItem->clear();
    w.lstCompositeCat->clear();
    for (const NavigatorLine& line : lines) {
        w.lstCompositeItem->addItem(line.name);
        w.lstCompositeCat->addItem(line.category);
    }
}

} // namespace MainWindowState
