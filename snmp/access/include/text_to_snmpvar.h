// The text an operator types for a SET, as a variable of the item's syntax.
#pragma once

#include "wintypes.h"

class CString;
class ObjectIdentifier;
class SnmpVar;

// A new SnmpVar (name, syntax, value) or null. withList: the text is an enumeration entry
// "label(value)" and only the value counts. On failure errorText gets language text 769, the
// value text and the syntax's text (770 unsigned, 771 integer, 772 octets, 773 IP address,
// 774 identifier) and the name stays the caller's; a syntax that takes no text gives null and no
// error text. On success the name belongs to the variable.
SnmpVar* TextToSnmpVar(LPCSTR text, BOOL withList, WORD syntax, ObjectIdentifier* name, CString& errorText);
