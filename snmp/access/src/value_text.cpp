// The static members of MibAccess: value text that needs no MIB.
#include <cstdio>
#include <cstring>
#include <string>

#include "mib_access.h"
#include "valfmt.h"

// A count of 0 gives TRUE, so FormatOctets shows an empty value as empty text, not as hex.
BOOL MibAccess::IsPrintable(const BYTE* bytes, UINT count) {
  for (UINT i = 0; i < count; ++i) {
    const BYTE b = bytes[i];
    if (!((b >= 0x20 && b <= 0x7E) || b == '\r' || b == '\n' || b == '\t')) return FALSE;
  }
  return TRUE;
}

void MibAccess::FormatIpAddress(const BYTE* address, LPSTR buffer, UINT length) {
  if (!buffer || length <= 15) return;
  std::snprintf(buffer, length, "%u.%u.%u.%u", address[0], address[1], address[2], address[3]);
}

// Mode 1 forces hex and mode 2 forces characters; with any other mode the bytes decide. The result
// counts the characters written without the NUL, and output that does not fit is cut.
UINT MibAccess::FormatOctets(const BYTE* bytes, UINT count, LPSTR buffer, UINT length, int mode) {
  if (!buffer || length < 2) return 0;
  const bool hex = mode == 1 || (mode != 2 && !IsPrintable(bytes, count));
  if (!hex) {
    const UINT n = count < length - 1 ? count : length - 1;
    if (n) std::memcpy(buffer, bytes, n);
    buffer[n] = 0;
    return n;
  }
  static const char digits[] = "0123456789abcdef";
  UINT at = 0;
  for (UINT i = 0; i < count; ++i) {
    const UINT need = i == 0 ? 2 : 3;
    // With length 6, bytes 01 and ff both fit: 2 + 3 + 1 = 6 gives "01:ff". With length 5 only
    // "01" is written, never half a byte.
    if (at + need + 1 > length) break;  // the byte with its separator and the NUL
    if (i > 0) buffer[at++] = ':';
    buffer[at++] = digits[bytes[i] >> 4];
    buffer[at++] = digits[bytes[i] & 0xF];
  }
  buffer[at] = 0;
  return at;
}

BOOL MibAccess::ParseIpAddress(LPCSTR text, BYTE* address) {
  DWORD part[4];
  if (_QV_SSCANF(text, "%lu.%lu.%lu.%lu", &part[0], &part[1], &part[2], &part[3]) != 4) return FALSE;
  // All four parts are checked before any is stored, so address is unchanged when the text is
  // refused.
  for (DWORD p : part)
    if (p >= 256) return FALSE;
  for (int i = 0; i < 4; ++i) address[i] = static_cast<BYTE>(part[i]);
  return TRUE;
}

BOOL MibAccess::ParseLong(LPCSTR text, LONG* value) { return _QV_SSCANF(text, "%ld", value) == 1; }

BOOL MibAccess::ParseUnsigned(LPCSTR text, DWORD* value) { return _QV_SSCANF(text, "%lu", value) == 1; }

// Lower case is not accepted here. IsHexOctetText raises its copy to upper case first, and
// ParseHexOctets adds a to f itself.
BOOL MibAccess::IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

BOOL MibAccess::IsHexOctetText(LPCSTR text) {
  if (!text || !*text) return FALSE;
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // Each turn takes one pair, and only the end of the text after a pair gives TRUE. "0a:ff" ends
  // at 3 + 2 = 5 and passes; "0a:" fails, because no pair follows the colon.
  for (size_t i = 0;; i += 3) {
    if (i + 1 >= upper.size() || !IsHexDigit(upper[i]) || !IsHexDigit(upper[i + 1])) return FALSE;
    if (i + 2 == upper.size()) return TRUE;
    if (upper[i + 2] != ':') return FALSE;
  }
}

UINT MibAccess::ParseHexOctets(LPCSTR text, BYTE* buffer, UINT maximum) {
  auto hex = [](char c) { return IsHexDigit(c) || (c >= 'a' && c <= 'f'); };
  UINT count = 0;
  for (const char* p = text; p && hex(*p);) {
    UINT byte = 0;
    _QV_SSCANF(p, "%2x", &byte);
    // One octet too many refuses the whole text with 0 instead of returning a cut value.
    if (count >= maximum) return 0;
    buffer[count++] = static_cast<BYTE>(byte);
    // A lone digit counts as an octet, so "a:b" gives 0A and 0B.
    p += hex(p[1]) ? 2 : 1;
    if (*p != ':') break;
    ++p;
  }
  return count;
}

UINT MibAccess::TextToOctets(LPCSTR text, BYTE* buffer, UINT maximum) {
  if (!text) return 0;
  if (IsHexOctetText(text)) return ParseHexOctets(text, buffer, maximum);
  const size_t n = std::strlen(text);
  if (n > maximum) return 0;
  if (n) std::memcpy(buffer, text, n);
  return static_cast<UINT>(n);
}

int MibAccess::CompareOid(const DWORD* a, WORD countA, const DWORD* b, WORD countB) {
  while (countA > 0 && a[countA - 1] == 0) --countA;
  while (countB > 0 && b[countB - 1] == 0) --countB;
  if (countA == 0 || countB == 0) return countA == countB ? 0 : (countA == 0 ? -1 : 1);
  const WORD shorter = countA < countB ? countA : countB;
  for (WORD i = 0; i < shorter; ++i)
    if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
  return countA == countB ? 0 : (countA < countB ? -1 : 1);
}
