#pragma once
// The plot area told in words, for a screen reader: the view's ranges, then each slot as the last
// redraw drew it (its formula and the parameters it uses, its colour, and whether it leaves the
// view or stops at an error), hidden and empty slots named as such.

#include "numbers/numbers.h"
#include "plot/curves.h"
#include "plot/work.h"

#include <string>

// The description of a work as the redraw that kept curves drew it.
std::string DescribePlot(const Work& work, const CurveMemory& curves);
