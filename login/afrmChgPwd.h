#pragma once

#include <QDialog>
#include <QtGlobal>

class QGroupBox;
class QLineEdit;
class QPushButton;

// A logged-in user changes his own password: the row of his user name in the login's campus and
// faculty.
class afrmChgPwd : public QDialog
{
    Q_OBJECT

public:
    explicit afrmChgPwd(QWidget* parent = nullptr);

    QGroupBox* fraPassword;
    QLineEdit* txtOldPwd;
    QLineEdit* txtNewPwd;
    QLineEdit* txtCfrmNewPwd;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    // 0 none; 1 a box empty; 2 the confirmation differs; 3 the old password is wrong.
    qint16 getInputError();
    void showInputError(qint16 code);
    static bool isPasswordCorrect(const QString& userName, const QString& password);
    static void doSavePassword(const QString& userName, const QString& password);

public Q_SLOTS:
    void cmdSave_Click();

private:
    QString userName() const;
};
