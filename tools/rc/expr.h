// Integer expressions of scripts and #if lines, with C's operators and RC's NOT.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "tokens.h"

namespace qvlrc {

struct Value {
  int64_t v = 0;
  bool isLong = false;  // some operand had an L suffix
};

class Expr {
 public:
  // unknown(ident) gives the value of an identifier that is not a number; it may throw.
  Expr(const std::vector<Token>& toks, size_t& pos, std::function<Value(const Token&)> unknown)
      : t_(toks), pos_(pos), unknown_(std::move(unknown)) {}

  Value Parse() { return Binary(0); }
  // Parses one operand of '|' (a term of a style expression).
  Value Term() { return Binary(kOrLevel + 1); }

 private:
  static constexpr int kOrLevel = 4;
  Value Binary(int level);
  Value Unary();
  const Token& Peek() const { return t_[pos_]; }
  int depth_ = 0;  // of parentheses and unary operators, bounded so no script exhausts the stack

  const std::vector<Token>& t_;
  size_t& pos_;
  std::function<Value(const Token&)> unknown_;
};

}  // namespace qvlrc
