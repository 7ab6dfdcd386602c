#include "numbers/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string_view>
#include <utility>

EInvalidOp::EInvalidOp() : EMathError("Invalid floating point operation") {}
EZeroDivide::EZeroDivide() : EMathError("Floating point division by zero") {}
EOverflow::EOverflow() : EMathError("Floating point overflow") {}

namespace {

char separator = ',';

// The text without the blanks (spaces) around it.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Moves past the digits at pos; returns how many there were.
std::size_t SkipDigits(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos - start;
}

void SkipSign(std::string_view text, std::size_t& pos) {
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
}

// sign? digits (separator digits?)? | sign? separator digits, then (e|E sign? digits)?
bool IsDecimalText(std::string_view text, char decimalSeparator) {
    std::size_t pos = 0;
    SkipSign(text, pos);
    std::size_t mantissaDigits = SkipDigits(text, pos);
    if (pos < text.size() && text[pos] == decimalSeparator) {
        ++pos;
        mantissaDigits += SkipDigits(text, pos);
    }
    if (mantissaDigits == 0) return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        SkipSign(text, pos);
        if (SkipDigits(text, pos) == 0) return false;
    }
    return pos == text.size();
}

// The C library's conversion under the "C" locale, whatever the process locale is: the toolkit
// sets the user's locale for the whole process.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// Characters that show nothing, and those that steer the direction of the text around them: a
// pasted right-to-left override would turn the whole message around.
bool IsInvisibleFormat(char32_t c) {
    return c == 0xAD || c == 0x61C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
           (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0x1D173 && c <= 0x1D17A) || c == 0xE0001 ||
           (c >= 0xE0020 && c <= 0xE007F);
}

constexpr char32_t Malformed = 0xFFFFFFFF;

// The character whose UTF-8 form starts at text[at], and the number of its bytes. A byte that
// starts no well-formed form is Malformed, one byte long.
std::pair<char32_t, std::size_t> CharacterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) return {Malformed, 1};
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return {Malformed, 1};
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length};
}

std::string Escaped(char32_t c) {
    char escape[16];
    std::snprintf(escape, sizeof escape, "<U+%04X>", unsigned(c));
    return escape;
}

// The text in apostrophes for a message, as the user can read it. A message ends at its first null
// character, so the nulls a pasted text may carry (the box shows none of them) are left out; the
// invisible format characters are written as <U+XXXX>.
std::string InApostrophes(std::string_view text) {
    std::string shown = "'";
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = CharacterAt(text, at);
        if (IsInvisibleFormat(c))
            shown += Escaped(c);
        else if (c != 0)
            shown += text.substr(at, length);
        at += length;
    }
    return shown + "'";
}

EConvertError NotAFloat(const std::string& text) {
    return EConvertError(InApostrophes(text) + " is not a valid floating point value");
}

EConvertError NotAnInteger(const std::string& text) {
    return EConvertError(InApostrophes(text) + " is not a valid integer value");
}

// A finite nonzero value as 15 significant decimal digits (rounded to nearest) and the decimal
// exponent of the first one.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

DecimalDigits ToDecimalDigits(Extended value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view text(buffer, result.ptr - buffer);
    DecimalDigits decimal;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        decimal.negative = true;
        ++pos;
    }
    for (; text[pos] != 'e'; ++pos)
        if (IsDigit(text[pos])) decimal.digits += text[pos];
    std::from_chars(text.data() + pos + (text[pos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    decimal.exponent);
    return decimal;
}

std::string FixedForm(const std::string& digits, int exponent) {
    // Appended piece by piece: GCC 12 takes "0" + a temporary string for overlapping copies
    // (-Wrestrict).
    if (exponent < 0) {
        std::string text = "0";
        text += separator;
        text.append(std::size_t(-exponent - 1), '0');
        return text + digits;
    }
    const std::size_t wholeDigits = exponent + 1;
    if (digits.size() <= wholeDigits) return digits + std::string(wholeDigits - digits.size(), '0');
    return digits.substr(0, wholeDigits) + separator + digits.substr(wholeDigits);
}

std::string ExponentForm(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += separator + digits.substr(1);
    return text + "E" + std::to_string(exponent);
}

} // namespace

char DecimalSeparator() {
    return separator;
}

void SetDecimalSeparator(char decimalSeparator) {
    separator = decimalSeparator;
}

int StrToInt(const std::string& text) {
    const std::string_view trimmed = Trimmed(text);
    std::size_t pos = 0;
    SkipSign(trimmed, pos);
    const std::size_t digitsStart = pos;
    if (SkipDigits(trimmed, pos) == 0 || pos != trimmed.size()) throw NotAnInteger(text);
    // from_chars takes no "+"; the digits alone are read and the sign applied in 64 bits.
    std::int64_t magnitude = 0;
    const auto result =
        std::from_chars(trimmed.data() + digitsStart, trimmed.data() + trimmed.size(), magnitude);
    if (result.ec != std::errc()) throw NotAnInteger(text);
    const std::int64_t value = trimmed[0] == '-' ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) throw NotAnInteger(text);
    return static_cast<int>(value);
}

std::string IntToStr(std::int64_t value) {
    return std::to_string(value);
}

Extended StrToFloat(const std::string& text) {
    std::string number(Trimmed(text));
    if (!IsDecimalText(number, separator)) throw NotAFloat(text);
    for (char& c : number)
        if (c == separator) c = '.';
    const Extended value = strtold_l(number.c_str(), nullptr, CLocale());
    if (std::isinf(value)) throw NotAFloat(text);
    return value;
}

std::string FloatToStr(Extended value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";
    DecimalDigits decimal = ToDecimalDigits(value);
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
    const bool fixed = decimal.exponent >= -5 && decimal.exponent < 15;
    const std::string text = fixed ? FixedForm(decimal.digits, decimal.exponent)
                                   : ExponentForm(decimal.digits, decimal.exponent);
    return decimal.negative ? "-" + text : text;
}

std::string TwoDecimals(Extended value) {
    const Extended hundredths = value * 100;
    if (!RoundsToInteger(hundredths)) return FloatToStr(value);
    return FloatToStr(static_cast<double>(Extended(RoundToInteger(hundredths)) / 100));
}
