#pragma once
// The decimal separator inside a formula's text, for a text written under one regional setting and
// read under another.

#include <string>
#include <string_view>

// The formula with the characters a and b exchanged wherever either stands as the decimal
// separator of a number: between two digits, the first not of a name such as x1. Elsewhere neither
// is a token of the language and both stay, so a formula that fails to parse still fails, and
// words with commas between them read the same. Exchanging twice gives the text back. When a and
// b are one character, or either could stand in a name, the text stays as it is.
std::string SwapNumberSeparators(std::string_view formula, char a, char b);
