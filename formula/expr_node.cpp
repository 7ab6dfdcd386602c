#include "formula/expr_node.h"

#include <utility>
#include <vector>

std::unique_ptr<TExprNode> NewNode() {
    return std::make_unique<TExprNode>();
}

TExprNode::~TExprNode() {
    // Children are released through FreeTree's loop rather than by their own destructors
    // calling each other down the tree.
    Left = FreeTree(std::move(Left));
    Right = FreeTree(std::move(Right));
}

std::unique_ptr<TExprNode> FreeTree(std::unique_ptr<TExprNode> Node) {
    // Post-order without recursion: a node is released once both its subtrees are gone, so by
    // the time a node's destructor runs it has no children left.
    std::vector<std::unique_ptr<TExprNode>> pending;
    if (Node) pending.push_back(std::move(Node));
    while (!pending.empty()) {
        TExprNode& top = *pending.back();
        std::unique_ptr<TExprNode> child = top.Left ? std::move(top.Left) : std::move(top.Right);
        if (child)
            pending.push_back(std::move(child));
        else
            pending.pop_back();
    }
    return nullptr;
}
