/*
 * Builds and reads the text entries of the address registry, the day registry and the label-number
 * pool, so that every writer and reader shares one format. Both parsers check every field with
 * decimal before writing any output, so a rejected entry leaves the caller's variables as they
 * were. slotLabelsInUse turns the pool's free-number form back into the numbers that are taken.
 */
#include "view/SlotLabelRegistry.h"

namespace
{

// A whole number of plain decimal digits that fits 32 bits.
bool decimal(QStringView text, qint32* value)
{
    if (text.isEmpty())
        return false;
    // The digit check comes first so that only plain digits pass; toInt then rejects a digit run
    // above the 32-bit range.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    const qint32 v = text.toInt(&ok);
    if (!ok)
        return false;
    *value = v;
    return true;
}

} // namespace

QString slotLabelAddress(qint32 label, qint32 startCell, qint32 slotId)
{
    return QString::number(label) + u'=' + QString::number(startCell) + u';' + QString::number(slotId);
}

bool parseSlotLabelAddress(const QString& entry, qint32* label, qint32* startCell, qint32* slotId)
{
    const qsizetype eq = entry.indexOf(u'=');
    const qsizetype semi = entry.indexOf(u';');
    // indexOf finds the first occurrence, so a ";" before the "=" fails this test, as in "12;3=4"
    // (eq 4, semi 2). A missing ";" gives -1 and fails the same test.
    if (eq < 0 || semi < eq)
        return false;
    const QStringView view(entry);
    qint32 l = 0, s = 0, id = 0;
    // For "12=31;47", eq is 2 and semi is 5: first(2) is "12", sliced(3, 2) is "31", sliced(6) is
    // "47". An empty field fails decimal.
    if (!decimal(view.first(eq), &l) || !decimal(view.sliced(eq + 1, semi - eq - 1), &s) ||
        !decimal(view.sliced(semi + 1), &id))
        return false;
    if (label)
        *label = l;
    if (startCell)
        *startCell = s;
    if (slotId)
        *slotId = id;
    return true;
}

QString slotLabelProp(int day, qint32 label, qint32 slotId)
{
    return QString::number(day) + QStringLiteral("%1").arg(label, 2, 10, QLatin1Char('0')) + u';' +
           QString::number(slotId);
}

bool parseSlotLabelProp(const QString& entry, int* day, qint32* label, qint32* slotId)
{
    const qsizetype semi = entry.indexOf(u';');
    // A day digit and at least two label digits before the separator.
    if (semi < 3)
        return false;
    const QChar d = entry.at(0);
    if (d < u'0' || d > u'6')
        return false;
    const QStringView view(entry);
    qint32 l = 0, id = 0;
    if (!decimal(view.sliced(1, semi - 1), &l) || !decimal(view.sliced(semi + 1), &id))
        return false;
    if (day)
        *day = d.digitValue();
    if (label)
        *label = l;
    if (slotId)
        *slotId = id;
    return true;
}

QVector<qint32> slotLabelsInUse(const QStringList& pool)
{
    QVector<qint32> labels;
    qint32 highest = 0;
    if (pool.isEmpty() || !decimal(pool.last(), &highest))
        return labels;
    // Indexed by number from 0 to highest. Entries above highest are skipped, so no index passes
    // the end. For the pool "2","5", highest is 5, only free[2] is set, and the result is 1, 3, 4,
    // 5. A highest of 0 gives an empty result.
    QVector<bool> free(highest + 1, false);
    // i + 1 < size leaves out the last entry, which holds the highest number and is not a free
    // number.
    for (qsizetype i = 0; i + 1 < pool.size(); ++i) {
        qint32 number = 0;
        if (decimal(pool[i], &number) && number <= highest)
            free[number] = true;
    }
    for (qint32 n = 1; n <= highest; ++n)
        if (!free[n])
            labels << n;
    return labels;
}
