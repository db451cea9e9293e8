// VALFMT's numbers, amounts, IPX addresses and INI colours in the operator's [intl] forms.
//
// - QV_FORMATDWORD_N2S: the number in decimal, thousands grouped with sThousand ("4,294,967,295").
// - QV_FORMATDOUBLE_N2S: at most 15 significant digits, the shortest text that shows them ("%.15g"),
//   with sDecimal, and without the leading zero of "0.5" when iLzero is 0; a non-zero flag also
//   groups the thousands of a text without exponent. Infinities and NaN have no text.
// - QV_PRICEDWORD_N2S: an amount in hundredths with iCurrDigits decimals (the hundredths rounded half
//   up to fewer), sDecimal, and the symbol placed as iCurrency says; a non-zero flag groups thousands.
// - QV_IPXADDRESS_N2S / _S2N: the 10-byte IPX address, bytes 0 to 3 the network number (most
//   significant byte first, as on the wire) and bytes 4 to 9 the node. Full network form: 8 hex
//   digits, ':', 12 hex digits; short form: the network without leading zeros (at least one digit).
//   Written in upper case; read in either case and either network form, exactly (1 to 8 network
//   digits, ':', 12 node digits, nothing else).
// - INI colours: "R G B", three decimal numbers 0 to 255 (the form of WIN.INI [colors]).
// Every text fits kMaxNumberText characters and its NUL. Converters answer non-zero on success; on
// failure a text buffer holds "" and a binary result is zeroed.
#pragma once

#include "wintypes.h"

namespace valfmt {
constexpr size_t kMaxNumberText = 31;
constexpr size_t kIpxAddressSize = 10;
}  // namespace valfmt

BOOL QV_FORMATDWORD_N2S(LPSTR buffer, DWORD value);
BOOL QV_FORMATDOUBLE_N2S(LPSTR buffer, double value, int flag);
BOOL QV_PRICEDWORD_N2S(LPSTR buffer, DWORD hundredths, int flag);

BOOL QV_IPXADDRESS_N2S(LPSTR buffer, LPCVOID address, BOOL fullNetwork);
BOOL QV_IPXADDRESS_S2N(LPVOID address, LPCSTR text);

// Reads the entry as a colour; the colour is left as it was when the entry is missing or is no colour.
BOOL QV_GETINICOLOR_CR(LPCSTR section, LPCSTR key, COLORREF* colour, LPCSTR file);
// Writes the colour's entry; a COLORREF with a non-zero high byte is no RGB colour and is refused.
BOOL QV_WRITEINICOLOR_CR(LPCSTR section, LPCSTR key, COLORREF colour, LPCSTR file);
