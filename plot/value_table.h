#pragma once
// A table of values: x from one end to the other in equal steps, and each formula's value at x,
// every number in the program's general form. A value whose evaluation fails holds the message of
// its error instead; a formula that does not parse holds the formula-error message in each row.

#include "numbers/numbers.h"
#include "plot/work.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A range that gives no table: what() says why.
class ETableRange : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most rows a table has: a million rows fill a spreadsheet's sheet.
constexpr long MaxTableRows = 1000000;

struct TableRange {
    Extended From;
    Extended To;
    Extended Step;
};

// The xs of the range: From, From + Step, ... up to To, which is reached when a whole number of
// steps, within rounding, leads to it. An x within a billionth of a step of zero is 0. Throws
// ETableRange for a step not above zero, a From after To and more than MaxTableRows rows.
std::vector<Extended> TableXs(const TableRange& range);

// The table's columns after x: the formulas of the work's visible slots, in order.
std::vector<std::string> TableColumns(const Work& work);
// One row per x: the x, then the value of each visible slot's formula with the work's parameter
// values. A formula that does not parse names its slot in its message.
// The visible slots whose formula does not parse.
std::vector<int> SlotsNotParsed(const Work& work);
// Each row is handed to take as it is worked out, so that a long table is never held whole.
using TableRow = std::vector<std::string>;
void ValueTable(const Work& work, const std::vector<Extended>& xs,
                const std::function<void(const TableRow&)>& take);
