#pragma once
// One node of an expression tree. Every node owns its children; a tree has no sharing and no
// cycles. Releasing never recurses, so a tree of any depth (a sum of a million terms is a chain a
// million nodes deep) is released safely.

#include <memory>
#include <string>

struct TExprNode {
    int Kind = 0;
    // The literal of a number (with a joined "-"), the index of a variable in decimal ("-1" for a
    // name that is not a variable), the name of a function; empty otherwise.
    std::string Text;
    std::unique_ptr<TExprNode> Left;  // the only operand, the left operand, or the base
    std::unique_ptr<TExprNode> Right; // the right operand or the exponent

    TExprNode() = default;
    TExprNode(const TExprNode&) = delete;
    TExprNode& operator=(const TExprNode&) = delete;
    ~TExprNode();
};

// A node of kind 0 with empty text and no children.
std::unique_ptr<TExprNode> NewNode();

// Releases Node and its descendants, each node after its Left and then its Right subtree; accepts
// null. Returns null, so that `Tree = FreeTree(std::move(Tree));` releases and clears in one step.
std::unique_ptr<TExprNode> FreeTree(std::unique_ptr<TExprNode> Node);
