#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// The entries of the two registries that tie the grid's slot labels to slots and cells. Every
// writer and every reader of lstAddressSlot and lstSlotProp goes through these functions, so that
// both stay one format each.

// Address registry lstAddressSlot: the label number, "=", the start cell, ";", the slot id, all in
// plain decimal, for example "12=31;47". Slot id 0 marks an unsaved new slot.
QString slotLabelAddress(qint32 label, qint32 startCell, qint32 slotId);
// Splits an address entry at its first "=" and first ";". False, leaving the outputs untouched,
// when the entry is not of that form. Any output may be null.
bool parseSlotLabelAddress(const QString& entry, qint32* label, qint32* startCell, qint32* slotId);

// Day registry lstSlotProp: the day index as one digit, the label number with at least two digits,
// ";" and the slot id, for example "307;12" for day 3, label 7 and slot 12, and "3123;12" for label
// 123. The first three characters read as the older two-digit form for labels below 100.
QString slotLabelProp(int day, qint32 label, qint32 slotId);
// Reads a day-registry entry. False, leaving the outputs untouched, when the entry is not of that
// form or its day is not 0 to 6. Any output may be null.
bool parseSlotLabelProp(const QString& entry, int* day, qint32* label, qint32* slotId);

// Label-number pool lstSlotNum: its last entry is the highest label number in use ("0" when none),
// the entries before it are free numbers below it. The numbers 1 to the highest that are in use, in
// order; entries that are no plain number are left out.
QVector<qint32> slotLabelsInUse(const QStringList& pool);
