#include "dataaccess/modErrorTrap.h"

#include <QClipboard>
#include <QGuiApplication>
#include <exception>

#include "common/MessageBox.h"
#include "common/SecretMask.h"
#include "dataaccess/ErrorWording.h"
#include "platform/QelError.h"
#include "platform/StoredChanges.h"

qint32 gErrNumber = 0;
QString gErrDescription;
QString gErrProcedure;

namespace
{
// Event handlers under way that report through the trap at their end.
int gTrapEvents = 0;

void keep(const QString& procedure, long number, const QString& description)
{
    if (gErrNumber != 0)
        return;
    // A pending error is told by a number other than 0, even for an error that carries none.
    gErrNumber = number != 0 ? qint32(number) : -1;
    gErrDescription = withoutSecrets(ErrorWording::forUser(number, description));
    gErrProcedure = procedure;
    // One failure, one box: inside an event that reports through the trap, its report at the end
    // tells the error; only an error kept elsewhere is shown at once.
    if (gTrapEvents == 0)
        MessageBox::message(nullptr, gErrDescription);
}
} // namespace

namespace modErrorTrap
{

void doTrapError(const QString& procedure, const QelError& error)
{
    keep(procedure, error.number(), error.description());
}

void doTrapError(const QString& procedure)
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return;
    try {
        std::rethrow_exception(current);
    } catch (const QelError& e) {
        keep(procedure, e.number(), e.description());
    } catch (const std::exception& e) {
        keep(procedure, -1, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        keep(procedure, -1, QStringLiteral("Unknown error"));
    }
}

void doReportError()
{
    if (gErrNumber == 0)
        return;
    MessageBox::message(nullptr, "QEL encounters the following error in function: " + gErrProcedure + '\r' +
                                     "Error Description: " + gErrDescription);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(gErrProcedure + " = " + gErrDescription);
    gErrNumber = 0;
    gErrDescription.clear();
    gErrProcedure.clear();
}

QString currentErrorDescription()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return {};
    try {
        std::rethrow_exception(current);
    } catch (const QelError& e) {
        return withoutSecrets(ErrorWording::forUser(e.number(), e.description()));
    } catch (const std::exception& e) {
        return withoutSecrets(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void run(const char* procedure, const std::function<void()>& body, Report report)
{
    // One user action: what its failure says was changed counts everything it stored.
    const StoredChanges::Action action;
    const bool trap = report == Report::Trap;
    gTrapEvents += trap ? 1 : 0;
    try {
        body();
    } catch (...) {
        if (trap)
            doTrapError(QString::fromLatin1(procedure));
        else
            MessageBox::message(nullptr, currentErrorDescription());
    }
    gTrapEvents -= trap ? 1 : 0;
    if (trap)
        doReportError();
}

} // namespace modErrorTrap
