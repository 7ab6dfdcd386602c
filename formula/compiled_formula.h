#pragma once
// A parsed formula flattened into a program for a value stack: what Evaluate runs for every sample
// of every curve. Literals are converted once, when the program is built; running it allocates
// nothing and works on no text. The top of the stack is kept apart (in a register), and an
// operation whose right operand is a literal or a variable takes it directly. A batch of samples
// runs the program in columns: each operation over every sample of the batch before the next.
//
// A run clears nothing and reads the fault flags only once, at the end. When one is up (raised by
// this run, or left by an earlier computation) it runs again with the flags cleared, checking
// after every step, to report the first fault in evaluation order as EvalNode would, or to
// return the value when the flag was not its own.

#include "formula/expr_node.h"
#include "formula/functions.h"
#include "formula/slopes.h"
#include "numbers/numbers.h"

#include <cstdint>
#include <string>
#include <vector>

class CompiledFormula {
public:
    // How many samples a column holds: RunEach takes its samples in columns of this many.
    static constexpr int ColumnHeight = 64;
    // Beyond this depth of the stack a program runs its samples one by one: its columns would take
    // more memory than the dispatch they save is worth.
    static constexpr int DeepestColumns = 32;

    // Replaces the program with that of Tree (a tree the parser accepted; null gives an empty
    // program, which evaluates to 0). Builds without recursion, for trees of any depth.
    void Compile(const TExprNode* Tree);

    // The value of the formula for Values[0..High], with the errors of EvalNode.
    Extended Run(const Extended* Values, int High);

    // The values of the formula for Count samples of one variable: Results[i] is what Run gives
    // with Values[Index] set to Samples[i]. Faults are looked for once, after the last sample:
    // when one was raised (or the program can fault without a flag: a bad literal, a variable
    // outside the values), it returns false and the results are not to be used; the caller then
    // takes the samples one by one with Run, which reports the first error where it arises.
    // Values[Index] is left changed. Results and Samples do not overlap.
    bool RunEach(Extended* Values, int High, int Index, const Extended* Samples, Extended* Results,
                 int Count);

    // The value of Run with its derivative with respect to Values[Index], through the same steps:
    // the value is Run's bit for bit, with its errors. The slope is NaN where the derivative does
    // not exist or is not finite (a corner, a jump, a vertical tangent, an overflow).
    Dual RunDerivative(const Extended* Values, int High, int Index);

private:
    enum class Op : std::uint8_t {
        // the first value, on the empty stack: nothing lies below to be kept
        LoadNumber,
        LoadVariable,
        // push a value
        Number,
        BadNumber, // a literal beyond the extended range: its conversion error, when reached
        Variable,
        Zero,
        // combine the top two values
        Plus,
        Minus,
        Times,
        Divide, // the divisor lies under the dividend
        Power,
        // combine the top value with a literal or a variable
        PlusNumber,
        PlusVariable,
        MinusNumber,
        MinusVariable,
        TimesNumber,
        TimesVariable,
        DivideByNumber, // a literal other than 0
        WholePower,     // a literal exponent that takes the integer power
        PowerNumber,
        PowerVariable,
        // the divisor is on top: when it is 0, it becomes the quotient 0 and the dividend and the
        // division are skipped
        SkipIfZero,
        // functions of the top value
        Negation,
#define FORMULA_FUNCTION_OP(Kind, ...) Kind,
        FORMULA_FUNCTIONS(FORMULA_FUNCTION_OP)
#undef FORMULA_FUNCTION_OP
    };

    struct Instruction {
        Op op;
        int operand = 0; // variable index, jump target, whole exponent or bad literal index
        Extended value = 0;
    };

    struct Emitter;

    // One interpreter serves a single sample and a column of samples: Step gives each operation
    // its meaning once, on lanes that hold one value or a column of them.
    template <class Lanes>
    bool Interpret(Lanes& lanes) const;
    template <class Lanes>
    void Step(Lanes& lanes, const Instruction*& at) const;
    template <class Check>
    Extended Execute(const Extended* Values, int High, const Check& check) const;
    bool ExecuteColumns(const Extended* Values, int Index, const Extended* Samples,
                        Extended* Results, int Count) const;
    void ExecuteEach(Extended* Values, int High, int Index, const Extended* Samples,
                     Extended* Results, int Count) const;
    Extended ExecuteChecked(const Extended* Values, int High);
    bool FitsValues(int High) const;

    std::vector<Instruction> code_;
    mutable std::vector<Extended> stack_;   // scratch space of a run, sized by Compile
    mutable std::vector<Extended> columns_; // the same for a run in columns, one per stack entry
                                            // above the bottom one
    mutable std::vector<Dual> duals_;       // the same for a run with derivatives
    bool inColumns_ = false;                // whether RunEach takes its samples in columns
    std::vector<std::string> badLiterals_;
    int highestVariable_ = -1;
    bool hasUnknownVariable_ = false;
};
