#pragma once
// The functions of the formula language, one row each. Everything that knows a function reads it
// from here: the node kinds (node_kind.h), the scanner its names, the tree evaluator and the
// compiled program its operation and whether its result is checked for a fault, and the tests
// that hold the README's tables and the fuzz dictionary to the language. A new function is one row
// here and its operation in operations.h.
//
// FUNCTION(Kind, Code, Operation, Faults, names...)
//   Kind       its node kind NodeKind::Kind, and the compiled program's operation of that name
//   Code       the node kind's number, which is also the scanner's token code: one of
//              NodeKind::FirstFunction to NodeKind::LastFunction
//   Operation  Operations::Operation(L, check), its value for the argument's value L
//   Faults     CanFault when the operation can raise a fault flag: when the compiled program
//              checks each step, it checks the result of these; NeverFaults otherwise
//   names      as the user types them, lower-case; the first is the usual one
#define FORMULA_FUNCTIONS(FUNCTION)                                                                \
    FUNCTION(Cos, 10, Cosine, NeverFaults, "cos")                                                  \
    FUNCTION(Sin, 11, Sine, NeverFaults, "sin")                                                    \
    FUNCTION(Tg, 12, Tangent, CanFault, "tg", "tan")                                               \
    FUNCTION(Cotg, 13, Cotangent, CanFault, "cotg", "cotan")                                       \
    FUNCTION(Abs, 14, Absolute, NeverFaults, "abs")                                                \
    FUNCTION(Sgn, 15, Sign, NeverFaults, "sgn", "sign")                                            \
    FUNCTION(Sqrt, 16, SquareRoot, CanFault, "sqrt")                                               \
    FUNCTION(Ln, 17, Logarithm, CanFault, "ln")                                                    \
    FUNCTION(Exp, 18, Exponential, CanFault, "exp")                                                \
    FUNCTION(ArcSin, 19, ArcSine, CanFault, "arcsin")                                              \
    FUNCTION(ArcCos, 20, ArcCosine, CanFault, "arccos")                                            \
    FUNCTION(ArcTan, 21, ArcTangent, NeverFaults, "arctan", "arcotg")                              \
    FUNCTION(ArcCotg, 22, ArcCotangent, NeverFaults, "arccotg")                                    \
    FUNCTION(Sh, 23, HyperbolicSine, CanFault, "sh", "sinh")                                       \
    FUNCTION(Ch, 24, HyperbolicCosine, CanFault, "ch", "cosh")                                     \
    FUNCTION(Th, 25, HyperbolicTangent, CanFault, "th", "tanh")                                    \
    FUNCTION(Cth, 26, HyperbolicCotangent, CanFault, "cth", "coth")                                \
    FUNCTION(Heaviside, 27, Heaviside, NeverFaults, "heaviside", "h")

#include "formula/characters.h"

#include <array>
#include <string_view>

namespace FunctionTable {

constexpr bool CanFault = true;
constexpr bool NeverFaults = false;

// The codes that the parser takes for a function name.
constexpr int FirstCode = 10;
constexpr int LastCode = 30;

struct Function {
    int code;
    bool canFault;
    std::array<std::string_view, 3> names; // the unused ones empty

    constexpr Function(int code, bool canFault, std::string_view name, std::string_view other = {},
                       std::string_view third = {})
        : code(code), canFault(canFault), names{name, other, third} {}
};

#define FORMULA_FUNCTION_ROW(Kind, Code, Operation, Faults, ...)                                   \
    Function(Code, Faults, __VA_ARGS__),
constexpr std::array Functions{FORMULA_FUNCTIONS(FORMULA_FUNCTION_ROW)};
#undef FORMULA_FUNCTION_ROW

// The code of a function name, or -1 for any other name.
constexpr int CodeOf(std::string_view name) {
    for (const Function& function : Functions)
        for (std::string_view own : function.names)
            if (!own.empty() && own == name) return function.code;
    return -1;
}

constexpr bool IsFunctionCode(int code) {
    for (const Function& function : Functions)
        if (function.code == code) return true;
    return false;
}

// What the scanner reads as one name and hands over as it stands: a lower-case letter, then
// lower-case letters, digits and "_".
constexpr bool IsScannedName(std::string_view name) {
    if (name.empty() || !IsLetter(name[0])) return false;
    for (char c : name)
        if (!IsIdentifierChar(c) || LowerCase(c) != c) return false;
    return true;
}

constexpr bool RowsAreSound() {
    for (std::size_t i = 0; i < Functions.size(); ++i) {
        const Function& function = Functions[i];
        if (function.code < FirstCode || function.code > LastCode) return false;
        if (function.names[0].empty()) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (Functions[j].code == function.code) return false;
        for (std::string_view name : function.names)
            if (!name.empty() && (!IsScannedName(name) || CodeOf(name) != function.code))
                return false;
    }
    return true;
}
// Each row: a code of its own among those the parser takes for a function, at least one name, and
// names that the scanner reads whole and that no other row has.
static_assert(RowsAreSound());

} // namespace FunctionTable
