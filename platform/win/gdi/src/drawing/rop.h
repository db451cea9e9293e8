// Raster operations evaluated bit by bit from their truth tables, so every one of the 256 ternary
// and 16 binary codes works without a table of formulas.
#pragma once

#include <cstdint>

namespace win::gdi {

// Ternary: bit (p << 2 | s << 1 | d) of code is the result for those input bits.
inline uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i)
    if (code >> i & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return r;
}

// Binary (SetROP2 codes 1-16): bit (p << 1 | d) of code - 1.
inline uint32_t Rop2(int code, uint32_t p, uint32_t d) {
  switch (code) {
    case 13: return p;       // R2_COPYPEN
    case 7: return p ^ d;    // R2_XORPEN
    case 6: return ~d;       // R2_NOT
    case 11: return d;       // R2_NOP
    default: break;
  }
  unsigned t = static_cast<unsigned>(code - 1) & 15;
  uint32_t r = 0;
  for (int i = 0; i < 4; ++i)
    if (t >> i & 1) r |= ((i & 2) ? p : ~p) & ((i & 1) ? d : ~d);
  return r;
}

inline uint8_t Rop3Code(uint32_t rop) { return static_cast<uint8_t>(rop >> 16); }
inline bool Rop3UsesSource(uint8_t c) { return ((c >> 2) ^ c) & 0x33; }
inline bool Rop3UsesPattern(uint8_t c) { return ((c >> 4) ^ c) & 0x0F; }
inline bool Rop3UsesDest(uint8_t c) { return ((c >> 1) ^ c) & 0x55; }

}  // namespace win::gdi
