// Copies text into a caller's buffer of size bytes, cut to fit with its terminating zero; answers the
// number of characters copied.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

namespace win {

inline int CopyText(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  int n = std::min<int>(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.data(), static_cast<size_t>(n));
  buffer[n] = 0;
  return n;
}

}  // namespace win
