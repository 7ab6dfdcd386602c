#pragma once
// The window as a screen reader meets it: every control with a Bulgarian name and the right role,
// the names that follow the slot, the parameter and the colour being edited, the slider's value as
// the window shows it, and the plot area "Графики" with a description of what it shows. The texts
// themselves are in ui/accessible_texts.*.

#include <string>

class TForm1;

// Names the controls, gives the colour swatch, the slider and the plot area their roles, and binds
// F6 to the plot area and back (the keys there: ui/trace_cursor.h).
void MakeAccessible(TForm1& form);
// After each redraw: the screen reader learns that the plot's description changed, the names that
// depend on what is being edited are brought up to date, and the trace cursor follows the view.
void TellPlotRedrawn(TForm1& form);
// Has the screen reader say text where the focus is: in the plot area, the trace cursor's place.
void AnnounceOnPlot(TForm1& form, const std::string& text);
