/*
 * Keeps a colour in a profile file as three decimal numbers, red first, and reads it back.
 */
#include <cstdio>

#include "valfmt.h"
#include "win_profile.h"

BOOL QV_GETINICOLOR_CR(LPCSTR section, LPCSTR key, COLORREF* colour, LPCSTR file) {
  if (!section || !key || !colour) return FALSE;
  char text[32];
  GetPrivateProfileString(section, key, "", text, sizeof text, file);
  WORD r = 0, g = 0, b = 0;
  char extra = 0;
  // The trailing %c must find nothing: "1 2 3x" counts four and is refused, and the caller's
  // colour stays as it was.
  if (_QV_SSCANF(text, "%u %u %u%c", &r, &g, &b, &extra) != 3 || r > 255 || g > 255 || b > 255) return FALSE;
  *colour = static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 | static_cast<COLORREF>(b) << 16;
  return TRUE;
}

BOOL QV_WRITEINICOLOR_CR(LPCSTR section, LPCSTR key, COLORREF colour, LPCSTR file) {
  // 0xC08040 is written as "64 128 192"; a set top byte is refused.
  if (!section || !key || (colour >> 24) != 0) return FALSE;
  char text[16];
  std::snprintf(text, sizeof text, "%u %u %u", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  return WritePrivateProfileString(section, key, text, file);
}
