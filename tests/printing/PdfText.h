#pragma once

#include <QProcess>
#include <QString>

// The text of a PDF file as pdftotext reads it (layout kept), or empty when it cannot be read.
inline QString pdfText(const QString& file)
{
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
