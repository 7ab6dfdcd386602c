#pragma once
// One row of the command line's CSV output (--table, --points): fields separated by ";", as
// spreadsheets read them under Bulgarian regional settings.

#include <string>
#include <vector>

// Writes the row to standard output, each field quoted only where it needs to be.
void PrintCsvRow(const std::vector<std::string>& row);
