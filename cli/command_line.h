#pragma once
// The program without a window: `grafiki --export FILE ...` draws the picture the window would
// show at start-up, with the formulas and options given, and writes it to FILE; `--sound FILE.wav`
// writes the sound of one of its graphs, as "Чуй графиката" plays it; `--help` and `--version`
// print what GNU programs print. Errors go to standard error in the window's words,
// with exit status 1.

#include "document/display_options.h"

#include <optional>
#include <string>

// Whether the arguments hold an option of the command line other than the display options;
// without one the window starts as always.
bool IsCommandLineRun(int argc, char** argv);

// What the window starts with: the display options named (over those kept) and the lesson file.
struct WindowArguments {
    DisplayRequest display;
    std::optional<std::string> lesson;
};
// The window's arguments; none, with the message printed, when a display option can't be taken.
std::optional<WindowArguments> ReadWindowArguments(int argc, char** argv);
// Does what the arguments ask; returns the exit status.
int RunCommandLine(int argc, char** argv);
