#pragma once

class PrintSurface;

// The system printer of every printout: a print surface over the installation's printer setting
// (see PrintTarget::choose), created on first use. The PDF files it writes are reported to
// PrintedFiles.
PrintSurface& systemPrinter();
// Puts another surface in its place (tests: a recording surface or PDF files); nullptr returns to
// the installation's printer. The caller keeps ownership.
void setSystemPrinter(PrintSurface* surface);
