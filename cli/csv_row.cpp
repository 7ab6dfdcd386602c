#include "cli/csv_row.h"

#include <cstdio>

namespace {

// A field as spreadsheets read CSV: in quotes, its quotes doubled, when it holds the field
// separator, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

void PrintCsvRow(const std::vector<std::string>& row) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) line += ';';
        line += CsvField(row[i]);
    }
    line += '\n';
    std::fputs(line.c_str(), stdout);
}
