// A formula moved between regional settings: exchanging the decimal separators keeps its meaning
// (the same value, or a failure where it failed) and its other text, and comes back unchanged.
#include "formula/number_separators.h"

#include "tests/formula/formula_fixture.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

class NumberSeparatorsTest : public FormulaTest {
protected:
    // The value of formula at x = 2 with the separator given, or none where it does not parse or
    // fails.
    std::optional<Extended> Meaning(const std::string& formula, char separator) {
        SetDecimalSeparator(separator);
        Calc.SetFormula(formula);
        std::optional<Extended> value;
        if (!Calc.HasError()) {
            try {
                Extended values[] = {2, 3, 0.5L, 0, 0};
                value = Calc.Evaluate(values, 4);
            } catch (const std::runtime_error&) {
            }
        }
        SetDecimalSeparator(',');
        return value;
    }
};

TEST_F(NumberSeparatorsTest, AFormulaMeansTheSameUnderTheOtherSeparatorAndComesBack) {
    struct Row {
        std::string comma; // as typed where the separator is ","
        std::string point; // as it reads where it is "."
    };
    const std::vector<Row> rows = {
        {"k*x^2+0,5", "k*x^2+0.5"},
        {"sin(2,5*x)-cos(0,25*l)", "sin(2.5*x)-cos(0.25*l)"},
        {"2,5e-3*x+1,5E+2", "2.5e-3*x+1.5E+2"},
        {"x^(-1,5)", "x^(-1.5)"},
        {"-0,5*x", "-0.5*x"},
        // Text that fails keeps its words and the commas between them.
        {"Графика 1,5 и x, y, z", "Графика 1.5 и x, y, z"},
        {"синус(x,5)", "синус(x,5)"},
        {"x1,5+x", "x1,5+x"},
        {"1, 2", "1, 2"},
        {"1,,2", "1,,2"},
        {",5", ",5"},
        {"1,2,3", "1.2.3"},
        // A point typed by a paste where the separator is ",", which fails there, fails there too.
        {"1.5*x", "1,5*x"},
        {"sin(x),5", "sin(x),5"},
        {"abs(x-l)", "abs(x-l)"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.comma);
        EXPECT_EQ(SwapNumberSeparators(row.comma, ',', '.'), row.point);
        EXPECT_EQ(SwapNumberSeparators(row.point, '.', ','), row.comma);
        EXPECT_EQ(SwapNumberSeparators(row.point, ',', '.'), row.comma) << "either order";
        const std::optional<Extended> there = Meaning(row.comma, ',');
        const std::optional<Extended> here = Meaning(row.point, '.');
        ASSERT_EQ(there.has_value(), here.has_value());
        if (there) {
            EXPECT_EQ(*there, *here);
        }
    }
}

TEST_F(NumberSeparatorsTest, LettersAndOneSeparatorLeaveTheText) {
    EXPECT_EQ(SwapNumberSeparators("1,5", ',', ','), "1,5");
    EXPECT_EQ(SwapNumberSeparators("1e5", 'e', ','), "1e5");
    EXPECT_EQ(SwapNumberSeparators("1_5", '_', ','), "1_5");
}

} // namespace
