#include "plot/plot_state.h"

// The tables are indexed by letters and slot numbers that come from the window's lists; at()
// keeps a bad index from ever reaching memory outside them.

TParamRec& ParamTable::operator[](char letter) {
    return records_.at(std::size_t(letter - 'k'));
}
const TParamRec& ParamTable::operator[](char letter) const {
    return records_.at(std::size_t(letter - 'k'));
}

grafika& GraphTable::operator[](int slot) {
    return slots_.at(std::size_t(slot - 1));
}
const grafika& GraphTable::operator[](int slot) const {
    return slots_.at(std::size_t(slot - 1));
}

// Zeroed until FormCreate gives them their start values.
std::int32_t OriginX = 0;
std::int32_t OriginY = 0;
std::int32_t DragX = 0;
std::int32_t DragY = 0;
double PixelsPerUnit = 0;
double PrevY = 0;
bool Dragging = false;
ParamTable Params;
Extended Values[ValuesHigh + 1] = {};
GraphTable Graphs;
