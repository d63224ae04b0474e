// The ATA window's mode routines, which nothing calls: a mode text kept in a mode box that nothing
// sets, and the access key it stands for.
#include <QLineEdit>

#include "common/SendKeys.h"
#include "workload/frmATAAnalysis.h"

void frmATAAnalysis::setModeText3()
{
    if (m_modeText)
        m_modeText->setText(QStringLiteral("3"));
}

void frmATAAnalysis::setModeText1()
{
    if (m_modeText)
        m_modeText->setText(QStringLiteral("1"));
}

void frmATAAnalysis::doModeShortcut()
{
    if (m_busy || !m_modeText)
        return;
    const QString mode = m_modeText->text();
    if (mode == QLatin1String("1"))
        SendKeys::send(this, QStringLiteral("%d"));
    else if (mode == QLatin1String("2"))
        SendKeys::send(this, QStringLiteral("%s"));
    else if (mode == QLatin1String("3"))
        SendKeys::send(this, QStringLiteral("%m"));
}
