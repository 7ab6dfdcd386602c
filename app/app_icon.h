#pragma once
// The program's icon on the application, so that every window shows it; the same icon that the
// desktop menu shows.

// Needs the application object. Also tells the window system which desktop entry the windows
// belong to, so that a Wayland shell finds the menu entry's icon and name for them.
void SetApplicationIcon();
