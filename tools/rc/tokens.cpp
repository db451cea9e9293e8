/*
 * Splits one line, already joined and free of comments, into tokens that all carry the given
 * location. Numbers and character constants become 32-bit values, and string literals are
 * unescaped by Literal and then brought to CP1252. Nothing is kept between calls, and no End token
 * is added; callers append it. Any text that fits no token throws CompileError.
 */
#include "tokens.h"

#include <cctype>

#include "codepages.h"

namespace qvlrc {

namespace {

// The cast matters: isalpha is undefined for the negative values that bytes above 127 have where
// char is signed.
bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the string or character literal whose quote is at line[i]; advances i past it.
std::string Literal(const std::string& line, size_t& i, const Location& where) {
  const char quote = line[i++];
  std::string out;
  for (;;) {
    if (i >= line.size()) throw CompileError(where, "unterminated string");
    char c = line[i++];
    if (c == quote) {
      // "" inside a string stands for one quote, as in Windows scripts.
      if (quote == '"' && i < line.size() && line[i] == '"') {
        out.push_back('"');
        ++i;
        continue;
      }
      return out;
    }
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (i >= line.size()) throw CompileError(where, "unterminated string");
    c = line[i++];
    switch (c) {
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case 'r': out.push_back('\r'); break;
      case 'a': out.push_back('\a'); break;
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'v': out.push_back('\v'); break;
      case '\\': case '"': case '\'': case '?': out.push_back(c); break;
      case 'x': {
        // At most two digits are taken, so \x41B is the byte 65 ('A') followed by the letter B.
        int v = 0, n = 0;
        while (n < 2 && i < line.size() && HexDigit(line[i]) >= 0) v = v * 16 + HexDigit(line[i++]), ++n;
        if (n == 0) throw CompileError(where, "\\x needs hexadecimal digits");
        out.push_back(static_cast<char>(v));
        break;
      }
      default:
        if (c >= '0' && c <= '7') {
          // Up to three octal digits: \101 runs through 1 and 8 to 65. Three digits can reach 511,
          // hence the test for one byte.
          int v = c - '0', n = 1;
          while (n < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7') v = v * 8 + (line[i++] - '0'), ++n;
          if (v > 255) throw CompileError(where, "octal escape above \\377");
          out.push_back(static_cast<char>(v));
        } else {
          // Other backslashes stand for themselves, so paths like "C:\TOLVEX" survive.
          out.push_back('\\');
          // Case decides: \T keeps its backslash, while \t is a tab, so a folder name in lower
          // case may need a doubled backslash.
          out.push_back(c);
        }
    }
  }
}

}  // namespace

std::vector<Token> Tokenize(const std::string& line, const Location& where, bool utf8) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    Token t;
    t.where = where;
    if (IdentStart(c)) {
      t.kind = Token::kIdent;
      while (i < line.size() && IdentChar(line[i])) t.text.push_back(line[i++]);
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      t.kind = Token::kNumber;
      uint64_t v = 0;
      int base = 10;
      if (c == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
        base = 16;
        i += 2;
      } else if (c == '0') {
        // The leading 0 is left to the loop as a digit, so a lone 0 is still a number and 010
        // gives 8.
        base = 8;
      }
      size_t digits = 0;
      for (; i < line.size(); ++i, ++digits) {
        const int d = HexDigit(line[i]);
        // A digit too high for the base ends the number, and the check after the suffixes then
        // reports it: 09 fails at 9.
        if (d < 0 || d >= base) break;
        v = v * base + d;
        // Testing after each digit keeps v far below the 64-bit limit, however long the number is.
        if (v > 0xFFFFFFFFull) throw CompileError(where, "number too large for 32 bits");
      }
      if (base == 16 && digits == 0) throw CompileError(where, "0x needs hexadecimal digits");
      while (i < line.size() && (line[i] == 'L' || line[i] == 'l' || line[i] == 'U' || line[i] == 'u')) {
        // U is accepted but leaves no trace; only L is recorded.
        if (line[i] == 'L' || line[i] == 'l') t.isLong = true;
        ++i;
      }
      if (i < line.size() && IdentChar(line[i]))
        throw CompileError(where, "bad digit '" + std::string(1, line[i]) + "' in a number");
      t.value = static_cast<uint32_t>(v);
    } else if (c == '"') {
      t.kind = Token::kString;
      // Escapes are bytes by now and are converted with the rest: under UTF-8, \xC3\xA9 becomes
      // the single byte E9.
      std::string raw = Literal(line, i, where);
      if (utf8 && !win::cp::Utf8ToCp1252(raw, &t.text))
        throw CompileError(where, "string has characters that CP1252 cannot hold, or bad UTF-8");
      if (!utf8) t.text = std::move(raw);
    } else if (c == '\'') {
      t.kind = Token::kNumber;
      const std::string ch = Literal(line, i, where);
      // The length is counted in bytes without conversion, so a character that takes two bytes in
      // UTF-8 is refused here.
      if (ch.size() != 1) throw CompileError(where, "a character constant holds one character");
      t.value = static_cast<unsigned char>(ch[0]);
    } else {
      t.kind = Token::kPunct;
      static const char* two[] = {"<<", ">>", "&&", "||", "==", "!=", "<=", ">="};
      // Pairs are tried first, or << would come out as two < tokens. A single = is in neither list
      // and is refused.
      for (const char* p : two)
        if (line.compare(i, 2, p) == 0) t.text = p;
      if (t.text.empty()) {
        if (std::string("{}(),|&^~!+-*/%<>#").find(c) == std::string::npos)
          throw CompileError(where, "unexpected character '" + std::string(1, c) + "'");
        t.text = std::string(1, c);
      }
      i += t.text.size();
    }
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace qvlrc
