#pragma once
// The user's work as one value: everything a redraw draws. The window reads its controls into it
// at the moments the program reads them, the plot draws it onto a canvas, the command line builds
// one of its own. It holds no widget and compares as a whole, so "did anything change" is one
// comparison.

#include "platform/color.h"
#include "plot/view.h"

#include <array>
#include <cstdint>
#include <string>

// One parameter variable: its value is Min + Step * slider position; Min, Step and Count are the
// three boxes as last stored.
struct TParamRec {
    double Value = 0;
    double Min = 0;
    double Step = 1;
    std::int32_t Count = 5;
    // The texts the three boxes were stored from, so that a lesson shows "1,50" again and not
    // "1,5"; each is empty where the box held its number's own text, as choosing the parameter
    // writes it, so a parameter set by number alone needs none.
    std::string MinText{};
    std::string StepText{};
    std::string CountText{};
    bool operator==(const TParamRec&) const = default;

    // The texts of the boxes for this parameter: as stored, or the number's own text.
    std::string MinBox() const;
    std::string StepBox() const;
    std::string CountBox() const;
    // The text to keep for a box stored from typed, whose number's own text is own.
    static std::string StoredText(const std::string& typed, const std::string& own) {
        return typed == own ? std::string() : typed;
    }
};

// The parameters k, l, m and n, indexed by their letter.
class ParamTable {
public:
    static bool IsParam(char letter) { return letter >= 'k' && letter <= 'n'; }
    TParamRec& operator[](char letter);
    const TParamRec& operator[](char letter) const;
    bool operator==(const ParamTable&) const = default;

private:
    std::array<TParamRec, 4> records_{};
};

// The number of graph slots.
constexpr int SlotCount = 4;

// One graph slot. The words of the code: a "slot" is one of the SlotCount places, numbered 1 to
// SlotCount, that the list "Графика 1" to "Графика 4" chooses; a `grafika` is the "graph" a slot
// holds (formula, colour, hidden); `Graphs` is the table of them. Hence
// `const grafika& graph = Graphs[slot]`.
struct grafika {
    bool Visible = false;
    TColor Color = clBlack;
    std::string Formula = "0";
    bool operator==(const grafika&) const = default;
};

// The graph slots, numbered 1 to SlotCount.
class GraphTable {
public:
    grafika& operator[](int slot);
    const grafika& operator[](int slot) const;
    bool operator==(const GraphTable&) const = default;

    // The name the user knows a slot by: "Графика 1" to "Графика 4".
    static std::string Name(int slot);

private:
    std::array<grafika, SlotCount> slots_{};
};

// How the x axis is labelled: whichever of its two choices is checked.
enum class XScale { Numbers, PiFractions, None };

// The options of how curves and the plane are drawn. Each starts off, so that a new installation
// draws as the program always has.
struct DisplayOptions {
    enum class Width {
        Thin = 1,
        Medium = 2,
        Thick = 3
    };                         // logical pixels, or points in vector output
    Width Lines = Width::Thin; // curves and axes; ticks and fraction bars stay thin
    bool Dashes = false;       // graph 1 solid, 2 dashed, 3 dotted, 4 dash-dot
    bool Grid = false;         // light lines at every tick, under the axes and curves
    bool WhereDefined = false; // leave out samples that fail, and never join across a pole
    bool Points = false;       // each graph's zeros, extrema and crossings as dots
    bool operator==(const DisplayOptions&) const = default;
};

struct Work {
    PlotView View;
    bool Scale = true; // "Скала": ticks and their labels
    XScale XLabels = XScale::Numbers;
    // The text of N of the pi scale as its box holds it; read only where a pi tick needs it, so a
    // text that is no whole number fails there.
    std::string PiDenominator = "4";
    GraphTable Graphs;
    ParamTable Params;
    char Slider = 'k'; // the parameter the slider drives
    DisplayOptions Display;

    bool operator==(const Work&) const = default;
};

// The work the program starts with, on a plot area laid out at width x height: slot 1 draws
// sin(x), the others are hidden.
Work StartWork(int width, int height);
// The plot area as the window lays it out, which gives the view at start-up.
constexpr int LaidOutWidth = 705;
constexpr int LaidOutHeight = 473;

// The value vector handed to the evaluator: x, then k, l, m, n (the element of a letter is its
// code minus that of 'j').
constexpr int ValuesHigh = 4;
inline int ValueIndex(char letter) {
    return letter - 'j';
}
