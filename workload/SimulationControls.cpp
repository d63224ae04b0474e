/*
 * Supplies the fixed entry lists of the simulation windows, and helpers that set up their
 * drop-down lists and header cells. An entry's index in researchLevels or serviceKinds is the
 * position that clsSimulation's rule tables price, so the order of these lists and the order of
 * those tables must change together.
 */
#include "workload/SimulationControls.h"

#include <QComboBox>
#include <QLineEdit>

#include "common/Twips.h"

namespace SimulationControls
{

QStringList researchLevels()
{
    return {"Projek IRPA top-down", "Projek dengan geran melebihi 1 juta.",
            "Projek Jangkapanjang (IRPA, sumber luar negara,industri, dll)",
            "Projek Jangkapendek melebihi 50000 (geran dalaman/kem. Pend. Tinggi dll)",
            "Projek Jangkapendek tidak melebihi 50000 (geran dalaman/kem. Pend. Tinggi dll)"};
}

QStringList serviceKinds()
{
    return {"Penolong Naib Canselor",
            "Dekan / Pengarah",
            "Timbalan Dekan / Pengarah",
            "Ketua Program",
            "JK Peringkat Universiti",
            "JK Peringkat Fakulti/Pusat/Kampus cawangan",
            "Penglibatan dlm Badan Profesional/Akademik",
            "Wakil Universiti - Sukan & Kegiatan Bukan Akademik lain",
            "Penglibatan dlm NGO/Sukarela"};
}

QStringList studentLevels()
{
    return {"Degree/Diploma", "Master", "Phd"};
}

QStringList supervisorLevels()
{
    return {"Utama", "Bersama"};
}

QStringList memberStatuses()
{
    return {"Ketua", "Ahli"};
}

QStringList numbers(int from, int to)
{
    QStringList texts;
    // When from is greater than to, the list is empty.
    for (int n = from; n <= to; ++n)
        texts << QString::number(n);
    return texts;
}

void fill(QComboBox* combo, const QStringList& entries)
{
    // A list that is not editable offers only its entries, and index −1 leaves the row unchosen,
    // so it reads as none chosen.
    combo->setEditable(false);
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
}

void choose(QComboBox* combo, const QString& text)
{
    // findText gives −1 when no entry matches, and that clears any earlier choice.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void headerCells(QWidget* frame, std::initializer_list<Column> columns)
{
    for (const Column& column : columns) {
        auto* cell = new QLineEdit(QString::fromUtf8(column.title), frame);
        // Each cell is parented to the frame, which owns it, so no one deletes it here.
        cell->setGeometry(twipsRect(column.left, 360, column.width, 315));
        cell->setAlignment(Qt::AlignCenter);
        cell->setReadOnly(true);
    }
}

} // namespace SimulationControls
