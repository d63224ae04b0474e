// The error trap: the first error of an event is kept and reported once at its end; kept outside an
// event that reports through the trap, it is shown at once as well.
#include <QClipboard>
#include <QGuiApplication>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#include "common/InstallationSettings.h"
#include "common/MessageBox.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"
#include "platform/QelError.h"
#include "support/TestServer.h"

namespace
{
// Written to the clipboard before each test, so a test can tell whether the trap copied anything
// at all.
const QString kUntouched = "clipboard before the event";

// The text of the final report box, with the procedure and the description joined by a carriage
// return.
QString reportText(const QString& procedure, const QString& description)
{
    return "QEL encounters the following error in function: " + procedure +
           "\rError Description: " + description;
}

class ErrorTrap : public ::testing::Test
{
protected:
    // The pending error lives in the globals gErrNumber, gErrDescription and gErrProcedure and
    // outlives any one call. Each test therefore starts with them cleared, with no recorded boxes
    // and with a known clipboard.
    void SetUp() override
    {
        gErrNumber = 0;
        gErrDescription.clear();
        gErrProcedure.clear();
        MessageBox::clearShown();
        QGuiApplication::clipboard()->setText(kUntouched);
    }

    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    // An event handler of a window that reports through the trap.
    static void runEvent(const char* handler, const std::function<void()>& work)
    {
        // With Report::Trap, an error thrown by work is kept and reported at the end of the event.
        // The two-argument run in the last test shows the description once and keeps nothing.
        modErrorTrap::run(handler, work, modErrorTrap::Report::Trap);
    }
};
} // namespace

TEST_F(ErrorTrap, TwoErrorsInOneEventShowOnlyTheFirst)
{
    TestServer::instance().resetProcess();
    QString firstDescription;
    long firstNumber = 0;
    try {
        ModData::getRecordset("select * from NoSuchTable");
    } catch (const QelError& e) {
        firstDescription = e.description();
        firstNumber = e.number();
        // Trapping a QelError outside an event shows its description at once and keeps it, with
        // cmdClear_Click as its procedure, as the pending error.
        modErrorTrap::doTrapError("cmdClear_Click", e);
    }
    ASSERT_FALSE(firstDescription.isEmpty());
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{firstDescription});
    EXPECT_EQ(gErrNumber, firstNumber);

    // A function of the same event fails too: dropped without a message.
    try {
        throw QelError(11, "Division by zero");
    } catch (...) {
        // Called inside a catch with no error object, doTrapError takes the exception in flight.
        // Because one error is already pending, this second one neither replaces it nor shows a
        // box.
        modErrorTrap::doTrapError("IsSlotForMultiStaff");
    }
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{firstDescription});
    EXPECT_EQ(gErrProcedure, "cmdClear_Click");
    EXPECT_EQ(clipboardText(), kUntouched);

    // Reporting shows the kept error with its procedure as a plain box titled QEL. It copies
    // "procedure = description" to the clipboard and clears all three globals.
    modErrorTrap::doReportError();
    ASSERT_EQ(MessageBox::shown().size(), 2);
    EXPECT_EQ(MessageBox::shown()[1].text, reportText("cmdClear_Click", firstDescription));
    for (const MessageBox::Shown& box : MessageBox::shown()) {
        EXPECT_EQ(box.kind, MessageBox::Plain);
        EXPECT_EQ(box.title, "QEL");
    }
    EXPECT_EQ(clipboardText(), "cmdClear_Click = " + firstDescription);
    EXPECT_EQ(gErrNumber, 0);
    EXPECT_TRUE(gErrDescription.isEmpty());
    EXPECT_TRUE(gErrProcedure.isEmpty());

    // Reported once: the end of the next path of the event has nothing left to say.
    modErrorTrap::doReportError();
    // With nothing pending, a second report shows no box.
    EXPECT_EQ(MessageBox::shown().size(), 2);
}

TEST_F(ErrorTrap, EventWithoutErrorShowsNothingAndLeavesTheClipboard)
{
    runEvent("cbUser_Click", [] {});
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(clipboardText(), kUntouched);
    EXPECT_EQ(gErrNumber, 0);
}

TEST_F(ErrorTrap, AfterAReportTheNextEventsErrorIsTrappedAgain)
{
    // Inside an event run through the trap, an error is kept without an immediate box. Each event
    // therefore shows only its own final report, and the clipboard ends with the second event's
    // text.
    runEvent("cmdClear_Click", [] { throw QelError(3021, "No current record."); });
    runEvent("cbUser_Click", [] { throw QelError(94, "Invalid use of Null"); });
    // One failure, one box each.
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({reportText("cmdClear_Click", "No current record."),
                                                     reportText("cbUser_Click", "Invalid use of Null")}));
    EXPECT_EQ(clipboardText(), "cbUser_Click = Invalid use of Null");
}

TEST_F(ErrorTrap, PendingErrorOutlivesAnEventWithoutReport)
{
    try {
        throw QelError(5, "Invalid procedure call or argument");
    } catch (...) {
        // Kept outside any event, the error is shown at once and stays pending after the catch
        // ends.
        modErrorTrap::doTrapError("mnPreview_Click");
    }
    // The next event that uses the trap reports the kept error, not its own.
    runEvent("cmdPrint_Click", [] { throw QelError(6, "Overflow"); });
    // The first box is the immediate one. The second is the report at the end of cmdPrint_Click,
    // which still names mnPreview_Click because Overflow found an error already pending and was
    // dropped.
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList({"Invalid procedure call or argument",
                           reportText("mnPreview_Click", "Invalid procedure call or argument")}));
    EXPECT_EQ(clipboardText(), "mnPreview_Click = Invalid procedure call or argument");
}

TEST_F(ErrorTrap, AnyExceptionIsKeptAndAnErrorWithoutNumberStillPends)
{
    // A standard exception is kept as well, with its what() text as the description.
    runEvent("cmdA_Click", [] { throw std::runtime_error("out of range"); });
    EXPECT_EQ(clipboardText(), "cmdA_Click = out of range");

    try {
        throw QelError(0, "no number");
    } catch (...) {
        modErrorTrap::doTrapError("cmdB_Click");
    }
    // A number of 0 would read as nothing pending, so keeping an error whose own number is 0 must
    // still leave gErrNumber non-zero.
    EXPECT_NE(gErrNumber, 0);
    modErrorTrap::doReportError();
    EXPECT_EQ(clipboardText(), "cmdB_Click = no number");

    // Outside an error handler there is no current error to keep.
    MessageBox::clearShown();
    // No exception is in flight here, so there is nothing to keep and no box appears.
    modErrorTrap::doTrapError("cmdC_Click");
    EXPECT_EQ(gErrNumber, 0);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_F(ErrorTrap, SecretsNeverReachTheMessagesOrTheClipboard)
{
    TestServer::instance().resetProcess();
    const QString password = installation().appPassword;
    ASSERT_FALSE(password.isEmpty());
    // The password appears twice in the description. Both occurrences must vanish from the box and
    // the clipboard, and the value after PWD= must read as eight asterisks. The rest of the
    // connection text is kept as it was.
    runEvent("cmdConnect_Click", [&] {
        throw QelError(-2147467259, "Cannot open DRIVER=SQL Server;SERVER=x;uid=app;DATABASE=d;PWD=" +
                                        password + "; (login " + password + " refused)");
    });
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    for (const QString& text : MessageBox::shownTexts() + QStringList{clipboardText()}) {
        EXPECT_FALSE(text.contains(password)) << text.toStdString();
        EXPECT_TRUE(text.contains("PWD=********;")) << text.toStdString();
    }
    EXPECT_TRUE(clipboardText().startsWith("cmdConnect_Click = Cannot open DRIVER=SQL Server;SERVER=x;"));
}

TEST_F(ErrorTrap, PlainHandlersShowTheDescriptionOnceMaskedAndKeepNothing)
{
    TestServer::instance().resetProcess();
    const QString password = installation().appPassword;
    // Without a report mode, run shows the masked description in a single box and leaves the
    // globals and the clipboard untouched.
    modErrorTrap::run("chkIncludePT_Click",
                      [&] { throw QelError(2006, "Server has gone away (PWD=" + password + ";)"); });
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Server has gone away (PWD=********;)"});
    EXPECT_EQ(gErrNumber, 0);
    EXPECT_EQ(clipboardText(), kUntouched);

    MessageBox::clearShown();
    modErrorTrap::run("cmdOk_Click", [] { throw std::runtime_error("bad input"); });
    // A later event that succeeds shows nothing, since the failing plain event kept no error.
    modErrorTrap::run("cmdOk_Click", [] {});
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"bad input"});
}
