#pragma once
// Every text a screen reader speaks for the window: the controls' names, the plot area's
// description and the trace cursor's words, in one place so that a translation can reach them.
// Numbers come in as the program shows them (general form, the decimal separator in force).

#include "platform/color.h"

#include <string>

namespace AccessibleText {

// The controls whose names never change.
extern const char* const Up;        // "/\"
extern const char* const Down;      // "\/"
extern const char* const Left;      // "<"
extern const char* const Right;     // ">"
extern const char* const ZoomIn;    // "+"
extern const char* const ZoomOut;   // "-"
extern const char* const Scale;     // "Скала"
extern const char* const PiDigits;  // the π denominator's box
extern const char* const Readout;   // the coordinates' label and its panel
extern const char* const SlotList;  // the list of graph slots
extern const char* const ParamList; // the list of parameters
extern const char* const Plot;      // the plot area

// The controls of the slot being edited, by its name ("Графика 1").
std::string FormulaBox(const std::string& slot);
std::string HiddenBox(const std::string& slot);
std::string ColourButton(const std::string& slot, TColor color);

// The controls of the parameter being edited, by its letter.
std::string MinimumBox(char letter);
std::string StepBox(char letter);
std::string CountBox(char letter);
std::string Slider(char letter);
// The slider's value as the window shows it: "k = 2,5".
std::string SliderValue(char letter, const std::string& value);
// The slider playing by itself, said when it starts ("пуснат") and, with the value it stopped at,
// when it stops ("спрян, k = 2,5"); not at every step.
extern const char* const PlayStarted;
std::string PlayStopped(char letter, const std::string& value);

// The nearest of a few colours a person names, as a masculine adjective ("червен").
std::string ColourName(TColor color);

// Pieces of the plot area's description.
std::string View(const std::string& minX, const std::string& maxX, const std::string& minY,
                 const std::string& maxY);
std::string Formula(const std::string& formula);
std::string ParameterValue(char letter, const std::string& value);
std::string Colour(TColor color);
extern const char* const InView;     // the whole curve lies within the view
extern const char* const AboveView;  // it leaves the view at the top
extern const char* const BelowView;  // at the bottom
extern const char* const AboveBelow; // at both
extern const char* const OutOfView;  // no sample lies within it
std::string StopsAt(const std::string& x, const std::string& message);
extern const char* const Unreadable; // the formula does not parse
extern const char* const NotDrawn;   // the redraw stopped before this slot
extern const char* const Hidden;
extern const char* const Empty;

// The trace cursor's words: the readout's text, and where the curve has no value there.
std::string Undefined(const std::string& readout, const std::string& message);
std::string NothingToTrace(const std::string& slot, const char* why);

} // namespace AccessibleText
