// VALFMT: the host's number and text conversions.
//
// _QV_SSCANF reads numbers out of a text with Windows 3.1 conventions and answers the number of
// items stored. Directives: %[width][h|l]type with type d u x X, %c (one character, into a char,
// white space not skipped), and %%; without 'l' a number is 16-bit, as int was on Windows 3.1,
// with 'l' 32-bit. White space in the format matches any run of
// blanks, tabs, CR, LF, VT and FF (none included); a number may be preceded by such white space; other
// characters must match exactly. The readers are exact where the C library is lax: a number out of
// the directive's range is not stored, an unsigned directive takes no sign, %x takes no "0x", and
// there is no end-of-input answer (-1): an empty text stores nothing and answers 0.
//
// Each destination is captured with its type, so a directive whose destination does not match
// (a %ld into a 16-bit variable, a %d into an unsigned one, a number into a char, a %c into a
// number, anything into a non-integer) refuses the whole call: nothing is stored and the answer is 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "wintypes.h"

namespace valfmt {

// One destination of a scan: where it is, how wide, and whether it is signed.
struct ScanTarget {
  void* where;
  uint8_t bytes;
  bool isSigned;
  bool isChar = false;

  template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
  ScanTarget(T* p) : where(p), bytes(sizeof(T)), isSigned(std::is_signed_v<T>) {}
  ScanTarget(char* p) : where(p), bytes(1), isSigned(false), isChar(true) {}
  template <typename T>
    requires(!std::is_integral_v<T> || std::is_same_v<T, bool>)
  ScanTarget(T*) = delete;
};

// The items of one call. `text` and `format` may be null (nothing is read then).
int ScanInto(LPCSTR text, LPCSTR format, const ScanTarget* targets, size_t count);

}  // namespace valfmt

template <typename... T>
int _QV_SSCANF(LPCSTR text, LPCSTR format, T*... dest) {
  const valfmt::ScanTarget list[] = {valfmt::ScanTarget(dest)..., valfmt::ScanTarget(static_cast<int*>(nullptr))};
  return valfmt::ScanInto(text, format, list, sizeof...(T));
}

#include "valfmt_dates.h"
#include "valfmt_intl.h"
#include "valfmt_numbers.h"
