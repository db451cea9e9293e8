/*
 * Formats printf-style text from typed arguments into a caller's buffer, going over the format
 * twice. DirectivesMatch first checks that each directive parses and finds an argument of a
 * fitting kind. FormatInto then parses again and writes through Out, which drops what does not
 * fit. This second pass uses parse results and arguments unchecked, so it must never run without
 * the first, and both must step through arguments alike. FormatMatches runs the check alone,
 * against a list of kinds.
 */
#include <cstring>
#include <optional>
#include <string>

#include "win_format.h"

namespace win {

namespace {

// One directive after its '%'.
struct Directive {
  bool left = false, zero = false, alt = false, wide = false;
  int width = 0;
  // -1 means none given, which differs from 0: for the value 0, "%d" prints "0" but "%.0d" prints
  // nothing.
  int precision = -1;
  char type = 0;  // d i u x X c s, or '%'
};

// Bounds width and precision alike. It is tested after every digit, so the running number never
// exceeds 1024 * 10 + 9 and cannot overflow.
constexpr int kMaxWidth = 1024;

// Reads the directive at fmt (just after '%'); advances fmt. nullopt for an unknown one.
std::optional<Directive> ParseDirective(const char*& fmt) {
  Directive d;
  for (;; ++fmt) {
    if (*fmt == '-') d.left = true;
    else if (*fmt == '0') d.zero = true;
    else if (*fmt == '#') d.alt = true;
    else break;
  }
  for (; *fmt >= '0' && *fmt <= '9'; ++fmt)
    if ((d.width = d.width * 10 + (*fmt - '0')) > kMaxWidth) return std::nullopt;
  if (*fmt == '.') {
    d.precision = 0;
    for (++fmt; *fmt >= '0' && *fmt <= '9'; ++fmt)
      if ((d.precision = d.precision * 10 + (*fmt - '0')) > kMaxWidth) return std::nullopt;
  }
  // At most one size letter is read, so "%lld" is refused at its second 'l'. 'h' changes nothing,
  // since 16 bits is already the default.
  if (*fmt == 'l' || *fmt == 'L') {
    d.wide = true;
    ++fmt;
  } else if (*fmt == 'h') {
    ++fmt;
  }
  switch (*fmt) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'c': case 's':
      d.type = *fmt++;
      return d;
    case '%':
      if (d.left || d.zero || d.alt || d.width || d.precision >= 0 || d.wide) return std::nullopt;
      d.type = *fmt++;
      return d;
    // The terminating NUL lands here too, so a format ending in a lone '%' is refused and the scan
    // does not run past the end.
    default:
      return std::nullopt;
  }
}

bool Accepts(const Directive& d, FormatKind k) {
  switch (d.type) {
    case 's': return k == FormatKind::String;
    default: return k == FormatKind::Integer || k == FormatKind::Char;
  }
}

// Whether every directive of fmt is known and finds an argument of its kind.
template <typename KindAt>
bool DirectivesMatch(const char* f, size_t count, KindAt kindAt) {
  size_t next = 0;
  while (*f) {
    if (*f++ != '%') continue;
    auto d = ParseDirective(f);
    if (!d) return false;
    if (d->type == '%') continue;
    if (next >= count || !Accepts(*d, kindAt(next))) return false;
    ++next;
  }
  // Surplus arguments are accepted; only missing or unfitting ones fail.
  return true;
}

class Out {
 public:
  // One byte is kept for the NUL. A size of 0 would wrap around here, so FormatInto turns it away
  // first.
  Out(char* dst, size_t size) : dst_(dst), cap_(size - 1) {}
  void Put(char c) {
    if (n_ < cap_) dst_[n_++] = c;
  }
  void Put(const char* s, size_t len) {
    for (size_t i = 0; i < len; ++i) Put(s[i]);
  }
  void Pad(int count, char c) {
    for (int i = 0; i < count; ++i) Put(c);
  }
  int Finish() {
    dst_[n_] = 0;
    return static_cast<int>(n_);
  }

 private:
  char* dst_;
  size_t cap_;
  size_t n_ = 0;
};

void PutField(Out& out, const Directive& d, const std::string& sign, const std::string& body,
              bool numeric) {
  const int len = static_cast<int>(sign.size() + body.size());
  const int pad = d.width > len ? d.width - len : 0;
  if (d.left) {
    out.Put(sign.data(), sign.size());
    out.Put(body.data(), body.size());
    out.Pad(pad, ' ');
  } else if (numeric && d.zero && d.precision < 0) {
    // Zeros go between sign and digits: "%05d" of -42 gives "-0042".
    out.Put(sign.data(), sign.size());
    out.Pad(pad, '0');
    out.Put(body.data(), body.size());
  } else {
    out.Pad(pad, ' ');
    out.Put(sign.data(), sign.size());
    out.Put(body.data(), body.size());
  }
}

void PutNumber(Out& out, const Directive& d, int64_t raw) {
  std::string sign;
  uint64_t mag;
  if (d.type == 'd' || d.type == 'i') {
    // The casts cut the value to the directive's size: 70000 prints as 4464 with "%d" and as 70000
    // with "%ld". Holding the result in 64 bits lets even the lowest 32-bit value be negated
    // below.
    const int64_t v = d.wide ? static_cast<int32_t>(raw) : static_cast<int16_t>(raw);
    if (v < 0) sign = "-";
    mag = v < 0 ? static_cast<uint64_t>(-v) : static_cast<uint64_t>(v);
  } else {
    mag = d.wide ? static_cast<uint32_t>(raw) : static_cast<uint16_t>(raw);
  }
  const bool hex = d.type == 'x' || d.type == 'X';
  const char* digits = d.type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string body;
  // Zero leaves the body empty here; the minimum digit count below turns it into "0".
  for (uint64_t m = mag; m; m /= hex ? 16 : 10) body.insert(body.begin(), digits[m % (hex ? 16 : 10)]);
  const int minDigits = d.precision < 0 ? 1 : d.precision;
  if (static_cast<int>(body.size()) < minDigits) body.insert(0, minDigits - body.size(), '0');
  // The prefix travels as the sign so that zero padding follows it: "%#06x" of 255 gives "0x00ff".
  if (hex && d.alt && mag) sign = d.type == 'X' ? "0X" : "0x";
  PutField(out, d, sign, body, true);
}

}  // namespace

int FormatInto(char* dst, size_t dstSize, LPCSTR fmt, FormatArgs args) {
  if (!dst || dstSize == 0) return 0;
  dst[0] = 0;
  if (!fmt) return 0;
  // Check first, so that a refused format writes nothing but the empty string.
  if (!DirectivesMatch(fmt, args.count, [&](size_t i) { return args.args[i].Kind(); })) return 0;
  Out out(dst, dstSize);
  size_t next = 0;
  for (const char* f = fmt; *f;) {
    if (*f != '%') {
      out.Put(*f++);
      continue;
    }
    ++f;
    const Directive d = *ParseDirective(f);
    if (d.type == '%') {
      out.Put('%');
      continue;
    }
    const FormatArg& a = args.args[next++];
    if (d.type == 's') {
      const char* s = a.String() ? a.String() : "(null)";
      // With a precision the string is read no further than that many bytes, so it needs no NUL
      // within them.
      const size_t len = d.precision < 0 ? std::strlen(s) : strnlen(s, static_cast<size_t>(d.precision));
      PutField(out, d, "", std::string(s, len), false);
    } else if (d.type == 'c') {
      PutField(out, d, "", std::string(1, static_cast<char>(a.Integer())), false);
    } else {
      PutNumber(out, d, a.Integer());
    }
  }
  return out.Finish();
}

bool FormatMatches(std::string_view fmt, const FormatKind* kinds, size_t count) {
  const std::string text(fmt);
  // The check stops at the first NUL, so whatever followed an embedded one would go unexamined.
  if (text.find('\0') != std::string::npos) return false;
  return DirectivesMatch(text.c_str(), count, [&](size_t i) { return kinds[i]; });
}

bool FormatMatches(std::string_view fmt, std::initializer_list<FormatKind> kinds) {
  return FormatMatches(fmt, kinds.begin(), kinds.size());
}

}  // namespace win
