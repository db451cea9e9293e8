// Host names from a hosts-style text file (the file [UDP] hostsTable names; Debian's /etc/hosts
// has the same form): "address name [name ...]" per line, '#' starting a comment.
#pragma once

#include <string>

#include "wintypes.h"

// Files larger than this are not read: a hosts table is a few kilobytes.
inline constexpr LONG kHostsFileLimit = 1 << 20;

// The first line on which key stands as a whole word (case-insensitive, comment cut off), in its
// case in the file; FALSE when the file cannot be read or no line has the key.
BOOL LookupHostsFile(LPCSTR key, LPCSTR path, std::string& line);

// TRUE with the 4 address bytes when the name is a dotted IPv4 address or a name in the file.
BOOL HostNameToAddress(LPCSTR name, BYTE* address, LPCSTR path);

// The first name after the address on its line in the file (only when lookUp is set), or the
// dotted address when there is none or it does not fit the buffer with its NUL.
void AddressToHostName(const BYTE* address, LPSTR buffer, UINT length, LPCSTR path, BOOL lookUp);
