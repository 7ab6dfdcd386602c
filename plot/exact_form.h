#pragma once
// Exact values in school notation: "-3", "1/2", "-7/3", "π", "-π/2", "5π/4", "√2", "-√2/2",
// "(1+√5)/2", "1-√3", "2√3". A number is taken for a form only when it lies within a few ulps of
// the form's own 80-bit value and a check at that value holds: a wrong exact value is worse than
// none. Standard C++ only.

#include "numbers/numbers.h"

#include <functional>
#include <optional>
#include <string>

// A form recognised: its text and its value rounded to 80 bits.
struct ExactForm {
    std::string text;
    Extended value = 0;
};

// How far a number may lie from a form's value to be taken for it.
constexpr int ExactFormUlps = 4;

// The simplest form within ExactFormUlps of x, tried in this order: a whole number, a fraction
// with a denominator up to 12, such a fraction of π, a quadratic irrational (a+b√d)/c with
// |a| <= 30, |b| <= 12, 1 <= c <= 12 and d square-free up to 100. The first whose value passes
// confirms is taken; none when none does.
std::optional<ExactForm> RecogniseExactForm(Extended x,
                                            const std::function<bool(Extended)>& confirms);

// Whether a and b lie within ulps units in the last place of each other (of the larger).
bool WithinUlps(Extended a, Extended b, int ulps);
