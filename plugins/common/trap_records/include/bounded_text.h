// Texts held in fixed fields of records that other modules filled: read up to the first NUL or the
// end of the field, written cut so the field stays terminated.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Copies at most N - 1 characters and a NUL; the rest of the field is left as it is.
template <size_t N>
void SetFieldText(char (&field)[N], const char* text) {
  const size_t n = text ? strnlen(text, N - 1) : 0;
  if (n) std::memcpy(field, text, n);
  field[n] = 0;
}
