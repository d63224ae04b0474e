#pragma once

#include <benchmark/benchmark.h>

// print/all-staff/<db>: the timetables of all staff of the main demo faculty printed to PDF.
void registerPrintBenchmarks(const char* db, int size);
