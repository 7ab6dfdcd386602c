// The scanner: cuts the lower-cased formula into tokens, one per request, for the parser.

#include "formula/calc_express.h"
#include "formula/characters.h"
#include "formula/functions.h"
#include "formula/node_kind.h"

#include <string_view>

namespace {

// The code of a function name, or Variable for any other identifier.
int IdentifierCode(std::string_view identifier) {
    const int code = FunctionTable::CodeOf(identifier);
    return code < 0 ? NodeKind::Variable : code;
}

int SingleCharToken(char c) {
    switch (c) {
    case '(':
        return NodeKind::Open;
    case ')':
        return NodeKind::Close;
    case '+':
        return NodeKind::Plus;
    case '*':
        return NodeKind::Times;
    case '/':
        return NodeKind::Divide;
    case '^':
        return NodeKind::Power;
    default:
        return -1;
    }
}

} // namespace

int TCalcExpress::VariableIndex(const std::string& Name) const {
    for (std::size_t i = 0; i < FVariables.size(); ++i)
        if (EqualIgnoringCase(FVariables[i], Name)) return static_cast<int>(i);
    return -1;
}

void TCalcExpress::NextToken(const std::string& S, int& Token, std::string& TokenText) {
    const int length = static_cast<int>(S.size());
    const auto at = [&](int pos) { return S[pos - 1]; };
    TokenText.clear();
    while (FPos <= length && at(FPos) == ' ')
        ++FPos;
    if (FPos > length) {
        Token = NodeKind::End;
        return;
    }
    const char c = at(FPos);
    const bool minusJoinsNumber = c == '-' && FPos < length && IsDigit(at(FPos + 1)) &&
                                  (FToken == NodeKind::End || FToken == NodeKind::Open);
    if (SingleCharToken(c) >= 0) {
        Token = SingleCharToken(c);
    } else if (c == '-' && !minusJoinsNumber) {
        Token = NodeKind::Minus;
    } else if (c == '-' || IsDigit(c)) {
        if (c == '-') ++FPos;
        ScanNumber(S, TokenText);
        if (c == '-') TokenText.insert(0, 1, '-');
        --FPos;
        Token = NodeKind::Number;
    } else if (IsLetter(c) || c == '_') {
        while (FPos <= length && IsIdentifierChar(at(FPos)))
            TokenText += at(FPos++);
        --FPos;
        Token = IdentifierCode(TokenText);
        if (Token == NodeKind::Variable) TokenText = std::to_string(VariableIndex(TokenText));
    } else {
        // A character that starts no token (a tab, a "," or "." outside a number, a byte of a
        // Cyrillic letter) fails the formula.
        ++FPos;
        ParseError("");
    }
    ++FPos;
    FPrevToken = FToken;
    FToken = Token;
}

void TCalcExpress::ScanNumber(const std::string& S, std::string& Num) {
    const int length = static_cast<int>(S.size());
    const auto at = [&](int pos) { return S[pos - 1]; };
    const auto appendDigits = [&] {
        while (FPos <= length && IsDigit(at(FPos)))
            Num += at(FPos++);
    };
    // Appends the digits that must follow a separator or an exponent mark.
    const auto appendRequiredDigits = [&] {
        if (FPos > length || !IsDigit(at(FPos))) ParseError("Грешно число.");
        appendDigits();
    };
    Num.clear();
    try {
        appendDigits();
        if (FPos > length) return;
        if (at(FPos) == DecimalSeparator()) {
            Num += at(FPos++);
            appendRequiredDigits();
        }
        if (FPos > length) return;
        if (at(FPos) == 'e' || at(FPos) == 'E') {
            Num += at(FPos++);
            if (FPos > length) ParseError("Грешно число.");
            if (at(FPos) == '+' || at(FPos) == '-') Num += at(FPos++);
            appendRequiredDigits();
        }
    } catch (const EParseError&) {
        // The parse is already marked failed; the literal so far stands as the token.
    }
}
