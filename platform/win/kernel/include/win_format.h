// wsprintf/wvsprintf with Windows' directives, bounded and type-checked.
//
// Each argument is captured with its kind (integer, character, string), so a format whose
// directives do not match its arguments is refused — the output is the empty string and the
// result 0 — instead of reading garbage. Directives: %[-][0][#][width][.precision][h|l]type with
// type d i u x X c s, and %%. Without 'l' a number is 16-bit, as int was on Windows 3.1 (%d of
// 70000 prints 4464); with 'l' it is 32-bit. Arguments the format does not use are ignored.
// Output stops at 1024 characters (and, for a char array, at its size) and is always terminated.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "wintypes.h"

namespace win {

enum class FormatKind : uint8_t { Integer, Char, String };

// One captured argument. Integers keep their bits; a directive takes 16 or 32 of them.
class FormatArg {
 public:
  template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>)
  FormatArg(T v) : kind_(FormatKind::Integer), int_(static_cast<int64_t>(v)) {}
  FormatArg(bool v) : kind_(FormatKind::Integer), int_(v ? 1 : 0) {}
  FormatArg(char c) : kind_(FormatKind::Char), int_(static_cast<unsigned char>(c)) {}
  FormatArg(const char* s) : kind_(FormatKind::String), str_(s) {}
  FormatArg(const std::string& s) : kind_(FormatKind::String), str_(s.c_str()) {}
  template <typename T>
    requires std::is_enum_v<T>
  FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
  // Any other pointer is a mistake that would have printed an address or crashed.
  template <typename T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>)
  FormatArg(T*) = delete;

  FormatKind Kind() const { return kind_; }
  int64_t Integer() const { return int_; }
  const char* String() const { return str_; }

 private:
  FormatKind kind_;
  int64_t int_ = 0;
  const char* str_ = nullptr;
};

// The arguments of one wvsprintf call.
struct FormatArgs {
  const FormatArg* args;
  size_t count;
};

constexpr size_t kWsprintfLimit = 1024;

// Formats into dst, which holds dstSize bytes (the terminator included). Answers the number of
// characters written, or 0 with an empty dst when the format is refused.
int FormatInto(char* dst, size_t dstSize, LPCSTR fmt, FormatArgs args);

// Whether fmt can be formatted with arguments of these kinds, in this order.
bool FormatMatches(std::string_view fmt, std::initializer_list<FormatKind> kinds);
bool FormatMatches(std::string_view fmt, const FormatKind* kinds, size_t count);

// The kind a C++ argument type is formatted as, for checking a language text before use.
template <typename T>
constexpr FormatKind KindOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, char>)
    return FormatKind::Char;
  else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>)
    return FormatKind::Integer;
  else
    return FormatKind::String;
}

template <typename... A>
bool FormatMatchesArgs(std::string_view fmt) {
  return FormatMatches(fmt, {KindOf<A>()...});
}

// Formatting into a std::string, for code of our own; same rules, refused formats give "".
template <typename... A>
std::string Format(LPCSTR fmt, const A&... a) {
  char buf[kWsprintfLimit + 1];
  const FormatArg list[] = {FormatArg(a)..., FormatArg(0)};
  FormatInto(buf, sizeof buf, fmt, FormatArgs{list, sizeof...(A)});
  return buf;
}

}  // namespace win

namespace win {

// The bytes a destination may take: 1024 characters and the NUL, and no more than a char
// array holds.
template <typename D>
constexpr size_t FormatLimit() {
  using T = std::remove_reference_t<D>;
  if constexpr (std::is_array_v<T>)
    return std::min(kWsprintfLimit + 1, std::extent_v<T>);
  else
    return kWsprintfLimit + 1;
}

}  // namespace win

template <typename D>
  requires std::is_convertible_v<D&&, char*>
int wvsprintf(D&& dst, LPCSTR fmt, win::FormatArgs args) {
  return win::FormatInto(dst, win::FormatLimit<D>(), fmt, args);
}

template <typename D, typename... A>
  requires std::is_convertible_v<D&&, char*>
int wsprintf(D&& dst, LPCSTR fmt, const A&... a) {
  const win::FormatArg list[] = {win::FormatArg(a)..., win::FormatArg(0)};
  return win::FormatInto(dst, win::FormatLimit<D>(), fmt, win::FormatArgs{list, sizeof...(A)});
}
