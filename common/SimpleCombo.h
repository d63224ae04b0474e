#pragma once

#include <QWidget>

#include "common/ListControl.h"

class QLineEdit;
class QListWidget;

// A simple combo box: an edit line over an always-open list. An entry is chosen by a click in the
// list or by typing its exact text; typing anything else leaves no entry chosen. The list serves
// the shared list fillers like any list box.
class SimpleCombo : public QWidget
{
    Q_OBJECT

public:
    explicit SimpleCombo(QWidget* parent = nullptr);

    QLineEdit* edit;
    QListWidget* list;

    // Index of the chosen entry, -1 when none.
    int currentIndex() const;
    // Chooses an entry (-1: none) and shows its text in the edit line.
    void setCurrentIndex(int index);
    // Text of the chosen entry; empty when none.
    QString currentText() const;
    int count() const;
    QString itemText(int index) const;
    // Appends an entry without item data (kept in order when the list sorts).
    void addItem(const QString& text);
    void clear();
    void setSorted(bool sorted);

    operator ListControl() const { return ListControl(list); }

Q_SIGNALS:
    // A double-click on an entry of the list.
    void doubleClicked();
    // A combo box's Click (ListClick): every click on an entry of the list, also on the chosen one,
    // and a choice by the keys or setCurrentIndex (not by typing); index is the entry clicked.
    void clicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onTextEdited(const QString& text);
};
