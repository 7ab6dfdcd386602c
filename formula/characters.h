#pragma once
// The characters of the formula language: bytes, ASCII letters and digits only, whatever the
// locale. A byte of a Cyrillic letter is none of them.

#include "numbers/numbers.h"

#include <string>
#include <string_view>

constexpr bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A character that may stand in a name after its first (a letter or "_").
constexpr bool IsIdentifierChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}

constexpr char LowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string LowerCased(std::string text) {
    for (char& c : text)
        c = LowerCase(c);
    return text;
}

constexpr bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerCase(a[i]) != LowerCase(b[i])) return false;
    return true;
}
