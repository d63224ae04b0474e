#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

// The test of a password of the server's sa login. No window opens it.
class frm_saPwd : public QDialog
{
    Q_OBJECT

public:
    explicit frm_saPwd(QWidget* parent = nullptr);

    QGroupBox* fraPwd;
    QLineEdit* txtsaPwd;
    QPushButton* cmdOK;
    QPushButton* cmdClose;

public Q_SLOTS:
    void cmdOK_Click();
};
