/*
 * Evaluates integer expressions while parsing them. Binary handles one level of operators and
 * calls itself for the next tighter one until Unary reads an operand; Unary goes back to Parse for
 * parentheses. Both advance pos_, which is the caller's variable, so on return it stands at the
 * first token not used. The list must end in an End token, since Peek checks no bounds.
 */
#include "expr.h"

#include <string>

namespace qvlrc {

namespace {

// Binary operators by level, lowest first.
const std::vector<std::vector<std::string>> kLevels = {
    {"||"}, {"&&"}, {"==", "!="}, {"<", ">", "<=", ">="}, {"|"}, {"^"}, {"&"}, {"<<", ">>"},
    {"+", "-"}, {"*", "/", "%"}};

int64_t Apply(const std::string& op, int64_t a, int64_t b, const Location& where) {
  if ((op == "/" || op == "%") && b == 0) throw CompileError(where, "division by zero");
  if (op == "||") return a || b;
  if (op == "&&") return a && b;
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  if (op == "<") return a < b;
  if (op == ">") return a > b;
  if (op == "<=") return a <= b;
  if (op == ">=") return a >= b;
  if (op == "|") return a | b;
  if (op == "^") return a ^ b;
  if (op == "&") return a & b;
  // C++ leaves shifts by a negative count or by 64 and more undefined, so those give 0. The left
  // shift runs unsigned: 1 << 31 is 2147483648 here, and Binary then narrows it to -2147483648.
  if (op == "<<") return b < 0 || b > 63 ? 0 : static_cast<int64_t>(static_cast<uint64_t>(a) << b);
  if (op == ">>") return b < 0 || b > 63 ? 0 : a >> b;
  if (op == "+") return a + b;
  if (op == "-") return a - b;
  if (op == "*") return a * b;
  if (op == "/") return a / b;
  return a % b;
}

}  // namespace

// The loop groups operators of one level to the left: 10 - 4 - 3 gives 6, then 3. Term starts at
// level 5, just past '|', so a level added before '|' in kLevels must move kOrLevel too.
Value Expr::Binary(int level) {
  if (level >= static_cast<int>(kLevels.size())) return Unary();
  Value left = Binary(level + 1);
  for (;;) {
    const Token& t = Peek();
    bool matched = false;
    if (t.kind == Token::kPunct)
      for (const std::string& op : kLevels[level])
        if (t.text == op) matched = true;
    if (!matched) return left;
    const std::string op = t.text;
    const Location where = t.where;
    ++pos_;
    Value right = Binary(level + 1);
    // Values stay within 32 bits, as the resource compiler of Windows computed them.
    left.v = static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(Apply(op, left.v, right.v, where))));
    left.isLong = left.isLong || right.isLong;
  }
}

Value Expr::Unary() {
  // The destructor lowers the count on return, so only open nesting counts: 300 operands side by
  // side pass, 257 open parentheses do not.
  struct Nest {
    int& d;
    explicit Nest(int& depth, const Location& where) : d(depth) {
      if (++d > 256) throw CompileError(where, "expression nested too deeply");
    }
    ~Nest() { --d; }
  } nest(depth_, Peek().where);
  const Token& t = Peek();
  if (t.kind == Token::kPunct && (t.text == "-" || t.text == "~" || t.text == "!" || t.text == "+")) {
    const std::string op = t.text;
    ++pos_;
    Value v = Unary();
    v.v = op == "-" ? -v.v : op == "~" ? ~v.v : op == "!" ? !v.v : v.v;
    return v;
  }
  if (t.kind == Token::kIdent && t.text == "NOT") {
    ++pos_;
    Value v = Unary();
    v.v = ~v.v;
    return v;
  }
  if (t.kind == Token::kPunct && t.text == "(") {
    ++pos_;
    Value v = Parse();
    if (Peek().kind != Token::kPunct || Peek().text != ")") throw CompileError(Peek().where, "')' expected");
    ++pos_;
    return v;
  }
  if (t.kind == Token::kNumber) {
    ++pos_;
    return Value{static_cast<int64_t>(t.value), t.isLong};
  }
  if (t.kind == Token::kIdent) {
    ++pos_;
    return unknown_(t);
  }
  throw CompileError(t.where, t.kind == Token::kEnd ? "number expected at the end of the line"
                                                    : "number expected, not '" + t.text + "'");
}

}  // namespace qvlrc
