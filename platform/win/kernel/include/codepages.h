// The two code pages of the session: CP1252 (ANSI, the system's text) and CP850 (OEM).
#pragma once

#include <cstdint>
#include <string>

namespace win::cp {

// Unicode of a byte, 0 where the code page has no character (CP1252 0x81, 0x8D, 0x8F, 0x90, 0x9D).
char32_t Cp1252ToUnicode(uint8_t c);
char32_t Cp850ToUnicode(uint8_t c);
// The byte of a Unicode character, or -1 when the code page lacks it.
int UnicodeToCp1252(char32_t u);
int UnicodeToCp850(char32_t u);

uint8_t AnsiToOemChar(uint8_t c);
uint8_t OemToAnsiChar(uint8_t c);
uint8_t UpperAnsi(uint8_t c);
uint8_t LowerAnsi(uint8_t c);

// UTF-8 to CP1252; false at the first character CP1252 cannot hold or at bad UTF-8.
bool Utf8ToCp1252(const std::string& in, std::string* out);

}  // namespace win::cp
