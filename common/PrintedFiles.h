#pragma once

#include <QStringList>
#include <functional>

// Where PDF printouts went. The system printer reports each PDF file as it finishes it; the files
// of one print job (everything one user action prints before the program waits for the user
// again) reach the listener together, once, however many files the job wrote.
namespace PrintedFiles
{

// A finished PDF file.
void fileWritten(const QString& path);

// Who is told of each print job's files (the main window while it lives); nullptr: nobody.
void setListener(std::function<void(const QStringList& files)> listener);

// What the user is told of one print job's files: the file's folder and name, or for several files
// their number, their folder and the last one's name.
QString describe(const QStringList& files);

} // namespace PrintedFiles
