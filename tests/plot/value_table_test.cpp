// The table of values: its xs reach the end of the range across rounding and refuse absurd
// ranges; its cells are the engine's values in the general form, or the messages of their errors.
#include "formula/calc_express.h"
#include "numbers/numbers.h"
#include "plot/value_table.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The xs are compared as text, so a rounding error too small for FloatToStr to print passes. A
// missing or extra end point fails. From 0 to 1 by 0.3 the list stops at 0.9: an end that lies
// between steps is not added.
TEST(ValueTableTest, XsRunFromTheStartToTheEndInWholeSteps) {
    struct Case {
        const char *from, *to, *step;
        std::vector<std::string> xs;
    };
    const Case cases[] = {
        {"0", "1", "0.25", {"0", "0.25", "0.5", "0.75", "1"}},
        {"0", "0.3", "0.1", {"0", "0.1", "0.2", "0.3"}}, // 0.3 / 0.1 falls a hair short of 3
        {"-0.3", "0.3", "0.1", {"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3"}},
        {"0", "1", "0.3", {"0", "0.3", "0.6", "0.9"}},
        {"2", "2", "1", {"2"}},
        {"-1e300", "1e300", "1e300", {"-1E300", "0", "1E300"}},
    };
    // The separator is state shared by the whole program, and other tests set a comma. It must be
    // a point before the cases are read and written.
    SetDecimalSeparator('.');
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to + " " + c.step);
        std::vector<std::string> xs;
        for (const Extended x : TableXs({StrToFloat(c.from), StrToFloat(c.to), StrToFloat(c.step)}))
            xs.push_back(FloatToStr(x));
        EXPECT_EQ(xs, c.xs);
    }
    // Both ends count, so 0 to MaxTableRows - 1 by 1 gives exactly MaxTableRows rows, the longest
    // table accepted. One step more is refused in the next test.
    EXPECT_EQ(TableXs({0, MaxTableRows - 1, 1}).size(), std::size_t(MaxTableRows));
}

TEST(ValueTableTest, AbsurdRangesAreRefusedWithTheReason) {
    // This lies far beyond a double but within an Extended, so the range itself is finite and only
    // its number of rows is absurd. With the step 1e-4940 below, even 1 / step overflows an
    // Extended, so the limit has to hold for an infinite count too.
    const Extended huge = StrToFloat("1e4900");
    const struct {
        TableRange range;
        const char* message;
    } cases[] = {
        {{0, 1, 0}, "стъпката на таблицата трябва да е положителна"},
        {{0, 1, -0.5}, "стъпката на таблицата трябва да е положителна"},
        {{1, 0, 0.5}, "началото на таблицата е след края ѝ"},
        {{0, MaxTableRows, 1},
         "таблицата би имала повече от 1000000 реда: изберете по-голяма "
         "стъпка или по-малък обхват"},
        {{-huge, huge, 1},
         "таблицата би имала повече от 1000000 реда: изберете по-голяма "
         "стъпка или по-малък обхват"},
        {{0, 1, StrToFloat("1e-4940")},
         "таблицата би имала повече от 1000000 реда: изберете "
         "по-голяма стъпка или по-малък обхват"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            TableXs(c.range);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const ETableRange& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// Each row holds x and, for each visible slot, what the engine gives at x with the work's
// parameters, written as the program writes numbers, or the message of the error it raises.
TEST(ValueTableTest, RowsAreTheEnginesValuesAtEachX) {
    SetDecimalSeparator(',');
    Work work = StartWork(705, 473);
    work.Graphs[1] = {true, clBlack, "k*sin(x)+l"};
    work.Graphs[2] = {false, clBlack, "x"}; // hidden: no column
    work.Graphs[3] = {true, clBlack, "ln(x)"};
    work.Graphs[4] = {true, clBlack, "exp(x*1000)"};
    work.Params['k'].Value = 2;
    work.Params['l'].Value = 0.5;
    EXPECT_EQ(TableColumns(work), (std::vector<std::string>{"k*sin(x)+l", "ln(x)", "exp(x*1000)"}));
    // From -1 to 20 by 0.5 makes 43 rows. The low end gives ln a negative argument, and the high
    // end asks for exp(20000), beyond the range of an Extended.
    const std::vector<Extended> xs = TableXs({-1, 20, 0.5});
    std::vector<TableRow> rows;
    ValueTable(work, xs, [&](const TableRow& row) { rows.push_back(row); });
    ASSERT_EQ(rows.size(), xs.size());
    bool failed = false, overflowed = false;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(FloatToStr(xs[i]));
        ASSERT_EQ(rows[i].size(), 4u);
        EXPECT_EQ(rows[i][0], FloatToStr(xs[i]));
        // In the order of the names given to SetVariables below: x, k, l, m, n.
        const Extended values[] = {xs[i], 2, 0.5, 0, 0};
        for (const int slot : {1, 3, 4}) {
            TCalcExpress calc;
            calc.SetVariables({"x", "k", "l", "m", "n"});
            calc.SetFormula(work.Graphs[slot].Formula);
            std::string expected;
            try {
                expected = FloatToStr(calc.Evaluate(values, 4));
            } catch (const std::exception& error) {
                expected = error.what();
            }
            // Hidden slot 2 takes no cell, so the slots after it move one to the left: slots 1, 3
            // and 4 are in cells 1, 2 and 3.
            EXPECT_EQ(rows[i][slot == 1 ? 1 : slot - 1], expected) << "slot " << slot;
            failed |= expected == "Invalid floating point operation";
            overflowed |= expected == "Floating point overflow";
        }
    }
    // Without this the comparison above could pass on a range where no cell holds an error.
    EXPECT_TRUE(failed && overflowed) << "the range meets both errors";
    // Row 4 is x = -1 + 4 * 0.5 = 1. The literal checks the value without going through the
    // calculator.
    EXPECT_EQ(rows[4][1], "2,18294196961579"); // 2 sin(1) + 0.5
    // Slots 3 and 4 hold error messages in some rows, yet they parsed: an error at one x does not
    // count here.
    EXPECT_TRUE(SlotsNotParsed(work).empty());
}

// The slot that fails keeps its column, with the message in place of a value in each row, and the
// sine that StartWork leaves in slot 1 is still worked out beside it.
TEST(ValueTableTest, AFormulaThatDoesNotParseNamesItsSlotInEachCell) {
    SetDecimalSeparator('.');
    Work work = StartWork(705, 473);
    work.Graphs[2] = {true, clBlack, "2x"};
    std::vector<TableRow> rows;
    ValueTable(work, TableXs({0, 1, 1}), [&](const TableRow& row) { rows.push_back(row); });
    EXPECT_EQ(rows, (std::vector<TableRow>{
                        {"0", "0", "Грешка във формулата на Графика 2"},
                        {"1", "0.841470984807897", "Грешка във формулата на Графика 2"}}));
    EXPECT_EQ(SlotsNotParsed(work), std::vector<int>{2});
}

} // namespace
