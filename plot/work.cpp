#include "plot/work.h"

#include "numbers/numbers.h"

// The tables are indexed by letters and slot numbers that come from the window's lists; at()
// keeps a bad index from ever reaching memory outside them.

TParamRec& ParamTable::operator[](char letter) {
    return records_.at(std::size_t(letter - 'k'));
}
const TParamRec& ParamTable::operator[](char letter) const {
    return records_.at(std::size_t(letter - 'k'));
}

std::string TParamRec::MinBox() const {
    return MinText.empty() ? FloatToStr(Min) : MinText;
}
std::string TParamRec::StepBox() const {
    return StepText.empty() ? FloatToStr(Step) : StepText;
}
std::string TParamRec::CountBox() const {
    return CountText.empty() ? IntToStr(Count) : CountText;
}

grafika& GraphTable::operator[](int slot) {
    return slots_.at(std::size_t(slot - 1));
}
const grafika& GraphTable::operator[](int slot) const {
    return slots_.at(std::size_t(slot - 1));
}

std::string GraphTable::Name(int slot) {
    return "Графика " + std::to_string(slot);
}

Work StartWork(int width, int height) {
    Work work;
    work.View = PlotView::AtStart(width, height);
    work.Graphs[1].Visible = true;
    work.Graphs[1].Formula = "sin(x)";
    return work;
}
