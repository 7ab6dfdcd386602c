#include "formula/number_separators.h"

#include "formula/characters.h"

std::string SwapNumberSeparators(std::string_view formula, char a, char b) {
    std::string text(formula);
    if (a == b || IsIdentifierChar(a) || IsIdentifierChar(b)) return text;
    // Whether the digits just passed belong to a name: a run of digits is part of the letter or
    // "_" right before it (an exponent's "e" counts too, which only keeps a failing text as it
    // is). Neither a nor b changes this, so exchanging twice finds the same places.
    bool digitsOfName = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsLetter(c) || c == '_') {
            digitsOfName = true;
        } else if (!IsDigit(c)) {
            const bool separator = (c == a || c == b) && i > 0 && IsDigit(text[i - 1]) &&
                                   !digitsOfName && i + 1 < text.size() && IsDigit(text[i + 1]);
            if (separator) text[i] = c == a ? b : a;
            digitsOfName = false;
        }
    }
    return text;
}
