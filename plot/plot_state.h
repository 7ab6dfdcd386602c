#pragma once
// The plot state shared by the whole program: the view (origin and zoom), the drag state, the
// four graph slots, the four parameters and the value vector handed to the formula evaluator.
// It lives as long as the program; only the window's thread touches it.

#include "platform/color.h"
#include "platform/numbers.h"

#include <array>
#include <cstdint>
#include <string>

// One parameter variable: its value is Min + Step * slider position.
struct TParamRec {
    double Value = 0;
    double Min = 0;
    double Step = 1;
    std::int32_t Count = 5;
};

// The parameters k, l, m and n, indexed by their letter.
class ParamTable {
public:
    static bool IsParam(char letter) { return letter >= 'k' && letter <= 'n'; }
    TParamRec& operator[](char letter);
    const TParamRec& operator[](char letter) const;

private:
    std::array<TParamRec, 4> records_{};
};

// One graph slot.
struct grafika {
    bool Visible = false;
    TColor Color = clBlack;
    std::string Formula = "0";
};

// The graph slots, numbered 1 to SlotCount.
constexpr int SlotCount = 4;
class GraphTable {
public:
    grafika& operator[](int slot);
    const grafika& operator[](int slot) const;

private:
    std::array<grafika, SlotCount> slots_{};
};

// The value vector: x, then k, l, m, n (the element of a letter is its code minus that of 'j').
constexpr int ValuesHigh = 4;
inline int ValueIndex(char letter) {
    return letter - 'j';
}

extern std::int32_t OriginX;
extern std::int32_t OriginY;
extern std::int32_t DragX;
extern std::int32_t DragY;
extern double PixelsPerUnit;
extern double PrevY;
extern bool Dragging;
extern ParamTable Params;
extern Extended Values[ValuesHigh + 1];
extern GraphTable Graphs;
