#include <array>
#include <cstring>

#include "typed_rules.h"
#include "valfmt.h"

namespace typed {
namespace {

constexpr size_t kNone = 0xFFFF;  // a missing separator counts as this position

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

size_t Find(const std::string& t, char c) {
  const size_t p = t.find(c);
  return p == std::string::npos ? kNone : p;
}
size_t FindLast(const std::string& t, char c) {
  const size_t p = t.rfind(c);
  return p == std::string::npos ? kNone : p;
}

// Where the field that x lies in (or just behind) begins.
size_t FieldStart(size_t x, size_t first, size_t last) {
  if (x <= first) return 0;
  if (x <= last) return first + 1;
  return last + 1;
}

std::string LastChars(const std::string& s, size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

// The digits of the field that begins at s0.
size_t FieldLength(const std::string& t, size_t s0, char sep) {
  size_t n = 0;
  while (s0 + n < t.size() && t[s0 + n] != sep && t[s0 + n] != ' ') ++n;
  return n;
}

}  // namespace

DateTimeRules::DateTimeRules(Kind kind, bool shortDate, bool conversion)
    : kind_(kind), shortDate_(shortDate), conversion_(conversion) {
  char buf[valfmt::kMaxDesignator + 1];
  QV_GETAM(buf);
  morning_ = buf;
  QV_GETPM(buf);
  afternoon_ = buf;
}

std::string DateTimeRules::Blank() const {
  char buf[64];
  switch (kind_) {
    case Kind::Date: QV_GETFREEDATE(buf); break;
    case Kind::Time: QV_GETFREETIME(buf); break;
    default: QV_GETFREEDATETIME(buf); break;
  }
  return buf;
}

std::string DateTimeRules::Now() const {
  char buf[64];
  switch (kind_) {
    case Kind::Date: QV_GETDATES(buf, 1); break;
    case Kind::Time: QV_GETTIMES(buf, 1); break;
    default: QV_GETDATETIMES(buf, 1); break;
  }
  return buf;
}

bool DateTimeRules::Check(const std::string& text) const {
  switch (kind_) {
    case Kind::Date: return QV_CHECKDATE(text.c_str(), shortDate_);
    case Kind::Time: return QV_CHECKTIME(text.c_str());
    default: return QV_CHECKDATETIME(text.c_str(), shortDate_);
  }
}

std::string DateTimeRules::Separators() const {
  const char date = static_cast<char>(QV_GETSDATE()), time = static_cast<char>(QV_GETSTIME());
  switch (kind_) {
    case Kind::Date: return std::string(1, date);
    case Kind::Time: return std::string(1, time);
    default: return std::string{date, time};
  }
}

std::string DateTimeRules::Format(DWORD number) const {
  char buf[64];
  switch (kind_) {
    case Kind::Date:
      if (shortDate_) {
        QV_NUM2DATE(buf, number, conversion_);
        return buf;
      }
      return FormatLong(0, number);
    case Kind::Time: QV_NUM2TIME(buf, number, conversion_); return buf;
    default: QV_NUM2DATETIME(buf, number, conversion_); return buf;
  }
}

DWORD DateTimeRules::Parse(const std::string& text) const {
  DWORD n = 0;
  switch (kind_) {
    case Kind::Date:
      if (!shortDate_) {
        DWORD timeHalf = 0;
        ParseLong(text, &timeHalf, &n);
        return n;
      }
      QV_DATE2NUM(&n, text.c_str(), conversion_);
      return n;
    case Kind::Time: QV_TIME2NUM(&n, text.c_str(), conversion_); return n;
    default: QV_DATETIME2NUM(&n, text.c_str(), conversion_); return n;
  }
}

std::string DateTimeRules::FormatLong(DWORD timeHalf, DWORD dateHalf) const {
  std::array<BYTE, 8> v{};
  for (int i = 0; i < 4; ++i) {
    v[i] = static_cast<BYTE>(timeHalf >> (8 * i));
    v[4 + i] = static_cast<BYTE>(dateHalf >> (8 * i));
  }
  char buf[99];
  switch (kind_) {
    case Kind::Date: QV_L_NUM2DATE(buf, v.data(), conversion_); break;
    case Kind::Time: QV_L_NUM2TIME(buf, v.data(), conversion_); break;
    default: QV_L_NUM2DATETIME(buf, v.data(), conversion_); break;
  }
  return buf;
}

void DateTimeRules::ParseLong(const std::string& text, DWORD* timeHalf, DWORD* dateHalf) const {
  std::array<BYTE, 8> v{};
  const std::string t = text.substr(0, 99);
  switch (kind_) {
    case Kind::Date: QV_L_DATE2NUM(v.data(), t.c_str(), conversion_); break;
    case Kind::Time: QV_L_TIME2NUM(v.data(), t.c_str(), conversion_); break;
    default: QV_L_DATETIME2NUM(v.data(), t.c_str(), conversion_); break;
  }
  auto read = [&](int at) {
    return static_cast<DWORD>(v[at]) | static_cast<DWORD>(v[at + 1]) << 8 | static_cast<DWORD>(v[at + 2]) << 16 |
           static_cast<DWORD>(v[at + 3]) << 24;
  };
  if (timeHalf) *timeHalf = read(0);
  if (dateHalf) *dateHalf = read(4);
}

std::optional<Typed> DateTimeRules::TypeChar(const std::string& t, int x, char ch) const {
  if (kind_ == Kind::Date) return DateRule(t, x, ch);
  if (kind_ == Kind::Time) return TimeRule(t, x, ch);
  const size_t space = t.find(' ');
  if (space == std::string::npos) return std::nullopt;
  if (static_cast<size_t>(x) <= space) {
    auto r = DateRule(t.substr(0, space), x, ch);
    if (!r) return std::nullopt;
    return Typed{r->text + t.substr(space), r->caret};
  }
  const int offset = static_cast<int>(space) + 1;
  auto r = TimeRule(t.substr(space + 1), x - offset, ch);
  if (!r) return std::nullopt;
  return Typed{t.substr(0, space + 1) + r->text, r->caret + offset};
}

std::optional<Typed> DateTimeRules::DateRule(const std::string& t, int caret, char ch) const {
  if (!IsDigit(ch) || caret < 0) return std::nullopt;
  const size_t x = static_cast<size_t>(caret);
  const char sep = static_cast<char>(QV_GETSDATE());
  const size_t first = Find(t, sep), last = FindLast(t, sep);
  const int order = QV_GETIDATE();
  // The field under the caret.
  static const char kFields[3][3] = {{'M', 'd', 'y'}, {'d', 'M', 'y'}, {'y', 'M', 'd'}};
  const char field = kFields[order][x <= first ? 0 : x <= last ? 1 : 2];
  const bool longYear = QV_LONGYEAR();
  const size_t s0 = FieldStart(x, first, last);
  int c = caret;

  if (field == 'y' && longYear && shortDate_) {
    // Four-digit years typed from their first digits stay within 1970 to 2106.
    const size_t e0 = x <= first ? first - 1 : x <= last ? last - 1 : t.size() - 1;
    if (e0 + 1 < s0 || e0 >= t.size()) return std::nullopt;
    std::string y = t.substr(s0, e0 - s0 + 1);
    if (y.size() != 4) return std::nullopt;
    const size_t k = x - s0;
    if (k == 0) {
      if (ch == '1' && y[0] == '2')
        y = y.substr(1) < "970" ? std::string("197") + y[3] : "1" + y.substr(1);
      else if (ch == '2' && y[0] == '1')
        y = y.substr(1) > "106" ? "2000" : "2" + y.substr(1);
      else
        y[0] = ch;
      ++c;
    } else if (k == 1) {
      if ((ch == '0' || ch == '1') && y[0] == '1')
        y = ch == '1' && y.substr(2) > "06" ? "2100" : std::string("2") + ch + y.substr(2);
      else if (ch == '9' && y[0] == '2')
        y = y.substr(2) < "70" ? std::string("197") + y[3] : "19" + y.substr(2);
      else
        y[1] = ch;
      ++c;
    } else if (k <= 3) {
      y[k] = ch;
      ++c;
    } else {
      y[2] = y[3];
      y[3] = ch;
    }
    return Typed{t.substr(0, s0) + y + t.substr(e0 + 1), c};
  }

  const bool noLeadingZero = (field == 'd' && !QV_LZDAY()) || (field == 'M' && !QV_LZMON());
  if (x < t.size() && t[x] != sep) {
    const bool fieldStart = x == 0 || x == first + 1 || x == last + 1;
    if (ch == '0' && fieldStart && x != t.size() - 1 && noLeadingZero) {
      // A zero in front of a day or month that has none: a one-digit field refuses it, a
      // two-digit one loses the digit under the caret instead.
      if (FieldLength(t, x, sep) < 2) return std::nullopt;
      return Typed{t.substr(0, x) + t.substr(x + 1), c};
    }
    std::string n = t;
    n[x] = ch;
    return Typed{n, c + 1};
  }

  // Behind a field: new digits enter on the right and the oldest drops out.
  std::string f = t.substr(s0, x - s0) + ch;
  if (f.size() == 3 && f[1] == '0') {
    if (noLeadingZero) {
      f = f.substr(2);
      --c;
    } else {
      f = LastChars(f, 2);
    }
  } else if (field == 'y' && longYear) {
    f = LastChars(f, 4);
  } else {
    if (f.size() == 2) ++c;
    f = LastChars(f, 2);
  }
  return Typed{t.substr(0, s0) + f + t.substr(x), c};
}

bool DateTimeRules::MatchDesignator(char ch, size_t p, std::string& d) const {
  std::string w = d;
  if (p < w.size())
    w[p] = ch;
  else
    w += ch;
  if ((!morning_.empty() && w == morning_) || (!afternoon_.empty() && w == afternoon_)) {
    d = w;
    return true;
  }
  auto shared = [&](const std::string& designator) {
    size_t n = 0;
    while (n < w.size() && n < designator.size() && w[n] == designator[n]) ++n;
    return n;
  };
  const std::string& chosen = shared(afternoon_) > shared(morning_) ? afternoon_ : morning_;
  if (p < chosen.size() && chosen[p] == ch) {
    d = chosen;
    return true;
  }
  return false;
}

std::optional<Typed> DateTimeRules::TimeRule(const std::string& t, int caret, char ch) const {
  if (caret < 0) return std::nullopt;
  const size_t x = static_cast<size_t>(caret);
  const char sep = static_cast<char>(QV_GETSTIME());
  const size_t first = Find(t, sep), last = FindLast(t, sep);
  size_t end = t.size();
  if (QV_GETITIME() == 0 && t.find(' ') != std::string::npos) end = t.find(' ');
  const char field = x <= first ? 'h' : x <= last ? 'm' : 's';
  int c = caret;

  if (x > end) {
    if (!IsLetter(ch)) return std::nullopt;
    std::string d = t.substr(end + 1);
    if (!MatchDesignator(ch, x - end - 1, d)) return std::nullopt;
    return Typed{t.substr(0, end + 1) + d, c + 1};
  }
  if (!IsDigit(ch)) return std::nullopt;

  const bool hourNoZero = field == 'h' && !QV_LZHOUR();
  if (x < t.size() && t[x] != sep && x != end) {
    const bool fieldStart = x == 0 || x == first + 1 || x == last + 1;
    if (ch == '0' && fieldStart && x != t.size() - 1 && hourNoZero && FieldLength(t, x, sep) == 2)
      return Typed{t.substr(0, x) + t.substr(x + 1), c};
    std::string n = t;
    n[x] = ch;
    return Typed{n, c + 1};
  }

  const size_t s0 = FieldStart(x, first, last);
  std::string f = t.substr(s0, x - s0) + ch;
  if ((f.size() == 3 && f[1] == '0') || (f.size() == 2 && f[0] == '0')) {
    if (hourNoZero) {
      f = f.substr(f.size() - 1);
      --c;
    } else {
      f = LastChars(f, 2);
    }
  } else {
    if (f.size() == 2) ++c;
    f = LastChars(f, 2);
  }
  return Typed{t.substr(0, s0) + f + t.substr(x), c};
}

}  // namespace typed
