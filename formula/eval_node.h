#pragma once
// The value of an expression tree, node by node: the reference meaning of every formula. The
// component runs a compiled form of the same tree (compiled_formula.h), which must agree with it
// in every value and every error.

#include "formula/expr_node.h"
#include "numbers/numbers.h"

#include <stdexcept>

// A variable that has no element in the value vector: a name that is not in the variable list
// (such as pi or e), or an index beyond the values the caller passed.
class EUnknownVariable : public std::runtime_error {
public:
    EUnknownVariable();
};

// The value of the subtree at Node (0 for null) for the values Values[0..High]. Floating-point
// faults throw EInvalidOp, EZeroDivide or EOverflow at the first operation that raises one; a
// literal beyond the extended range throws its conversion error; a variable outside the vector
// throws EUnknownVariable.
Extended EvalNode(const TExprNode* Node, const Extended* Values, int High);
