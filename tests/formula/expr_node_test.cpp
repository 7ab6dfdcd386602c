#include "formula/compiled_formula.h"
#include "formula/eval_node.h"
#include "formula/expr_node.h"
#include "formula/node_kind.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TExprNode> Node(int kind, std::string text = "",
                                std::unique_ptr<TExprNode> left = nullptr,
                                std::unique_ptr<TExprNode> right = nullptr) {
    auto node = NewNode();
    node->Kind = kind;
    node->Text = std::move(text);
    node->Left = std::move(left);
    node->Right = std::move(right);
    return node;
}

// A chain depth nodes deep, growing on the left (as a long sum does) or on the right.
std::unique_ptr<TExprNode> Chain(int depth, bool onLeft) {
    auto tree = Node(NodeKind::Number, "1");
    for (int i = 0; i < depth; ++i) {
        auto leaf = Node(NodeKind::Number, "1");
        tree = onLeft ? Node(NodeKind::Plus, "", std::move(tree), std::move(leaf))
                      : Node(NodeKind::Plus, "", std::move(leaf), std::move(tree));
    }
    return tree;
}

TEST(ExprNode, NewNodeIsEmpty) {
    const auto node = NewNode();
    EXPECT_EQ(node->Kind, 0);
    EXPECT_EQ(node->Text, "");
    EXPECT_EQ(node->Left, nullptr);
    EXPECT_EQ(node->Right, nullptr);
}

TEST(ExprNode, FreeTreeAcceptsNilAndReturnsNil) {
    EXPECT_EQ(FreeTree(nullptr), nullptr);
    auto tree = Chain(3, true);
    tree = FreeTree(std::move(tree));
    EXPECT_EQ(tree, nullptr);
}

TEST(ExprNode, TreesOfAnyDepthAreReleasedWithoutExhaustingTheStack) {
    for (const bool onLeft : {true, false}) {
        SCOPED_TRACE(onLeft ? "left chain" : "right chain");
        EXPECT_EQ(FreeTree(Chain(1'000'000, onLeft)), nullptr);
        auto dropped = Chain(1'000'000, onLeft); // released by its owner going away
    }
}

// Kinds outside the table are worth 0 and their operands are never evaluated, in the tree
// evaluator and in the compiled program alike.
TEST(ExprNode, KindsOutsideTheTableYieldZeroWithoutEvaluatingOperands) {
    const Extended values[] = {-1};
    for (const int kind : {0, 1, 2, 28, 29, 30, 32, -5}) {
        SCOPED_TRACE(kind);
        const auto faulty = [] {
            return Node(NodeKind::Sqrt, "sqrt", Node(NodeKind::Variable, "0"));
        };
        const auto tree = Node(kind, "", faulty(), faulty());
        EXPECT_EQ(EvalNode(tree.get(), values, 0), 0);
        CompiledFormula program;
        program.Compile(tree.get());
        EXPECT_EQ(program.Run(values, 0), 0);
    }
}

TEST(ExprNode, EvalNodeOfNilIsZero) {
    EXPECT_EQ(EvalNode(nullptr, nullptr, -1), 0);
}

} // namespace
