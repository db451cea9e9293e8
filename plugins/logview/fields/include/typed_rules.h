// The rules of the typed edit controls without a window: how one typed character turns the shown
// text into a new text and where the caret goes, and which texts are values of the type. The edit
// windows (typed_edit.h) apply them; tests drive them directly.
#pragma once

#include <optional>
#include <string>

#include "wintypes.h"

namespace typed {

// A new text and the caret position that goes with it.
struct Typed {
  std::string text;
  int caret = 0;
  bool operator==(const Typed&) const = default;
};

// Unsigned or signed numbers of 8, 16 or 32 bits in radix 2, 8, 10 or 16, from the window style:
// 0x0003 base (0 decimal, 1 binary, 2 octal, 3 hexadecimal), 0x0070 size (0x0010 8-bit, 0x0040
// 32-bit, else 16-bit), 0x0080 unsigned.
class IntegerRules {
 public:
  explicit IntegerRules(DWORD style);

  bool Allowed(char ch) const;
  // Characters of the base, a sign only first, the magnitude within the limit; "" is no number.
  bool Validate(const std::string& text) const;
  // What SetText shows of a text: the text when it is a number or empty, else "0".
  std::string Shown(const std::string& text) const;
  // '+' drops a sign, '-' puts one in front; a digit is inserted at the caret. Nullopt: refused.
  std::optional<Typed> TypeChar(const std::string& text, int caret, char ch) const;
  // Removes the character before (Backspace) or under (Delete) the caret; "0" when nothing or only a
  // sign is left. Nullopt when there is nothing to remove.
  std::optional<Typed> DeleteChar(const std::string& text, int caret, bool before) const;
  std::string Format(DWORD value) const;
  DWORD Parse(const std::string& text) const;

  int Radix() const { return radix_; }
  bool IsUnsigned() const { return unsigned_; }
  DWORD Limit() const { return limit_; }

 private:
  int base_;
  bool unsigned_;
  int radix_;
  DWORD limit_;
};

// Dates, times and both, in the [intl] forms VALFMT gives; shortDate asks for the 32-bit range.
class DateTimeRules {
 public:
  enum class Kind { Date, Time, DateTime };
  DateTimeRules(Kind kind, bool shortDate, bool conversion);

  Kind GetKind() const { return kind_; }
  std::string Blank() const;  // the blank template
  std::string Now() const;    // today's date, the current time, or both
  bool Check(const std::string& text) const;
  // The separator characters whose key jumps the caret behind the next one.
  std::string Separators() const;
  // One digit (or a designator letter) typed at the caret in overtype mode. Nullopt: refused.
  std::optional<Typed> TypeChar(const std::string& text, int caret, char ch) const;
  // The text of a stored number and back (0 for a text that is no value).
  std::string Format(DWORD number) const;
  DWORD Parse(const std::string& text) const;
  // The 8-byte form: bytes 0-3 the time half, 4-7 the date half.
  std::string FormatLong(DWORD timeHalf, DWORD dateHalf) const;
  void ParseLong(const std::string& text, DWORD* timeHalf, DWORD* dateHalf) const;

 private:
  std::optional<Typed> DateRule(const std::string& t, int x, char ch) const;
  std::optional<Typed> TimeRule(const std::string& t, int x, char ch) const;
  bool MatchDesignator(char ch, size_t p, std::string& d) const;

  Kind kind_;
  bool shortDate_;
  bool conversion_;
  std::string morning_, afternoon_;
};

// IPX addresses: network ':' node in hexadecimal; the full form has 8 network digits, the short
// one 1 to 8 without leading zeros.
class IpxRules {
 public:
  explicit IpxRules(bool fullNetwork) : full_(fullNetwork) {}
  std::string Blank() const { return full_ ? "00000000:000000000000" : "0:000000000000"; }
  bool Check(const std::string& text) const;
  std::optional<Typed> TypeChar(const std::string& text, int caret, char ch) const;
  bool FullNetwork() const { return full_; }

 private:
  bool full_;
};

// Amounts of whole units and two decimals with the decimal separator and currency symbol.
struct CurrencySettings {
  char decimal = '.';
  std::string symbol = "$";  // with the blank that placements 2 and 3 add
  bool prefix = true;        // placements 0 and 2 put the symbol in front
  // From sDecimal, sCurrency (at most 9 characters) and iCurrency as Windows reads them.
  static CurrencySettings FromProfile();
};

class CurrencyRules {
 public:
  explicit CurrencyRules(CurrencySettings settings) : s_(std::move(settings)) {}
  static constexpr DWORD kMostUnits = 42949671;  // units * 100 + 99 stays below 2^32

  std::string Format(DWORD units, WORD cents) const;
  std::string ZeroAmount() const { return Format(0, 0); }
  DWORD Parse(const std::string& text) const;  // units * 100 + cents; what the pattern reads
  bool Check(const std::string& text) const;
  std::optional<Typed> TypeChar(const std::string& text, int caret, char ch) const;
  // Delete on a digit: it becomes 0 (so the cents keep two digits). Nullopt: refused.
  std::optional<Typed> ZeroUnderCaret(const std::string& text, int caret) const;
  const CurrencySettings& Settings() const { return s_; }

 private:
  std::string Pattern(bool trailingChar) const;
  CurrencySettings s_;
};

}  // namespace typed
