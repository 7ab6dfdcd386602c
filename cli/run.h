#pragma once
// The program without a window: `grafiki --export FILE ...` draws the picture the window would
// show at start-up, with the formulas and options given, and writes it to FILE; `--table` prints
// the values of its formulas; `--sound FILE.wav` writes the sound of one of its graphs, as
// "Чуй графиката" plays it; `--help` and `--version` print what GNU programs print. Errors go to
// standard error in the window's words, with exit status 1.

#include <functional>
#include <memory>

class QApplication;

// Starts Qt for a picture or a sound, on a platform that needs no display.
using OpenPlatform = std::function<std::unique_ptr<QApplication>()>;

// Does what the arguments ask; returns the exit status. Help, version and table need no Qt: only a
// picture or a sound opens the platform.
int RunCommandLine(int argc, char** argv, const OpenPlatform& openPlatform);
