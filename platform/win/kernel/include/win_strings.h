// String functions on CP1252 text. Case rules are those of the code page (letters with accents
// included); lstrcmp and lstrcmpi compare byte values, not Windows' word-sort order.
#pragma once

#include <string>

#include "wintypes.h"

int lstrlen(LPCSTR s);                          // 0 for null
LPSTR lstrcpy(LPSTR dst, LPCSTR src);
LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int max); // at most max - 1 characters and the NUL
LPSTR lstrcat(LPSTR dst, LPCSTR src);
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);

// A "pointer" whose value fits in 16 bits is one character, as MAKELP(0, ch) was on Windows.
LPSTR AnsiUpper(LPSTR s);
LPSTR AnsiLower(LPSTR s);
UINT AnsiUpperBuff(LPSTR s, UINT length);
UINT AnsiLowerBuff(LPSTR s, UINT length);
LPSTR AnsiNext(LPCSTR p);
LPSTR AnsiPrev(LPCSTR start, LPCSTR p);
BOOL IsCharUpper(char c);
BOOL IsCharLower(char c);
BOOL IsCharAlpha(char c);
BOOL IsCharAlphaNumeric(char c);

// CP1252 <-> CP850; characters without a counterpart become a look-alike or '?'.
void AnsiToOem(LPCSTR src, LPSTR dst);
void OemToAnsi(LPCSTR src, LPSTR dst);
void AnsiToOemBuff(LPCSTR src, LPSTR dst, UINT length);
void OemToAnsiBuff(LPCSTR src, LPSTR dst, UINT length);

namespace win {
// CP1252 text as UTF-8, for the terminal and other Linux edges.
std::string AnsiToUtf8(const std::string& text);
}  // namespace win
