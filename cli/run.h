#pragma once
// The program without a window: `grafiki --export FILE ...` draws the picture the window would
// show at start-up, with the formulas and options given, and writes it to FILE; `--table` prints
// the values of its formulas; `--sound FILE.wav` writes the sound of one of its graphs, as
// "Чуй графиката" plays it; `--help` and `--version` print what GNU programs print. Errors go to
// standard error in the window's words, with exit status 1.

// Does what the arguments ask; returns the exit status.
int RunCommandLine(int argc, char** argv);
