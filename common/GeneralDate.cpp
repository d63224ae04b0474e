/*
 * Formats a date-time with the system locale: the short date, plus the long time form without its
 * time zone when the time is not midnight.
 */
#include "common/GeneralDate.h"

#include <QLocale>

QString generalDate(const QDateTime& moment)
{
    if (moment.isNull())
        return {};
    const QLocale locale = QLocale::system();
    QString text = locale.toString(moment.date(), QLocale::ShortFormat);
    if (moment.time() != QTime(0, 0)) {
        // The long time form without its time zone.
        QString format = locale.timeFormat(QLocale::LongFormat);
        // Removing " t" first keeps its space from being left behind, so "HH:mm:ss t" becomes
        // "HH:mm:ss". Then any lone t goes, and trimmed() drops spaces at the ends.
        format.remove(QLatin1String(" t")).remove(QLatin1Char('t'));
        text += ' ' + locale.toString(moment.time(), format.trimmed());
    }
    return text;
}
