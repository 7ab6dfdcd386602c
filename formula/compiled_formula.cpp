#include "formula/compiled_formula.h"

#include "formula/eval_node.h"
#include "formula/functions.h"
#include "formula/node_kind.h"
#include "formula/operations.h"
#include "formula/slopes.h"
#include "numbers/fp_guard.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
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
    duals_.assign(std::size_t(emitter.deepest), Dual{});
    inColumns_ = emitter.deepest <= DeepestColumns;
    // The bottom entry's column is the caller's results: one column fewer than entries.
    columns_.assign(inColumns_ ? std::size_t(std::max(emitter.deepest - 1, 0)) * ColumnHeight : 0,
                    0);
}

bool CompiledFormula::FitsValues(int High) const {
    return !hasUnknownVariable_ && highestVariable_ <= High;
}

namespace {

// The lanes of one sample: the stack's top lives in `top_`, and `below_` points at the next value
// down. Check sees the result of every operation that can raise a fault flag.
template <class Check>
class OneSample {
public:
    OneSample(const Extended* values, int high, Extended* stack, const Check& check)
        : values_(values), high_(high), below_(stack - 1), check_(check) {}

    const Check& Checker() const { return check_; }
    bool Stopped() const { return false; }
    Extended Top() const { return top_; }

    Extended Literal(Extended value) const { return value; }
    Extended Variable(int index) const {
        if constexpr (Check::checks)
            if (index < 0 || index > high_) throw EUnknownVariable();
        return values_[index];
    }
    // The first value, on the empty stack.
    void Load(Extended value) { top_ = value; }
    void Push(Extended value) {
        *++below_ = top_;
        top_ = value;
    }
    // The top two values (the left operand below) become one.
    template <class Operation>
    void CombineTop(const Operation& operation) {
        top_ = operation(*below_--, top_);
        check_(top_);
    }
    template <class Operation>
    void Combine(Extended right, const Operation& operation) {
        top_ = operation(top_, right);
        check_(top_);
    }
    template <bool faults, class Operation>
    void Apply(const Operation& operation) {
        top_ = operation(top_);
        if constexpr (faults) check_(top_);
    }
    // Whether the divisor on top is 0, which becomes the quotient.
    bool SkipsDividend() {
        if (top_ != 0) return false;
        top_ = 0;
        return true;
    }
    [[noreturn]] void Bad(const std::string& message) const { throw EConvertError(message); }

private:
    const Extended* values_;
    int high_;
    Extended top_ = 0;
    Extended* below_;
    const Check& check_;
};

// An entry of the stack of a run in columns: a column of values, one per sample, or one value
// that every sample shares (a literal, a parameter, or what operations on those alone give).
struct Operand {
    const Extended* column = nullptr;
    Extended value = 0;

    Extended At(int i) const { return column ? column[i] : value; }
};

// The lanes of up to ColumnHeight samples of one variable, each operation over all of them before
// the next: its dispatch is paid once, and their computations, independent of each other,
// overlap. A value that every sample shares is worked out once, and the sampled variable is read
// where it lies. Faults are left in the flags; a zero divisor or a bad literal stops the run.
class Columns {
public:
    Columns(const Extended* values, int index, const Extended* samples, Extended* results,
            Extended* columns, int count)
        : values_(values), index_(index), samples_(samples), results_(results), columns_(columns),
          count_(count) {}

    const Operations::NoCheck& Checker() const { return check_; }
    bool Stopped() const { return stopped_; }
    // Leaves the bottom entry in the results.
    void Finish() const {
        const Operand& result = stack_[0];
        if (result.column != results_)
            for (int i = 0; i < count_; ++i)
                results_[i] = result.At(i);
    }

    Operand Literal(Extended value) const { return {nullptr, value}; }
    Operand Variable(int index) const {
        return index == index_ ? Operand{samples_} : Operand{nullptr, values_[index]};
    }
    void Load(const Operand& operand) { Push(operand); }
    void Push(const Operand& operand) { stack_[std::size_t(depth_++)] = operand; }
    template <class Operation>
    void CombineTop(const Operation& operation) {
        --depth_;
        Combine(depth_ - 1, stack_[std::size_t(depth_)], operation);
    }
    template <class Operation>
    void Combine(const Operand& right, const Operation& operation) {
        Combine(depth_ - 1, right, operation);
    }
    template <bool faults, class Operation>
    void Apply(const Operation& operation) {
        Operand& top = stack_[std::size_t(depth_ - 1)];
        if (!top.column) {
            top.value = operation(top.value);
            return;
        }
        Extended* const out = Slot(depth_ - 1);
        for (int i = 0; i < count_; ++i)
            out[i] = operation(top.column[i]);
        top.column = out;
    }
    // A zero divisor in any sample stops the run: the one-sample lanes skip that sample's dividend
    // alone.
    bool SkipsDividend() {
        const Operand& divisor = stack_[std::size_t(depth_ - 1)];
        for (int i = 0; i < (divisor.column ? count_ : 1); ++i)
            if (divisor.At(i) == 0) stopped_ = true;
        return false;
    }
    void Bad(const std::string&) { stopped_ = true; }

private:
    // Where the entry at a depth keeps its column: the bottom one's is the results.
    Extended* Slot(int at) const {
        return at == 0 ? results_
                       : columns_ + std::ptrdiff_t(at - 1) * CompiledFormula::ColumnHeight;
    }
    // The entry at a depth becomes operation(entry, right).
    template <class Operation>
    void Combine(int at, const Operand& right, const Operation& operation) {
        Operand& left = stack_[std::size_t(at)];
        if (!left.column && !right.column) {
            left.value = operation(left.value, right.value);
            return;
        }
        Extended* const out = Slot(at);
        for (int i = 0; i < count_; ++i)
            out[i] = operation(left.At(i), right.At(i));
        left.column = out;
    }

    const Extended* values_;
    int index_;
    const Extended* samples_;
    Extended* results_;
    Extended* columns_;
    int count_;
    std::array<Operand, CompiledFormula::DeepestColumns> stack_;
    int depth_ = 0;
    bool stopped_ = false;
    Operations::NoCheck check_;
};

// An operation's value and its derivative rule (slopes.h): the lanes of values call it as the
// value alone; the lane of derivatives reads both.
template <class Value, class Slope>
struct Rule : Value {
    Slope slope;
    Rule(Value value, Slope slope) : Value(value), slope(slope) {}
    using Value::operator();
};

// The lane of one sample that carries each value with its derivative with respect to one
// variable. It checks no step: faults are left in the flags, as for Columns. A zero divisor makes
// the quotient 0 as the language does, a jump with no slope where the divisor varies.
class Derivatives {
public:
    Derivatives(const Extended* values, int index, Dual* stack)
        : values_(values), index_(index), below_(stack - 1) {}

    const Operations::NoCheck& Checker() const { return check_; }
    bool Stopped() const { return false; }
    const Dual& Top() const { return top_; }

    Dual Literal(Extended value) const { return {value, 0, false}; }
    Dual Variable(int index) const {
        if (index == index_) return {values_[index], 1, true};
        return {values_[index], 0, false};
    }
    void Load(const Dual& value) { top_ = value; }
    void Push(const Dual& value) {
        *++below_ = top_;
        top_ = value;
    }
    template <class Operation>
    void CombineTop(const Operation& operation) {
        const Dual left = *below_--;
        top_ = Combined(left, top_, operation);
    }
    template <class Operation>
    void Combine(const Dual& right, const Operation& operation) {
        top_ = Combined(top_, right, operation);
    }
    template <bool faults, class Operation>
    void Apply(const Operation& operation) {
        const Extended value = operation(top_.value);
        if (!top_.varies)
            top_ = {value, 0, false};
        else
            top_ = {value, operation.slope(top_.value, value) * top_.slope, true};
    }
    bool SkipsDividend() {
        if (top_.value != 0) return false;
        top_ = {0, top_.varies ? Slopes::None : 0, top_.varies};
        return true;
    }
    void Bad(const std::string&) {}

private:
    template <class Operation>
    static Dual Combined(const Dual& left, const Dual& right, const Operation& operation) {
        const Extended value = operation(left.value, right.value);
        if (!left.varies && !right.varies) return {value, 0, false};
        return {value, operation.slope(left, right, value), true};
    }

    const Extended* values_;
    int index_;
    Dual top_;
    Dual* below_;
    Operations::NoCheck check_;
};

} // namespace

// One step of the program on any lanes: the one place where an operation's meaning is written,
// its value and its derivative side by side (the lanes of values read only the first).
template <class Lanes>
[[gnu::always_inline]] inline void CompiledFormula::Step(Lanes& lanes,
                                                         const Instruction*& at) const {
    const auto& check = lanes.Checker();
    const Rule plus{[](Extended left, Extended right) { return left + right; },
                    [](const Dual& left, const Dual& right, Extended value) {
                        return Slopes::Plus(left, right, value);
                    }};
    const Rule minus{[](Extended left, Extended right) { return left - right; },
                     [](const Dual& left, const Dual& right, Extended value) {
                         return Slopes::Minus(left, right, value);
                     }};
    const Rule times{[](Extended left, Extended right) { return left * right; },
                     [](const Dual& left, const Dual& right, Extended value) {
                         return Slopes::Times(left, right, value);
                     }};
    const Rule power{
        [&](Extended base, Extended exponent) { return Operations::Power(base, exponent, check); },
        [](const Dual& base, const Dual& exponent, Extended value) {
            return Slopes::Power(base, exponent, value);
        }};
    switch (at->op) {
    case Op::LoadNumber:
        return lanes.Load(lanes.Literal(at->value));
    case Op::LoadVariable:
        return lanes.Load(lanes.Variable(at->operand));
    case Op::Number:
        return lanes.Push(lanes.Literal(at->value));
    case Op::BadNumber:
        return lanes.Bad(badLiterals_[std::size_t(at->operand)]);
    case Op::Variable:
        return lanes.Push(lanes.Variable(at->operand));
    case Op::Zero:
        return lanes.Push(lanes.Literal(0));
    case Op::Plus:
        return lanes.CombineTop(plus);
    case Op::Minus:
        return lanes.CombineTop(minus);
    case Op::Times:
        return lanes.CombineTop(times);
    case Op::Divide: // the divisor lies under the dividend
        return lanes.CombineTop(
            Rule{[](Extended divisor, Extended dividend) { return dividend / divisor; },
                 [](const Dual& divisor, const Dual& dividend, Extended quotient) {
                     return Slopes::Divide(dividend, divisor, quotient);
                 }});
    case Op::Power:
        return lanes.CombineTop(power);
    case Op::PlusNumber:
        return lanes.Combine(lanes.Literal(at->value), plus);
    case Op::PlusVariable:
        return lanes.Combine(lanes.Variable(at->operand), plus);
    case Op::MinusNumber:
        return lanes.Combine(lanes.Literal(at->value), minus);
    case Op::MinusVariable:
        return lanes.Combine(lanes.Variable(at->operand), minus);
    case Op::TimesNumber:
        return lanes.Combine(lanes.Literal(at->value), times);
    case Op::TimesVariable:
        return lanes.Combine(lanes.Variable(at->operand), times);
    case Op::DivideByNumber:
        return lanes.Combine(lanes.Literal(at->value),
                             Rule{[](Extended left, Extended right) { return left / right; },
                                  [](const Dual& left, const Dual& right, Extended quotient) {
                                      return Slopes::Divide(left, right, quotient);
                                  }});
    case Op::WholePower:
        return lanes.template Apply<true>(Rule{
            [whole = at->operand](Extended base) { return Operations::WholePower(base, whole); },
            [whole = at->operand](Extended base, Extended) {
                return Slopes::WholePower(base, whole);
            }});
    case Op::PowerNumber:
        return lanes.Combine(lanes.Literal(at->value),
                             Rule{[&](Extended base, Extended exponent) {
                                      return Operations::NonWholePower(base, exponent, check);
                                  },
                                  [](const Dual& base, const Dual& exponent, Extended value) {
                                      return Slopes::Power(base, exponent, value);
                                  }});
    case Op::PowerVariable:
        return lanes.Combine(lanes.Variable(at->operand), power);
    case Op::SkipIfZero:
        if (lanes.SkipsDividend()) at = code_.data() + at->operand - 1;
        return;
    case Op::Negation:
        return lanes.template Apply<false>(Rule{
            [](Extended value) { return -value; },
            [](Extended argument, Extended value) { return Slopes::Negation(argument, value); }});
#define FORMULA_RUN_FUNCTION(Kind, Code, Operation, Faults, ...)                                   \
    case Op::Kind:                                                                                 \
        return lanes.template Apply<FunctionTable::Faults>(                                        \
            Rule{[&](Extended value) { return Operations::Operation(value, check); },              \
                 [](Extended argument, Extended value) {                                           \
                     return Slopes::Operation(argument, value);                                    \
                 }});
        FORMULA_FUNCTIONS(FORMULA_RUN_FUNCTION)
#undef FORMULA_RUN_FUNCTION
    }
}

// The program on any lanes, to its end or to a stop.
template <class Lanes>
[[gnu::always_inline]] inline bool CompiledFormula::Interpret(Lanes& lanes) const {
    const Instruction* const end = code_.data() + code_.size();
    for (const Instruction* at = code_.data(); at != end; ++at) {
        Step(lanes, at);
        if (lanes.Stopped()) return false;
    }
    return true;
}

// Inline into each caller: a run of a short formula costs little more than the call.
template <class Check>
[[gnu::always_inline]] inline Extended CompiledFormula::Execute(const Extended* Values, int High,
                                                                const Check& check) const {
    OneSample<Check> lane(Values, High, stack_.data(), check);
    Interpret(lane);
    return lane.Top();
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

// Up to ColumnHeight samples through the program in columns. Every sample meets the operations of
// Execute in its order on the same values, and so comes out the same bit for bit, with the same
// faults raised. A zero divisor stops the run (false), with some operations done that Execute
// would also have done: Execute skips the dividend of that sample alone.
bool CompiledFormula::ExecuteColumns(const Extended* Values, int Index, const Extended* Samples,
                                     Extended* Results, int Count) const {
    Columns lanes(Values, Index, Samples, Results, columns_.data(), Count);
    if (!Interpret(lanes)) return false;
    lanes.Finish();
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

Dual CompiledFormula::RunDerivative(const Extended* Values, int High, int Index) {
    constexpr Extended None = Slopes::None;
    if (code_.empty()) return {0, 0, false};
    // What cannot be run unchecked gives Run's value or error, and no slope.
    if (!FitsValues(High) || !badLiterals_.empty() || Index < 0 || Index > High)
        return {Run(Values, High), None, true};
    FpGuard::Clear();
    Derivatives lanes(Values, Index, duals_.data());
    Interpret(lanes);
    Dual result = lanes.Top();
    // A flag raised by the value's steps is an error, reported in order by Run; one raised only by
    // a derivative's leaves Run's value the same.
    if (FpGuard::Raised(result.value)) result.value = Run(Values, High);
    if (!std::isfinite(result.slope)) result.slope = None;
    return result;
}
