// The README's formula tables against the engine. Every table after a "<!-- formula-functions -->"
// line lists exactly the engine's function names, the names of one row being one function, each
// row with its largest error and its faults; every
// table after a "<!-- formula-examples -->" line gives formulas (first cell) and their values at
// x = 2 (second cell), or "грешка"/"error" for a formula the engine rejects.
#include "formula/calc_express.h"
#include "formula/functions.h"
#include "numbers/numbers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every name the engine knows as a function, from the language's table.
const std::set<std::string> EngineFunctions = [] {
    std::set<std::string> names;
    for (const FunctionTable::Function& function : FunctionTable::Functions)
        for (std::string_view name : function.names)
            if (!name.empty()) names.emplace(name);
    return names;
}();

struct Row {
    std::string where; // "README.md:LINE", for failure messages
    std::vector<std::string> cells;
};
using Table = std::vector<Row>;

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cells of a table row; "\|" is a bar within a cell.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < line.size(); ++i) { // past the leading "|"
        if (line.compare(i, 2, "\\|") == 0) {
            cell += '|';
            ++i;
        } else if (line[i] == '|') {
            cells.push_back(Trim(cell));
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return cells;
}

// The tables that follow each line holding exactly Marker: header and separator dropped.
std::vector<Table> TablesAfter(const std::string& marker) {
    std::ifstream readme(GRAFIKI_README);
    std::vector<std::string> lines;
    for (std::string line; std::getline(readme, line);)
        lines.push_back(line);

    std::vector<Table> tables;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != marker) continue;
        Table table;
        std::size_t row = i + 1;
        for (; row < lines.size() && lines[row].starts_with('|'); ++row)
            if (row >= i + 3)
                table.push_back({"README.md:" + std::to_string(row + 1), Cells(lines[row])});
        tables.push_back(table);
        i = row;
    }
    return tables;
}

// The texts between backticks.
std::vector<std::string> CodeSpans(const std::string& cell) {
    std::vector<std::string> spans;
    for (auto open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
        const auto close = cell.find('`', open + 1);
        if (close == std::string::npos) break;
        spans.push_back(cell.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return spans;
}

class ReadmeFormulas : public testing::Test {
protected:
    void SetUp() override {
        SetDecimalSeparator('.');
        Calc.SetVariables({"x", "k", "l", "m", "n"});
    }

    bool Parses(const std::string& formula) {
        Calc.SetFormula(formula);
        return !Calc.HasError();
    }

    // What the formula gives at x: its value, the message of its error, or that it doesn't parse.
    std::string Outcome(const std::string& formula, Extended x) {
        if (!Parses(formula)) return "does not parse";
        const std::array<Extended, 5> values{x, 0, 0, 0, 0};
        try {
            char text[64];
            std::snprintf(text, sizeof text, "%.21Lg", Calc.Evaluate(values.data(), 4));
            return text;
        } catch (const std::runtime_error& error) {
            return std::string("error: ") + error.what();
        }
    }

    // A function's outcomes over points that tell every two engine functions apart (sgn and h
    // differ only left of 0; arcsin and arccos fail right of 1).
    std::string Signature(const std::string& name) {
        std::string signature;
        for (Extended x : {0.3L, -0.4L, 0.7L, 2.5L})
            signature += Outcome(name + "(x)", x) + "; ";
        return signature;
    }

    TCalcExpress Calc;
};

TEST_F(ReadmeFormulas, FunctionTablesListExactlyTheEngineFunctions) {
    const auto tables = TablesAfter("<!-- formula-functions -->");
    ASSERT_FALSE(tables.empty()) << "no table follows <!-- formula-functions -->";
    for (const Table& table : tables) {
        std::set<std::string> listed;
        for (const Row& row : table) {
            // name, function, largest error, faults
            EXPECT_EQ(row.cells.size(), 4u) << row.where;
            for (const std::string& cell : row.cells)
                EXPECT_FALSE(cell.empty()) << row.where << ": an empty cell";
            for (const std::string& name : CodeSpans(row.cells.at(0))) {
                EXPECT_TRUE(EngineFunctions.contains(name))
                    << row.where << ": '" << name << "' is no function of the engine";
                EXPECT_TRUE(listed.insert(name).second)
                    << row.where << ": '" << name << "' is listed twice";
            }
        }
        for (const std::string& name : EngineFunctions)
            EXPECT_TRUE(listed.contains(name))
                << "the table above " << table.front().where << " leaves out '" << name << "'";
    }
}

TEST_F(ReadmeFormulas, ListedNamesAreFunctionsThatNeedTheirArgument) {
    for (const Table& table : TablesAfter("<!-- formula-functions -->"))
        for (const Row& row : table)
            for (const std::string& name : CodeSpans(row.cells.at(0))) {
                EXPECT_TRUE(Parses(name + "(x)")) << row.where << ": " << name << "(x)";
                EXPECT_FALSE(Parses(name)) << row.where << ": " << name << " without argument";
            }
}

TEST_F(ReadmeFormulas, NamesInOneRowAreOneFunctionAndRowsDiffer) {
    for (const Table& table : TablesAfter("<!-- formula-functions -->")) {
        std::map<std::string, std::string> rowOfSignature;
        for (const Row& row : table) {
            const auto names = CodeSpans(row.cells.at(0));
            ASSERT_FALSE(names.empty()) << row.where << ": no name";
            const std::string signature = Signature(names.front());
            for (const std::string& name : names)
                EXPECT_EQ(Signature(name), signature)
                    << row.where << ": " << name << " is not " << names.front();
            const auto [other, added] = rowOfSignature.emplace(signature, row.where);
            EXPECT_TRUE(added) << row.where << ": the same function as " << other->second;
        }
    }
}

TEST_F(ReadmeFormulas, ExamplesHaveTheirStatedValues) {
    const auto tables = TablesAfter("<!-- formula-examples -->");
    ASSERT_FALSE(tables.empty()) << "no table follows <!-- formula-examples -->";
    for (const Table& table : tables)
        for (const Row& row : table) {
            const auto formulas = CodeSpans(row.cells.at(0));
            ASSERT_EQ(formulas.size(), 1u) << row.where;
            const std::string& formula = formulas.front();
            const std::string& stated = row.cells.at(1);
            if (stated == "грешка" || stated == "error") {
                EXPECT_FALSE(Parses(formula)) << row.where << ": " << formula << " parses";
                continue;
            }
            // The README writes "−" for minus and, in Bulgarian, "," for the decimal point.
            std::string number;
            for (std::size_t i = 0; i < stated.size(); ++i) {
                if (stated.compare(i, 3, "−") == 0) {
                    number += '-';
                    i += 2;
                } else {
                    number += stated[i] == ',' ? '.' : stated[i];
                }
            }
            EXPECT_EQ(Outcome(formula, 2), Outcome(number, 0))
                << row.where << ": " << formula << " is not " << stated;
        }
}

} // namespace
