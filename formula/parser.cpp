// The parser: a recursive descent over the scanner's tokens, one level (with its own Token and
// TokenText) per group or function argument. Errors are raised with ParseError and caught by the
// nearest ParseFactor or ParseExpression, which drops what it built and lets the parse go on; the
// failure shows in FError at the end.

#include "formula/calc_express.h"
#include "formula/node_kind.h"

#include <utility>

namespace {

using NodePtr = std::unique_ptr<TExprNode>;

NodePtr MakeNode(int Kind, std::string Text, NodePtr Left, NodePtr Right = nullptr) {
    NodePtr node = NewNode();
    node->Kind = Kind;
    node->Text = std::move(Text);
    node->Left = std::move(Left);
    node->Right = std::move(Right);
    return node;
}

bool IsOperand(int Token) {
    return Token == NodeKind::Number || Token == NodeKind::Variable;
}

bool IsFunction(int Token) {
    return Token >= NodeKind::FirstFunction && Token <= NodeKind::LastFunction;
}

} // namespace

void TCalcExpress::ParseError(const std::string& Msg) {
    FError = true;
    throw EParseError(Msg);
}

// expression = term { ("+" | "-") term }, ended by the end of the formula or by a ")"
TCalcExpress::NodePtr TCalcExpress::ParseExpression(const std::string& S) {
    int Token = NodeKind::End;
    std::string TokenText;
    try {
        NodePtr Result = ParseTerm(S, Token, TokenText);
        while (Token != NodeKind::End && Token != NodeKind::Close) {
            if (Token != NodeKind::Plus && Token != NodeKind::Minus) ParseError("");
            const int Operator = Token;
            NodePtr Right = ParseTerm(S, Token, TokenText);
            Result = MakeNode(Operator, "", std::move(Result), std::move(Right));
        }
        if (Token == NodeKind::Close) --FDepth;
        return Result;
    } catch (const EParseError&) {
        return nullptr;
    }
}

// term = [sign] factor { ("*" | "/") factor }, the sign only at the start of the formula or of a
// group: "-" (optionally followed by one "+") negates the whole term, a "+" alone is skipped
TCalcExpress::NodePtr TCalcExpress::ParseTerm(const std::string& S, int& Token,
                                              std::string& TokenText) {
    bool Negate = false;
    NextToken(S, Token, TokenText);
    if (FPrevToken == NodeKind::End || FPrevToken == NodeKind::Open) {
        if (Token == NodeKind::Minus) {
            Negate = true;
            NextToken(S, Token, TokenText);
        }
        if (Token == NodeKind::Plus) NextToken(S, Token, TokenText);
    }
    NodePtr Result = ParseFactor(S, Token, TokenText);
    while (Token == NodeKind::Times || Token == NodeKind::Divide) {
        const int Operator = Token;
        NextToken(S, Token, TokenText);
        NodePtr Right = ParseFactor(S, Token, TokenText);
        Result = MakeNode(Operator, "", std::move(Result), std::move(Right));
    }
    if (Negate) Result = MakeNode(NodeKind::Negation, "", std::move(Result));
    return Result;
}

// factor = primary { "^" exponent }
// primary = "(" expression | number | variable | function "(" expression
// exponent = number | variable | "(" (number | variable) ")"
TCalcExpress::NodePtr TCalcExpress::ParseFactor(const std::string& S, int& Token,
                                                std::string& TokenText) {
    const auto openLevel = [&] {
        if (FDepth >= MaxDepth) ParseError("");
        ++FDepth;
    };
    try {
        NodePtr Result;
        if (Token == NodeKind::Open) {
            openLevel();
            Result = ParseExpression(S);
        } else if (IsOperand(Token)) {
            Result = MakeNode(Token, TokenText, nullptr);
        } else if (IsFunction(Token)) {
            const int Function = Token;
            std::string Name = TokenText;
            NextToken(S, Token, TokenText);
            if (Token != NodeKind::Open) ParseError("");
            openLevel();
            Result = MakeNode(Function, std::move(Name), ParseExpression(S));
        } else {
            ParseError("");
        }
        NextToken(S, Token, TokenText);
        while (Token == NodeKind::Power) {
            NextToken(S, Token, TokenText);
            const bool Parenthesis = Token == NodeKind::Open;
            if (Parenthesis) NextToken(S, Token, TokenText);
            if (!IsOperand(Token)) ParseError("");
            Result = MakeNode(NodeKind::Power, "", std::move(Result),
                              MakeNode(Token, TokenText, nullptr));
            if (Parenthesis) {
                NextToken(S, Token, TokenText);
                if (Token != NodeKind::Close) ParseError("");
            }
            NextToken(S, Token, TokenText);
        }
        return Result;
    } catch (const EParseError&) {
        return nullptr;
    }
}
