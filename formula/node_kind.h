#pragma once
// The codes of tokens and of tree nodes: a node's Kind is the code of the token it was made from,
// except Negation, which the parser makes for a leading minus. End, Open and Close are token codes
// only. The functions' codes come from their table (functions.h); the codes from FirstFunction to
// LastFunction that no function has are never produced, and a node of any kind not named here has
// the value 0.

#include "formula/functions.h"

namespace NodeKind {
constexpr int End = 0;
constexpr int Open = 1;
constexpr int Close = 2;
constexpr int Plus = 3;
constexpr int Minus = 4;
constexpr int Times = 5;
constexpr int Divide = 6;
constexpr int Number = 7;
constexpr int Variable = 8;
constexpr int Negation = 9;
constexpr int FirstFunction =
    FunctionTable::FirstCode; // the parser takes these for a function name
constexpr int LastFunction = FunctionTable::LastCode;
#define FORMULA_NODE_KIND(Kind, Code, ...) constexpr int Kind = Code;
FORMULA_FUNCTIONS(FORMULA_NODE_KIND)
#undef FORMULA_NODE_KIND
constexpr int Power = 31;
static_assert(Negation < FirstFunction && LastFunction < Power);
} // namespace NodeKind
