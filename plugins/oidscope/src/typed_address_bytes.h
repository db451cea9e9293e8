// The 68-byte address record of the variable protocol and the browser: the address class name
// (32 bytes, NUL-padded), the value (32 bytes) and the 32-bit origin, little-endian.
#pragma once

#include <cstring>

#include "wintypes.h"

inline constexpr size_t kTypedAddressSize = 68;

// "IP Address" with the four bytes in packet order, every other byte 0.
inline void WriteIpTypedAddress(BYTE* out, const BYTE* ip, DWORD origin) {
  static constexpr char kIpClass[] = "IP Address";
  std::memset(out, 0, kTypedAddressSize);
  std::memcpy(out, kIpClass, sizeof kIpClass);
  std::memcpy(out + 32, ip, 4);
  for (int i = 0; i < 4; ++i) out[64 + i] = static_cast<BYTE>(origin >> (8 * i));
}
