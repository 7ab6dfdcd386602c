#pragma once
// Start-up on whatever display the desktop gives. Where Qt would print its plugin messages and
// abort (exit status 134) because there is no display, or one that can't be used, the program
// says so in one line on standard error and exits with status 1.

#include <memory>

class QApplication;

// Whether the environment names a display or a platform at all; when it doesn't, the line is
// printed and the program should end with status 1.
bool DisplayIsNamed(const char* program);

// The application object on the platform of the session: on a Wayland desktop Wayland itself,
// X11 when Qt's Wayland plugin is missing or can't connect. When no platform can start, prints
// the line and ends the program with status 1. Qt's messages about the platforms it tried are held
// back while it starts and, when it does, passed on unless they tell of the fallback to X11.
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv);

// The application object of the command line: no window is shown, so the off-screen platform, which
// needs no display; a picture's size is in pixels, whatever scale the user's screens are set to.
std::unique_ptr<QApplication> OpenOffScreenApplication(char** argv);
