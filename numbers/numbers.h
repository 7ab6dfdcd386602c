#pragma once
// The number layer: the extended type, rounding, the decimal separator, and conversions between
// text and numbers with the messages the user sees. Standard C++ only.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

using Extended = long double;
static_assert(LDBL_MANT_DIG == 64, "Extended must be the 80-bit x87 format");

// A text that is not a number of the kind asked for. what() is the message shown to the user.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Floating-point faults; what() is the exact message the user sees.
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide();
};
class EOverflow : public EMathError {
public:
    EOverflow();
};

// A decimal digit: ASCII only, whatever the locale.
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The character that numbers are read and written with, in formulas, edit boxes and labels. The
// comma until the program sets it from the user's settings.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Rounding on the x87 unit, in its rounding mode of nearest, halves to the even neighbour, which
// the program never changes: one instruction each, where the library's nearbyint saves and restores
// the whole environment and a C++ conversion switches the mode to truncation and back.

// Rounds to a whole number, halves to even. Any value: beyond 2^63 it is already whole.
inline Extended RoundToWhole(Extended value) {
    asm("frndint" : "+t"(value));
    return value;
}

// Rounds to the nearest 64-bit integer, halves to even, for a value within the signed 64-bit
// range; unchecked (beyond it, or not a number, the result is INT64_MIN and the invalid operation
// flag goes up).
inline std::int64_t RoundToInteger(Extended value) {
    std::int64_t rounded;
    asm("fistpll %0" : "=m"(rounded) : "t"(value) : "st");
    return rounded;
}

// Whether value rounds into the signed 64-bit range. Every extended from -2^63 up to, not
// including, 2^63 - 1/2 does; 2^63 - 1/2 itself goes to the even 2^63, beyond it. NaN fails both
// tests.
inline bool RoundsToInteger(Extended value) {
    return value >= -0x1p63L && value < 0x1p63L - 0.5L;
}

// Rounds to the nearest integer, halves to the even neighbour. A value outside the signed 64-bit
// range (or not a number) throws EInvalidOp. Inline, as the curves round every sample.
inline std::int64_t Round(Extended value) {
    if (!RoundsToInteger(value)) throw EInvalidOp();
    return RoundToInteger(value);
}

// n / 1000 divided in extended and stored into a double, rounded to nearest at each step. Up to
// 2^53, n is exact in a double and one double division gives the same result, sooner: the extended
// quotient could round differently only by landing on a point halfway between two doubles,
// (2j + 1) 2^(e - 54) for a quotient between 2^(e - 1) and 2^e, and n / 1000 is either that point
// or at least 2^(e - 61) away from it, sixteen times the 2^(e - 65) that extended rounding moves.
inline double Thousandths(std::int64_t n) {
    constexpr std::int64_t exactInDouble = std::int64_t(1) << 53;
    if (n >= -exactInDouble && n <= exactInDouble) return double(n) / 1000.0;
    return double(Extended(n) / 1000);
}

// Stores an extended value into a double, rounded to nearest. A value beyond the double range
// throws EOverflow instead of becoming infinite (and not a number throws EInvalidOp); a value too
// small for a double quietly becomes a denormal or 0.
inline double ToDouble(Extended value) {
    if (std::isnan(value)) throw EInvalidOp();
    const double stored = static_cast<double>(value);
    if (std::isinf(stored)) throw EOverflow();
    return stored;
}

// Whole numbers, 32-bit. Throws EConvertError("'<text>' is not a valid integer value").
int StrToInt(const std::string& text);
std::string IntToStr(std::int64_t value);

// Decimals with DecimalSeparator(): blanks around, an optional sign, digits with an optional
// separator and fraction (at least one digit), an optional exponent "e"/"E" with optional sign.
// Throws EConvertError("'<text>' is not a valid floating point value"), also for a value beyond the
// extended range; a value too small quietly becomes a denormal or 0.
Extended StrToFloat(const std::string& text);

// The general form: at most 15 significant digits, trailing zeros dropped, the separator only with
// a fraction, no grouping, an exponent form for very small or very large magnitudes. StrToFloat
// reads every text it writes.
std::string FloatToStr(Extended value);

// A number as the readout shows it: to two decimals, halves to even, in the general form. One too
// large to round so is shown as it is.
std::string TwoDecimals(Extended value);

// A name or a text as the program's messages quote it: „text“.
inline std::string InQuotes(std::string_view text) {
    return "„" + std::string(text) + "“";
}
