/*
 * Builds a table of values for the visible graph slots. TableXs turns a range into its xs,
 * CheckTableCost bounds the work, and ValueTable parses each formula once and then hands over the
 * rows one by one. ValueTable applies neither limit itself, so a caller that wants them makes the
 * other two calls first.
 */
#include "plot/value_table.h"

#include "formula/calc_express.h"
#include "plot/formula_cost.h"

#include <cmath>
#include <memory>

std::vector<Extended> TableXs(const TableRange& range) {
    // Written as a negation so that a NaN step, for which every comparison is false, is refused
    // too; the next check does the same for the ends.
    if (!(range.Step > 0)) throw ETableRange("стъпката на таблицата трябва да е положителна");
    if (!(range.From <= range.To)) throw ETableRange("началото на таблицата е след края ѝ");
    // A whole number of steps that rounding left a hair short still reaches To.
    const Extended steps = std::floor((range.To - range.From) / range.Step + Extended(1e-9));
    // There is one row more than there are steps, so 999999 steps is the most allowed. An infinite
    // or NaN count also fails here, before it is converted to an integer.
    if (!(steps < MaxTableRows))
        throw ETableRange("таблицата би имала повече от " + std::to_string(MaxTableRows) +
                          " реда: изберете по-голяма стъпка или по-малък обхват");
    std::vector<Extended> xs;
    xs.reserve(std::size_t(steps) + 1);
    for (long i = 0; i <= long(steps); ++i) {
        // Multiplied out from From each time, since adding Step repeatedly would let the rounding
        // error grow with the rows.
        const Extended x = range.From + i * range.Step;
        // -1 + 10 * 0.1 is a hair off zero; the table shows 0.
        xs.push_back(std::fabs(x) < range.Step * Extended(1e-9) ? 0 : x);
    }
    return xs;
}

// The extra 1 per formula makes a plain "x" count as work. Four formulas of 2000 operations come
// to 8004 a row, which allows 12493 rows.
void CheckTableCost(const Work& work, std::size_t rows) {
    std::size_t operations = 0;
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (work.Graphs[slot].Visible)
            operations += FormulaOperations(work.Graphs[slot].Formula) + 1;
    if (double(rows) * double(operations) > MaxTableOperations)
        throw ETableRange("таблицата би изисквала твърде много сметки: " + std::to_string(rows) +
                          " реда по " + std::to_string(operations) +
                          " действия; изберете по-голяма стъпка, по-малък обхват или по-кратка "
                          "формула");
}

namespace {

// One formula's column, parsed once.
struct Column {
    // Held by pointer, so that a Column can move into a vector while its evaluator stays where it
    // is.
    std::unique_ptr<TCalcExpress> calc = std::make_unique<TCalcExpress>();
    std::string failure; // the message of every cell when the formula does not parse
};

Column ColumnOf(const std::string& formula, int slot) {
    Column column;
    // The order must match the value vector: x is element 0, and ValueIndex puts k at 1 and n at
    // 4.
    column.calc->SetVariables({"x", "k", "l", "m", "n"});
    column.calc->SetFormula(formula);
    if (column.calc->HasError())
        column.failure = "Грешка във формулата на " + GraphTable::Name(slot);
    return column;
}

std::string Cell(Column& column, const Extended* values) {
    if (!column.failure.empty()) return column.failure;
    // An evaluation error fills only its own cell; the other cells and rows go on.
    try {
        return FloatToStr(column.calc->Evaluate(values, ValuesHigh));
    } catch (const std::exception& error) {
        return error.what();
    }
}

} // namespace

std::vector<std::string> TableColumns(const Work& work) {
    std::vector<std::string> formulas;
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (work.Graphs[slot].Visible) formulas.push_back(work.Graphs[slot].Formula);
    return formulas;
}

std::vector<int> SlotsNotParsed(const Work& work) {
    std::vector<int> failed;
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (work.Graphs[slot].Visible && !ColumnOf(work.Graphs[slot].Formula, slot).failure.empty())
            failed.push_back(slot);
    return failed;
}

void ValueTable(const Work& work, const std::vector<Extended>& xs,
                const std::function<void(const TableRow&)>& take) {
    std::vector<Column> columns;
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (work.Graphs[slot].Visible) columns.push_back(ColumnOf(work.Graphs[slot].Formula, slot));
    // One vector serves all columns: the parameters are set once, and only element 0 changes from
    // row to row.
    Extended values[ValuesHigh + 1] = {};
    for (const char letter : {'k', 'l', 'm', 'n'})
        values[ValueIndex(letter)] = work.Params[letter].Value;
    TableRow row;
    for (const Extended x : xs) {
        values[0] = x;
        // Drops the previous row's cells and starts again with x. The row is reused, so take must
        // copy whatever it wants to keep.
        row.assign(1, FloatToStr(x));
        for (Column& column : columns)
            row.push_back(Cell(column, values));
        take(row);
    }
}
