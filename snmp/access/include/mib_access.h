// MibAccess: the object through which plug-ins use the MIB translator OIDBOOK. Constructing one
// loads the compiled MIB named in the INI file (the translator counts loads, so the file is read
// once per process) and destroying it unloads it. Its members wrap the translator's exports and
// add the text forms of SNMP values; the static members need no MIB and serve without an object.
#pragma once

#include "wintypes.h"

class CStringArray;
class SnmpVar;

class MibAccess {
 public:
  MibAccess();
  explicit MibAccess(WORD& status);  // the translator's load status
  ~MibAccess();
  MibAccess(const MibAccess&) = delete;
  MibAccess& operator=(const MibAccess&) = delete;

  WORD StringToOid(LPSTR text, DWORD* arcs, WORD maximum);
  WORD OidToString(const DWORD* arcs, WORD count, LPSTR buffer, WORD length);  // always 1
  WORD IntToString(const DWORD* arcs, WORD count, LONG value, LPSTR buffer, WORD length);
  WORD UnsToString(const DWORD* arcs, WORD count, DWORD value, LPSTR buffer, WORD length);
  SHORT GetSyntax(const DWORD* arcs, WORD count);
  SHORT GetAccess(const DWORD* arcs, WORD count);
  SHORT GetSize(const DWORD* arcs, WORD count);
  DWORD GetNextIndex(const DWORD* arcs, WORD count);
  WORD GetDescr(const DWORD* arcs, WORD count, LPSTR buffer, WORD length);
  WORD GetRefer(const DWORD* arcs, WORD count, LPSTR buffer, WORD length);
  WORD GetTrapName(WORD index, LPSTR buffer, WORD length);
  WORD GetTrapNumber(DWORD generic, DWORD specific, const DWORD* enterprise, WORD count);
  LPCSTR GetTrapDescr(WORD index);  // the text inside the translator, or null

  // The first child of the identifier, in list order, whose arc is at or above *position; none:
  // position 0xFFFFFFFF, syntax 0, hasChildren 0.
  void FindChild(const DWORD* arcs, WORD count, DWORD* position, SHORT* syntax, BOOL* hasChildren);
  // "label(value)" per enumeration value, ending at the value 0; null without a first value.
  CStringArray* GetEnumLabels(const DWORD* arcs, WORD count, LPSTR buffer, WORD length);

  // TRUE when every byte is 0x20 to 0x7E, CR, LF or TAB.
  static BOOL IsPrintable(const BYTE* bytes, UINT count);
  // "%u.%u.%u.%u" when the buffer holds more than 15 characters, else nothing written.
  static void FormatIpAddress(const BYTE* address, LPSTR buffer, UINT length);
  // Mode 1 hex "01:ff", mode 2 characters, other modes characters when printable, else hex.
  // Nothing for a buffer under 2 characters; the answer is the characters written (NUL excluded).
  static UINT FormatOctets(const BYTE* bytes, UINT count, LPSTR buffer, UINT length, int mode);
  // Days, hours, minutes and seconds through language text 30000; 0 and nothing written when the
  // buffer is under 40 characters or the text does not fit its four numbers.
  static UINT FormatTimeTicks(DWORD ticks, LPSTR buffer, UINT length);

  // A binding's value as the SNMP manager shows it: 2 INT2STRING (enumerations by label), 65 and 66
  // UNS2STRING, 67 FormatTimeTicks, 4 and 68 FormatOctets mode 0, 64 FormatIpAddress, 6 OID2STRING.
  // "" for NULL, other syntaxes and a value of another class than its syntax calls for. The characters
  // written (NUL excluded).
  UINT FormatValue(const SnmpVar& var, LPSTR buffer, UINT length);

  static BOOL ParseIpAddress(LPCSTR text, BYTE* address);  // four numbers, each below 256
  static BOOL ParseLong(LPCSTR text, LONG* value);
  static BOOL ParseUnsigned(LPCSTR text, DWORD* value);
  static BOOL IsHexDigit(char c);  // '0' to '9' or 'A' to 'F': callers test upper-cased text
  // Pairs of hex digits separated by ':' (either case), a single pair included.
  static BOOL IsHexOctetText(LPCSTR text);
  // The bytes of hex-colon text; 0 when a further byte would exceed the maximum.
  static UINT ParseHexOctets(LPCSTR text, BYTE* buffer, UINT maximum);
  // Hex-colon text as its bytes, other text as its characters (0 when longer than the maximum).
  static UINT TextToOctets(LPCSTR text, BYTE* buffer, UINT maximum);

  // -1, 0, 1 in lexicographic order after trailing zero arcs are dropped; a prefix sorts first.
  static int CompareOid(const DWORD* a, WORD countA, const DWORD* b, WORD countB);
};
