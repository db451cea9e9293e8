/*
 * Converts an IPX address, four network bytes and six node bytes with the high byte first, to text
 * such as "1A:00001B2C3D4E" and back.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "out_text.h"
#include "valfmt_numbers.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

BOOL QV_IPXADDRESS_N2S(LPSTR buffer, LPCVOID address, BOOL fullNetwork) {
  if (!address) return valfmt::PutText(buffer, "");
  const BYTE* a = static_cast<const BYTE*>(address);
  const DWORD network = static_cast<DWORD>(a[0]) << 24 | static_cast<DWORD>(a[1]) << 16 |
                        static_cast<DWORD>(a[2]) << 8 | a[3];
  char text[32];
  // With fullNetwork, network 0x1A prints as "0000001A", without it as "1A".
  std::snprintf(text, sizeof text, fullNetwork ? "%08X:%02X%02X%02X%02X%02X%02X" : "%X:%02X%02X%02X%02X%02X%02X",
                network, a[4], a[5], a[6], a[7], a[8], a[9]);
  return valfmt::PutText(buffer, text);
}

BOOL QV_IPXADDRESS_S2N(LPVOID address, LPCSTR text) {
  if (!address) return FALSE;
  BYTE* out = static_cast<BYTE*>(address);
  // Cleared first and filled last, so a refused text leaves a zeroed address and not half of one.
  std::memset(out, 0, valfmt::kIpxAddressSize);
  if (!text) return FALSE;
  const char* colon = std::strchr(text, ':');
  if (!colon) return FALSE;
  const size_t networkDigits = static_cast<size_t>(colon - text);
  // Eight digits are what 32 bits can hold; with exactly twelve node digits the loop below cannot
  // run past the NUL.
  if (networkDigits < 1 || networkDigits > 8 || std::strlen(colon + 1) != 12) return FALSE;
  BYTE value[valfmt::kIpxAddressSize] = {};
  DWORD network = 0;
  for (size_t i = 0; i < networkDigits; ++i) {
    const int d = HexDigit(text[i]);
    if (d < 0) return FALSE;
    network = network << 4 | static_cast<DWORD>(d);
  }
  for (int i = 0; i < 4; ++i) value[i] = static_cast<BYTE>(network >> (24 - 8 * i));
  for (int i = 0; i < 6; ++i) {
    const int hi = HexDigit(colon[1 + 2 * i]);
    const int lo = HexDigit(colon[2 + 2 * i]);
    if (hi < 0 || lo < 0) return FALSE;
    value[4 + i] = static_cast<BYTE>(hi << 4 | lo);
  }
  std::memcpy(out, value, sizeof value);
  return TRUE;
}
