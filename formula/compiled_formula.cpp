#include "formula/compiled_formula.h"

#include "formula/eval_node.h"
#include "formula/node_kind.h"
#include "formula/operations.h"
#include "platform/fp_guard.h"

#include <algorithm>
#include <charconv>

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
        Emit(op, operand, value);
        deepest = std::max(deepest, ++depth);
    }

    void Leaf(const TExprNode* node) {
        if (!node) return Push(Op::Zero);
        if (node->Kind == NodeKind::Number) return Number(node->Text);
        if (node->Kind == NodeKind::Variable) return Variable(node->Text);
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

    void Variable(const std::string& text) {
        int index = -1;
        std::from_chars(text.data(), text.data() + text.size(), index);
        if (index < 0) program.hasUnknownVariable_ = true;
        program.highestVariable_ = std::max(program.highestVariable_, index);
        Push(Op::Variable, index);
    }

    static bool IsBinary(int kind) {
        using namespace NodeKind;
        return kind == Plus || kind == Minus || kind == Times || kind == Divide || kind == Power;
    }

    static bool IsUnary(int kind) {
        return kind == NodeKind::Negation || (kind >= NodeKind::Cos && kind <= NodeKind::Heaviside);
    }

    static Op UnaryOp(int kind) {
        if (kind == NodeKind::Negation) return Op::Negation;
        return static_cast<Op>(static_cast<int>(Op::Cos) + kind - NodeKind::Cos);
    }

    static Op BinaryOp(int kind) {
        switch (kind) {
        case NodeKind::Plus:
            return Op::Plus;
        case NodeKind::Minus:
            return Op::Minus;
        case NodeKind::Times:
            return Op::Times;
        case NodeKind::Divide:
            return Op::Divide;
        default:
            return Op::Power;
        }
    }

    // Left, Right, operator; a quotient is Right, the skip over a zero divisor, Left, operator.
    void Binary(Pending& current) {
        const TExprNode* node = current.node;
        const bool quotient = node->Kind == NodeKind::Divide;
        switch (current.stage++) {
        case 0:
            return Visit(quotient ? node->Right.get() : node->Left.get());
        case 1:
            if (quotient) {
                current.skip = program.code_.size();
                Emit(Op::SkipIfZero);
            }
            return Visit(quotient ? node->Left.get() : node->Right.get());
        default: {
            const std::size_t skip = current.skip;
            pending.pop_back();
            Emit(BinaryOp(node->Kind));
            --depth;
            if (quotient) program.code_[skip].operand = static_cast<int>(program.code_.size());
        }
        }
    }

    void Unary(Pending& current) {
        const int kind = current.node->Kind;
        if (current.stage++ == 0) return Visit(current.node->Left.get());
        pending.pop_back();
        Emit(UnaryOp(kind), kind);
    }

    void Visit(const TExprNode* node) {
        if (node && (IsBinary(node->Kind) || IsUnary(node->Kind)))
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
    if (!Tree) {
        stack_.clear();
        return;
    }
    Emitter emitter{*this, {}};
    emitter.Run(Tree);
    stack_.assign(emitter.deepest, 0);
}

bool CompiledFormula::FitsValues(int High) const {
    return !hasUnknownVariable_ && highestVariable_ <= High;
}

template <class Step>
Extended CompiledFormula::Execute(const Extended* Values, int High, const Step& step) const {
    Extended* top = stack_.data() - 1;
    const Instruction* const start = code_.data();
    const Instruction* const end = start + code_.size();
    for (const Instruction* at = start; at != end; ++at) {
        switch (at->op) {
        case Op::Number:
            *++top = at->value;
            continue;
        case Op::BadNumber:
            throw EConvertError(badLiterals_[at->operand]);
        case Op::Variable:
            if constexpr (Step::checks)
                if (at->operand < 0 || at->operand > High) throw EUnknownVariable();
            *++top = Values[at->operand];
            continue;
        case Op::Zero:
            *++top = 0;
            continue;
        case Op::Plus:
            --top;
            top[0] += top[1];
            break;
        case Op::Minus:
            --top;
            top[0] -= top[1];
            break;
        case Op::Times:
            --top;
            top[0] *= top[1];
            break;
        case Op::SkipIfZero:
            if (*top == 0) {
                *top = 0;
                at = start + at->operand - 1;
            }
            continue;
        case Op::Divide:
            // The divisor lies under the dividend.
            --top;
            top[0] = top[1] / top[0];
            break;
        case Op::Negation:
            *top = -*top;
            continue;
        case Op::Cos:
            *top = Operations::Cosine(*top);
            continue;
        case Op::Sin:
            *top = Operations::Sine(*top);
            continue;
        case Op::Tg:
            *top = tanl(*top);
            break;
        case Op::Cotg:
            *top = Operations::Cotangent(*top, step);
            break;
        case Op::Abs:
            *top = std::fabs(*top);
            continue;
        case Op::Sgn:
            *top = Operations::Sign(*top);
            continue;
        case Op::Sqrt:
            *top = std::sqrt(*top);
            break;
        case Op::Ln:
            *top = logl(*top);
            break;
        case Op::Exp:
            *top = expl(*top);
            break;
        case Op::ArcSin:
            *top = Operations::ArcSine(*top, step);
            break;
        case Op::ArcCos:
            *top = Operations::ArcCosine(*top, step);
            break;
        case Op::ArcTan:
            *top = atanl(*top);
            continue;
        case Op::ArcCotg:
            *top = Operations::ArcCotangent(*top);
            continue;
        case Op::Sh:
        case Op::Ch:
        case Op::Th:
        case Op::Cth:
            *top = Operations::Hyperbolic(at->operand, *top, step);
            break;
        case Op::Heaviside:
            *top = Operations::Heaviside(*top);
            continue;
        case Op::Power:
            --top;
            top[0] = Operations::Power(top[0], top[1], step);
            break;
        }
        // Only the operations that can fault reach here.
        step(*top);
    }
    return *top;
}

Extended CompiledFormula::ExecuteChecked(const Extended* Values, int High) {
    FpGuard::Clear();
    const Extended value = Execute(Values, High, Operations::CheckEachStep{});
    FpGuard::Check(value);
    return value;
}

Extended CompiledFormula::Run(const Extended* Values, int High) {
    if (code_.empty()) return 0;
    if (!FitsValues(High) || !badLiterals_.empty()) return ExecuteChecked(Values, High);
    FpGuard::Clear();
    const Extended value = Execute(Values, High, Operations::NoCheck{});
    if (const unsigned faults = FpGuard::Raised(value)) {
        ExecuteChecked(Values, High);
        // The checking run finds the same fault; should it not, the flags still speak.
        FpGuard::Throw(faults);
    }
    return value;
}
