#pragma once
// The window as a screen reader meets it: every control with a Bulgarian name and the right role,
// the names that follow the slot, the parameter and the colour being edited, the slider's value as
// the window shows it, and the plot area "Графики" with a description of what it shows. The texts
// themselves are in accessibility/accessible_texts.*.

class TForm1;

// Names the controls, gives the colour swatch, the slider and the plot area their roles, and binds
// F6 to the plot area and back (the keys there: accessibility/trace_cursor.h). From then on, after
// each redraw of the window, the screen reader learns that the plot's description changed, the
// names that depend on what is being edited are brought up to date, and the trace cursor follows
// the view.
void MakeAccessible(TForm1& form);
