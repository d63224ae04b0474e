/*
 * Collects the paths written during one stretch of work and hands them to the listener as one
 * batch. The first path schedules a zero-delay timer, and later paths only join the pending list
 * until the timer fires.
 */
#include "common/PrintedFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace
{
std::function<void(const QStringList&)> gListener;
QStringList gPending;
bool gScheduled = false;

// Runs when the program waits for the user again: the print job that wrote the files is over.
void tellListener()
{
    gScheduled = false;
    // Emptied before the call, so paths written inside the listener start a new batch; with no
    // listener the batch is dropped.
    const QStringList files = std::exchange(gPending, {});
    if (gListener && !files.isEmpty())
        gListener(files);
}
} // namespace

namespace PrintedFiles
{

void fileWritten(const QString& path)
{
    gPending << path;
    // Without an application object the path stays pending until a later call can schedule it.
    if (gScheduled || !QCoreApplication::instance())
        return;
    gScheduled = true;
    QTimer::singleShot(0, QCoreApplication::instance(), tellListener);
}

void setListener(std::function<void(const QStringList& files)> listener)
{
    gListener = std::move(listener);
}

QString describe(const QStringList& files)
{
    if (files.isEmpty())
        return {};
    const QFileInfo last(files.last());
    if (files.size() == 1)
        return "PDF file written: " + QDir::toNativeSeparators(last.absoluteFilePath());
    // Three files in /tmp/out give "3 PDF files written in /tmp/out, the last: c.pdf", which names
    // only the last file's folder.
    return QStringLiteral("%1 PDF files written in %2, the last: %3")
        .arg(files.size())
        .arg(QDir::toNativeSeparators(last.absolutePath()), last.fileName());
}

} // namespace PrintedFiles
