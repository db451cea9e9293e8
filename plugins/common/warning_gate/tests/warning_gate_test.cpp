/*
 * Stands in for message loops by calling the gate again from inside show, then checks which boxes
 * came up and in what order.
 */
#include "warning_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(WarningGate, NoBoxOfAKindOpensInsideAnotherOfThatKind) {
  WarningGate gate;
  std::vector<std::string> shown;
  int depth = 0, deepest = 0;
  std::function<void(DWORD, int)> warn = [&](DWORD kind, int nested) {
    gate.Warn(
        kind,
        [&] {
          deepest = std::max(deepest, ++depth);
          shown.push_back("box " + std::to_string(kind));
          // What the box's message loop lets in meanwhile: more of the kind, and one of another kind.
          for (int i = 0; i < nested; ++i) warn(kind, nested);
          if (kind == 1) warn(2, 0);
          --depth;
        },
        [&](DWORD n) { shown.push_back(std::to_string(n) + " more of " + std::to_string(kind)); });
  };
  warn(1, 3);
  // The three nested warnings of kind 1 are only counted and come as one message with n = 3, while
  // kind 2 has its own gate and opens at depth 2.
  EXPECT_EQ(shown, (std::vector<std::string>{"box 1", "box 2", "3 more of 1"}));
  EXPECT_EQ(deepest, 2) << "only another kind may stand inside a box";
  shown.clear();
  warn(1, 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"box 1", "box 2"})) << "the gates open again once the boxes are gone";
}
