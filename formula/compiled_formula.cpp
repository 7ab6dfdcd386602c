#include "formula/compiled_formula.h"

#include "formula/eval_node.h"
#include "formula/functions.h"
#include "formula/node_kind.h"
#include "formula/operations.h"
#include "platform/fp_guard.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace {

bool IsBinary(int kind) {
    using namespace NodeKind;
    return kind == Plus || kind == Minus || kind == Times || kind == Divide || kind == Power;
}

bool IsUnary(int kind) {
    return kind == NodeKind::Negation || FunctionTable::IsFunctionCode(kind);
}

int VariableIndex(const std::string& text) {
    int index = -1;
    std::from_chars(text.data(), text.data() + text.size(), index);
    return index;
}

// The value of a literal that converts.
std::optional<Extended> LiteralValue(const TExprNode* node) {
    if (!node || node->Kind != NodeKind::Number) return std::nullopt;
    try {
        return StrToFloat(node->Text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

bool IsVariable(const TExprNode* node) {
    return node && node->Kind == NodeKind::Variable;
}

} // namespace

// Emits the program of a tree in evaluation order, walking it with an explicit stack of pending
// nodes instead of recursion.
struct CompiledFormula::Emitter {
    struct Pending {
        const TExprNode* node;
        int stage = 0;        // how many of the node's steps have been emitted
        std::size_t skip = 0; // a quotient's skip over a zero divisor, to be aimed past it
    };

    CompiledFormula& program;
    std::vector<Pending> pending;
    int depth = 0;
    int deepest = 0;

    void Emit(Op op, int operand = 0, Extended value = 0) {
        program.code_.push_back({op, operand, value});
    }

    void Push(Op op, int operand = 0, Extended value = 0) {
        if (depth == 0 && op == Op::Number) op = Op::LoadNumber;
        if (depth == 0 && op == Op::Variable) op = Op::LoadVariable;
        Emit(op, operand, value);
        deepest = std::max(deepest, ++depth);
    }

    void Pop(Op op) {
        Emit(op);
        --depth;
    }

    void Leaf(const TExprNode* node) {
        if (!node) return Push(Op::Zero);
        if (node->Kind == NodeKind::Number) return Number(node->Text);
        if (node->Kind == NodeKind::Variable) return Push(Op::Variable, Variable(node->Text));
        Push(Op::Zero);
    }

    void Number(const std::string& text) {
        try {
            Push(Op::Number, 0, StrToFloat(text));
        } catch (const EConvertError& error) {
            Push(Op::BadNumber, static_cast<int>(program.badLiterals_.size()));
            program.badLiterals_.push_back(error.what());
        }
    }

    // Notes a variable's index for the range check of Run.
    int Variable(const std::string& text) {
        const int index = VariableIndex(text);
        if (index < 0) program.hasUnknownVariable_ = true;
        program.highestVariable_ = std::max(program.highestVariable_, index);
        return index;
    }

    static Op UnaryOp(int kind) {
        switch (kind) {
#define FORMULA_FUNCTION_OP(Kind, ...)                                                             \
    case NodeKind::Kind:                                                                           \
        return Op::Kind;
            FORMULA_FUNCTIONS(FORMULA_FUNCTION_OP)
#undef FORMULA_FUNCTION_OP
        default:
            return Op::Negation;
        }
    }

    // The operation that takes a literal or variable right operand directly, if there is one.
    std::optional<Instruction> Fused(int kind, const TExprNode* right) {
        const bool variable = IsVariable(right);
        const std::optional<Extended> literal = LiteralValue(right);
        if (!variable && !literal) return std::nullopt;
        const int index = variable ? Variable(right->Text) : 0;
        const Extended value = literal.value_or(0);
        const auto pick = [&](Op withNumber, Op withVariable) {
            return variable ? Instruction{withVariable, index} : Instruction{withNumber, 0, value};
        };
        std::int32_t whole;
        switch (kind) {
        case NodeKind::Plus:
            return pick(Op::PlusNumber, Op::PlusVariable);
        case NodeKind::Minus:
            return pick(Op::MinusNumber, Op::MinusVariable);
        case NodeKind::Times:
            return pick(Op::TimesNumber, Op::TimesVariable);
        case NodeKind::Power:
            if (literal && Operations::IsWholeExponent(value, whole))
                return Instruction{Op::WholePower, whole};
            return pick(Op::PowerNumber, Op::PowerVariable);
        default: // a quotient, whose divisor is evaluated first, only by a literal other than 0
            if (variable || value == 0) return std::nullopt;
            return Instruction{Op::DivideByNumber, 0, value};
        }
    }

    static std::optional<Instruction> FusedLeftLiteral(int kind, const TExprNode* left) {
        const std::optional<Extended> literal = LiteralValue(left);
        if (!literal) return std::nullopt;
        if (kind == NodeKind::Plus) return Instruction{Op::PlusNumber, 0, *literal};
        if (kind == NodeKind::Times) return Instruction{Op::TimesNumber, 0, *literal};
        return std::nullopt;
    }

    // A quotient by the literal 0 is 0: its dividend is never evaluated.
    static bool IsQuotientByZero(const TExprNode* node) {
        const std::optional<Extended> divisor = LiteralValue(node->Right.get());
        return node->Kind == NodeKind::Divide && divisor && *divisor == 0;
    }

    void Binary(Pending& current) {
        const TExprNode* node = current.node;
        const TExprNode* right = node->Right.get();
        const TExprNode* left = node->Left.get();
        if (const std::optional<Instruction> fused = Fused(node->Kind, right)) {
            // Left, then the operation with its operand.
            if (current.stage++ == 0) return Visit(left);
            pending.pop_back();
            program.code_.push_back(*fused);
            return;
        }
        if (const std::optional<Instruction> fused = FusedLeftLiteral(node->Kind, left)) {
            // 2*x as x*2: the same value, as sum and product commute exactly, and the literal,
            // which cannot fault, no longer comes first.
            if (current.stage++ == 0) return Visit(right);
            pending.pop_back();
            program.code_.push_back(*fused);
            return;
        }
        if (node->Kind == NodeKind::Divide) return Quotient(current);
        // Left, Right, operator.
        switch (current.stage++) {
        case 0:
            return Visit(node->Left.get());
        case 1:
            return Visit(right);
        default:
            pending.pop_back();
            Pop(node->Kind == NodeKind::Plus    ? Op::Plus
                : node->Kind == NodeKind::Minus ? Op::Minus
                : node->Kind == NodeKind::Times ? Op::Times
                                                : Op::Power);
        }
    }

    // The divisor first, then the skip over a zero divisor, the dividend and the division.
    void Quotient(Pending& current) {
        const TExprNode* node = current.node;
        switch (current.stage++) {
        case 0:
            return Visit(node->Right.get());
        case 1:
            current.skip = program.code_.size();
            Emit(Op::SkipIfZero);
            return Visit(node->Left.get());
        default: {
            const std::size_t skip = current.skip;
            pending.pop_back();
            Pop(Op::Divide);
            program.code_[skip].operand = static_cast<int>(program.code_.size());
        }
        }
    }

    void Unary(Pending& current) {
        const int kind = current.node->Kind;
        if (current.stage++ == 0) return Visit(current.node->Left.get());
        pending.pop_back();
        Emit(UnaryOp(kind));
    }

    void Visit(const TExprNode* node) {
        if (node && IsBinary(node->Kind) && !IsQuotientByZero(node))
            pending.push_back({node});
        else if (node && IsUnary(node->Kind))
            pending.push_back({node});
        else
            Leaf(node);
    }

    void Run(const TExprNode* tree) {
        Visit(tree);
        while (!pending.empty()) {
            Pending& current = pending.back();
            if (IsBinary(current.node->Kind))
                Binary(current);
            else
                Unary(current);
        }
    }
};

void CompiledFormula::Compile(const TExprNode* Tree) {
    code_.clear();
    badLiterals_.clear();
    highestVariable_ = -1;
    hasUnknownVariable_ = false;
    Emitter emitter{*this, {}};
    if (Tree) emitter.Run(Tree);
    stack_.assign(emitter.deepest, 0);
    inColumns_ = emitter.deepest <= DeepestColumns;
    // The bottom entry's column is the caller's results: one column fewer than entries.
    columns_.assign(inColumns_ ? std::size_t(std::max(emitter.deepest - 1, 0)) * ColumnHeight : 0,
                    0);
}

bool CompiledFormula::FitsValues(int High) const {
    return !hasUnknownVariable_ && highestVariable_ <= High;
}

// Inline into each caller: a run of a short formula costs little more than the call.
template <class Check>
[[gnu::always_inline]] inline Extended CompiledFormula::Execute(const Extended* Values, int High,
                                                                const Check& check) const {
    // The stack's top lives in `top`; below it, `below` points at the next value down.
    Extended top = 0;
    Extended* below = stack_.data() - 1;
    const auto variable = [&](int index) {
        if constexpr (Check::checks)
            if (index < 0 || index > High) throw EUnknownVariable();
        return Values[index];
    };
    const auto push = [&](Extended value) {
        *++below = top;
        top = value;
    };
    const auto pop = [&] { return *below--; };
    // The result of an operation that can raise a fault flag, handed to the check first.
    const auto checked = [&](Extended value) {
        check(value);
        return value;
    };
    const Instruction* const start = code_.data();
    const Instruction* const end = start + code_.size();
    for (const Instruction* at = start; at != end; ++at) {
        switch (at->op) {
        case Op::LoadNumber:
            top = at->value;
            continue;
        case Op::LoadVariable:
            top = variable(at->operand);
            continue;
        case Op::Number:
            push(at->value);
            continue;
        case Op::BadNumber:
            throw EConvertError(badLiterals_[at->operand]);
        case Op::Variable:
            push(variable(at->operand));
            continue;
        case Op::Zero:
            push(0);
            continue;
        case Op::Plus:
            top = checked(pop() + top);
            continue;
        case Op::Minus:
            top = checked(pop() - top);
            continue;
        case Op::Times:
            top = checked(pop() * top);
            continue;
        case Op::Divide:
            top = checked(top / pop());
            continue;
        case Op::Power:
            top = checked(Operations::Power(pop(), top, check));
            continue;
        case Op::PlusNumber:
            top = checked(top + at->value);
            continue;
        case Op::PlusVariable:
            top = checked(top + variable(at->operand));
            continue;
        case Op::MinusNumber:
            top = checked(top - at->value);
            continue;
        case Op::MinusVariable:
            top = checked(top - variable(at->operand));
            continue;
        case Op::TimesNumber:
            top = checked(top * at->value);
            continue;
        case Op::TimesVariable:
            top = checked(top * variable(at->operand));
            continue;
        case Op::DivideByNumber:
            top = checked(top / at->value);
            continue;
        case Op::WholePower:
            top = checked(Operations::WholePower(top, at->operand));
            continue;
        case Op::PowerNumber:
            top = checked(Operations::NonWholePower(top, at->value, check));
            continue;
        case Op::PowerVariable:
            top = checked(Operations::Power(top, variable(at->operand), check));
            continue;
        case Op::SkipIfZero:
            if (top == 0) {
                top = 0;
                at = start + at->operand - 1;
            }
            continue;
        case Op::Negation:
            top = -top;
            continue;
#define FORMULA_RUN_FUNCTION(Kind, Code, Operation, Faults, ...)                                   \
    case Op::Kind:                                                                                 \
        top = Operations::Operation(top, check);                                                   \
        if constexpr (FunctionTable::Faults) check(top);                                           \
        continue;
            FORMULA_FUNCTIONS(FORMULA_RUN_FUNCTION)
#undef FORMULA_RUN_FUNCTION
        }
    }
    return top;
}

Extended CompiledFormula::ExecuteChecked(const Extended* Values, int High) {
    FpGuard::Clear();
    const Extended value = Execute(Values, High, Operations::CheckEachResult{});
    FpGuard::Check(value);
    return value;
}

// The samples one by one through the whole program, leaving the fault flags as they raise them.
void CompiledFormula::ExecuteEach(Extended* Values, int High, int Index, const Extended* Samples,
                                  Extended* Results, int Count) const {
    for (int i = 0; i < Count; ++i) {
        Values[Index] = Samples[i];
        Results[i] = code_.empty() ? 0 : Execute(Values, High, Operations::NoCheck{});
    }
}

namespace {

// An entry of the stack of a run in columns: a column of values, one per sample, or one value
// that every sample shares (a literal, a parameter, or what operations on those alone give).
struct Operand {
    const Extended* column = nullptr;
    Extended value = 0;

    Extended At(int i) const { return column ? column[i] : value; }
};

} // namespace

// Up to ColumnHeight samples through the program one operation at a time: each operation's
// dispatch is paid once for all of them, and their computations, independent of each other,
// overlap. A value that every sample shares is worked out once, and the sampled variable is read
// where it lies. Every sample meets the operations of Execute in its order on the same values,
// and so comes out the same bit for bit, with the same faults raised. A zero divisor stops the
// run (false), with some operations done that Execute would also have done: Execute skips the
// dividend of that sample alone.
bool CompiledFormula::ExecuteColumns(const Extended* Values, int Index, const Extended* Samples,
                                     Extended* Results, int Count) const {
    constexpr Operations::NoCheck check;
    std::array<Operand, DeepestColumns> stack;
    int depth = 0;
    // Where the entry at a depth keeps its column: the bottom one's is the results.
    const auto slot = [&](int at) {
        return at == 0 ? Results : columns_.data() + std::ptrdiff_t(at - 1) * ColumnHeight;
    };
    const auto variable = [&](int index) {
        return index == Index ? Operand{Samples} : Operand{nullptr, Values[index]};
    };
    const auto push = [&](const Operand& operand) { stack[depth++] = operand; };
    // The entry at a depth becomes operation(entry, right).
    const auto combine = [&](int at, const Operand& right, const auto& operation) {
        Operand& left = stack[at];
        if (!left.column && !right.column) {
            left.value = operation(left.value, right.value);
            return;
        }
        Extended* const out = slot(at);
        for (int i = 0; i < Count; ++i)
            out[i] = operation(left.At(i), right.At(i));
        left.column = out;
    };
    // The top two entries (the left operand below) become one.
    const auto combineTop = [&](const auto& operation) {
        --depth;
        combine(depth - 1, stack[depth], operation);
    };
    const auto withOperand = [&](const Operand& right, const auto& operation) {
        combine(depth - 1, right, operation);
    };
    const auto apply = [&](const auto& operation) {
        Operand& top = stack[depth - 1];
        if (!top.column) {
            top.value = operation(top.value);
            return;
        }
        Extended* const out = slot(depth - 1);
        for (int i = 0; i < Count; ++i)
            out[i] = operation(top.column[i]);
        top.column = out;
    };
    const auto plus = [](Extended left, Extended right) { return left + right; };
    const auto minus = [](Extended left, Extended right) { return left - right; };
    const auto times = [](Extended left, Extended right) { return left * right; };
    const auto power = [&](Extended base, Extended exponent) {
        return Operations::Power(base, exponent, check);
    };
    for (const Instruction& at : code_) {
        const Operand literal{nullptr, at.value};
        switch (at.op) {
        case Op::LoadNumber:
        case Op::Number:
            push(literal);
            continue;
        case Op::LoadVariable:
        case Op::Variable:
            push(variable(at.operand));
            continue;
        case Op::BadNumber:
            return false;
        case Op::Zero:
            push({});
            continue;
        case Op::Plus:
            combineTop(plus);
            continue;
        case Op::Minus:
            combineTop(minus);
            continue;
        case Op::Times:
            combineTop(times);
            continue;
        case Op::Divide: // the divisor lies under the dividend
            combineTop([](Extended divisor, Extended dividend) { return dividend / divisor; });
            continue;
        case Op::Power:
            combineTop(power);
            continue;
        case Op::PlusNumber:
            withOperand(literal, plus);
            continue;
        case Op::PlusVariable:
            withOperand(variable(at.operand), plus);
            continue;
        case Op::MinusNumber:
            withOperand(literal, minus);
            continue;
        case Op::MinusVariable:
            withOperand(variable(at.operand), minus);
            continue;
        case Op::TimesNumber:
            withOperand(literal, times);
            continue;
        case Op::TimesVariable:
            withOperand(variable(at.operand), times);
            continue;
        case Op::DivideByNumber:
            withOperand(literal, [](Extended left, Extended right) { return left / right; });
            continue;
        case Op::WholePower:
            apply([whole = at.operand](Extended base) {
                return Operations::WholePower(base, whole);
            });
            continue;
        case Op::PowerNumber:
            withOperand(literal, [&](Extended base, Extended exponent) {
                return Operations::NonWholePower(base, exponent, check);
            });
            continue;
        case Op::PowerVariable:
            withOperand(variable(at.operand), power);
            continue;
        case Op::SkipIfZero: {
            const Operand& divisor = stack[depth - 1];
            for (int i = 0; i < (divisor.column ? Count : 1); ++i)
                if (divisor.At(i) == 0) return false;
            continue;
        }
        case Op::Negation:
            apply([](Extended value) { return -value; });
            continue;
#define FORMULA_COLUMN_FUNCTION(Kind, Code, Operation, ...)                                        \
    case Op::Kind:                                                                                 \
        apply([&](Extended value) { return Operations::Operation(value, check); });                \
        continue;
            FORMULA_FUNCTIONS(FORMULA_COLUMN_FUNCTION)
#undef FORMULA_COLUMN_FUNCTION
        }
    }
    const Operand& result = stack[0];
    if (result.column != Results)
        for (int i = 0; i < Count; ++i)
            Results[i] = result.At(i);
    return true;
}

bool CompiledFormula::RunEach(Extended* Values, int High, int Index, const Extended* Samples,
                              Extended* Results, int Count) {
    if (!FitsValues(High) || !badLiterals_.empty() || Index < 0 || Index > High) return false;
    if (Count <= 0) return true;
    FpGuard::Clear();
    for (int first = 0; first < Count; first += ColumnHeight) {
        const int count = std::min(ColumnHeight, Count - first);
        if (code_.empty() || !inColumns_ ||
            !ExecuteColumns(Values, Index, Samples + first, Results + first, count))
            ExecuteEach(Values, High, Index, Samples + first, Results + first, count);
    }
    Values[Index] = Samples[Count - 1];
    return !FpGuard::Raised(Results[Count - 1]);
}

Extended CompiledFormula::Run(const Extended* Values, int High) {
    if (code_.empty()) return 0;
    if (!FitsValues(High) || !badLiterals_.empty()) return ExecuteChecked(Values, High);
    const Extended value = Execute(Values, High, Operations::NoCheck{});
    if (FpGuard::Raised(value)) return ExecuteChecked(Values, High);
    return value;
}
