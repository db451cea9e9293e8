// The extra bytes of a window or a class. A long keeps its 32-bit Win16 layout in the bytes; the full
// pointer-wide value rides beside it for as long as those 4 bytes are left as written.
#pragma once

#include <cstring>
#include <map>
#include <vector>

#include "wintypes.h"

namespace win {

struct ExtraBytes {
  std::vector<BYTE>& bytes;
  std::map<int, intptr_t>& wide;

  bool Fits(int offset, int size) const { return offset >= 0 && offset + size <= static_cast<int>(bytes.size()); }

  WORD GetWord(int offset) const {
    if (!Fits(offset, 2)) return 0;
    return static_cast<WORD>(bytes[offset] | bytes[offset + 1] << 8);
  }
  WORD SetWord(int offset, WORD value) {
    if (!Fits(offset, 2)) return 0;
    WORD old = GetWord(offset);
    bytes[offset] = static_cast<BYTE>(value);
    bytes[offset + 1] = static_cast<BYTE>(value >> 8);
    return old;
  }
  intptr_t GetLong(int offset) const {
    if (!Fits(offset, 4)) return 0;
    uint32_t low = static_cast<uint32_t>(GetWord(offset)) | static_cast<uint32_t>(GetWord(offset + 2)) << 16;
    auto it = wide.find(offset);
    if (it != wide.end() && static_cast<uint32_t>(it->second) == low) return it->second;
    return static_cast<int32_t>(low);
  }
  intptr_t SetLong(int offset, intptr_t value) {
    if (!Fits(offset, 4)) return 0;
    intptr_t old = GetLong(offset);
    uint32_t low = static_cast<uint32_t>(value);
    SetWord(offset, static_cast<WORD>(low));
    SetWord(offset + 2, static_cast<WORD>(low >> 16));
    wide[offset] = value;
    return old;
  }
};

}  // namespace win
