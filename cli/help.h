#pragma once
// What the command line prints besides its work: the help and the version, as GNU programs print
// them, and its errors, after the program's name, on standard error.

#include <string>

constexpr const char* Program = "grafiki";

void PrintHelp();
void PrintVersion();
void PrintError(const std::string& message);
// The line after a usage error that points to the help.
void PrintUsageHint();
