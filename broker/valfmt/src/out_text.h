// How every converter hands out a text: copied with its NUL; the answer tells whether there was one.
#pragma once

#include <cstring>
#include <string>

#include "wintypes.h"

namespace valfmt {

inline BOOL PutText(LPSTR buffer, const std::string& text) {
  if (!buffer) return FALSE;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return !text.empty();
}

}  // namespace valfmt
