// FARPOOL copies of texts, as the broker's string answers are handed out (the receiver frees).
#pragma once

#include <cstring>
#include <string_view>

#include "farpool.h"
#include "wintypes.h"

namespace qv {

// A new NUL-terminated FARPOOL copy as a message result; 0 when out of memory.
inline LRESULT FarCopy(std::string_view text) {
  auto* copy = static_cast<char*>(GLOBALALLOCPOINTER(static_cast<DWORD>(text.size() + 1)));
  if (!copy) return 0;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = 0;
  return reinterpret_cast<LRESULT>(copy);
}

}  // namespace qv
