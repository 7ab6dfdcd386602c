#pragma once
// The one place that looks at the floating-point status: it clears the fault flags, reads them
// after a computation and turns a raised one into the error the user sees. Nothing else in the
// program touches the status registers or <cfenv>. Traps are never enabled: faults only raise
// sticky flags, which are read once after a whole computation.
//
// Extended arithmetic runs on the x87 unit and double arithmetic on SSE, so both the x87 status
// word and MXCSR are read. The C library's fenv calls cost far more than the evaluation of a short
// formula, so the registers are read and cleared directly.

#include "numbers/numbers.h"

class FpGuard {
public:
    // The flags of the faults that are errors; the same bits in the x87 status word and in MXCSR.
    // Underflow, denormal and inexact stay quiet.
    enum Fault : unsigned { Invalid = 0x01, ZeroDivide = 0x04, Overflow = 0x08 };
    static constexpr unsigned AnyFault = Invalid | ZeroDivide | Overflow;

    // Lowers every flag. The memory clobber keeps the computation that follows from being
    // started before the flags are cleared.
    static void Clear() noexcept {
        asm volatile("fnclex" ::: "memory");
        unsigned mxcsr;
        asm volatile("stmxcsr %0" : "=m"(mxcsr)::"memory");
        if (mxcsr & AnyFault) {
            mxcsr &= ~0x3fu;
            asm volatile("ldmxcsr %0" ::"m"(mxcsr) : "memory");
        }
    }

    // The fault flags raised since the last Clear. The result is an input of the read, so every
    // operation it depends on has run before the flags are read.
    static unsigned Raised(const Extended& result) noexcept {
        unsigned short status;
        asm volatile("fnstsw %0" : "=a"(status) : "f"(result) : "memory");
        unsigned mxcsr;
        asm volatile("stmxcsr %0" : "=m"(mxcsr)::"memory");
        return (status | mxcsr) & AnyFault;
    }

    // Throws the error of the given flags (when several are up, the invalid operation first, then
    // the division by zero, then the overflow), leaving the flags cleared.
    [[noreturn]] static void Throw(unsigned faults) {
        Clear();
        if (faults & Invalid) throw EInvalidOp();
        if (faults & ZeroDivide) throw EZeroDivide();
        throw EOverflow();
    }

    // Throws when a fault flag is up, after the computation of result.
    static void Check(const Extended& result) {
        if (const unsigned faults = Raised(result)) Throw(faults);
    }
};
