#pragma once
// What a formula costs each time it is evaluated, counted from its text without parsing it: its
// operators and its calls and parentheses. A lesson's formula is bounded by it, so that a file
// can't make every redraw take seconds; a table's size is bounded by its rows times it.

#include <cstddef>
#include <string_view>

// The most operations a formula read from a lesson may have: four such formulas redraw a full-HD
// window in well under a second, and a school formula has a few dozen.
constexpr std::size_t MaxFormulaOperations = 2000;

// The most evaluations of operations a table of values may take, rows times the operations of
// its formulas: a few seconds of work.
constexpr double MaxTableOperations = 1e8;

inline std::size_t FormulaOperations(std::string_view formula) {
    std::size_t operations = 0;
    for (const char c : formula)
        if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '(') ++operations;
    return operations;
}
