// OIDBOOK, the MIB translator: loads the compiled MIB file and answers name, syntax, access, size,
// enumeration, description and trap questions about object identifiers. Identifiers are arrays
// of 32-bit arcs with a 16-bit count.
#pragma once
#include "wintypes.h"

// LOADMIB statuses.
#define LOADMIB_OK 0
#define LOADMIB_CANNOT_OPEN 1
#define LOADMIB_SHORT_READ 2
#define LOADMIB_BAD_VERSION 3
#define LOADMIB_NO_MEMORY 4
#define LOADMIB_BAD_CHECKSUM 5
// The blocks read and add up, but their records do not form a valid book: a reference out of
// range, a cycle, an unterminated name, or a block size that is not a multiple of its records.
#define LOADMIB_DAMAGED 6

// TRAP_GETNUMBER when no trap record matches.
#define TRAP_NONE 0xFFFF

#define OIDBOOK_API extern "C" __attribute__((visibility("default")))

OIDBOOK_API WORD LOADMIB(LPCSTR path);
OIDBOOK_API WORD UNLOADMIB(void);

OIDBOOK_API WORD STRING2OID(LPSTR text, DWORD* arcs, WORD maxArcs);
OIDBOOK_API WORD OID2STRING(const DWORD* arcs, WORD count, LPSTR buffer, WORD length);
OIDBOOK_API WORD INT2STRING(const DWORD* arcs, WORD count, LONG value, LPSTR buffer, WORD length);
OIDBOOK_API WORD UNS2STRING(const DWORD* arcs, WORD count, DWORD value, LPSTR buffer, WORD length);

OIDBOOK_API SHORT OID_GETSYNTAX(const DWORD* arcs, WORD count);
OIDBOOK_API SHORT OID_GETACCESS(const DWORD* arcs, WORD count);
OIDBOOK_API SHORT OID_GETFLAGS(const DWORD* arcs, WORD count);
OIDBOOK_API SHORT OID_GETSIZE(const DWORD* arcs, WORD count);
OIDBOOK_API WORD OID_GETDESCR(const DWORD* arcs, WORD count, LPSTR buffer, WORD bytes);
OIDBOOK_API WORD OID_GETREFER(const DWORD* arcs, WORD count, LPSTR buffer, WORD bytes);
OIDBOOK_API DWORD OID_GETCHILD(const DWORD* arcs, WORD count);
OIDBOOK_API DWORD OID_GETSIBLING(const DWORD* arcs, WORD count);
OIDBOOK_API DWORD OID_GETNEXTINDEX(const DWORD* arcs, WORD count);
OIDBOOK_API DWORD OID_GETENUMVAL(const DWORD* arcs, WORD count, DWORD previous);
OIDBOOK_API WORD OID_GETOIDSIZE(const DWORD* arcs, WORD count);

OIDBOOK_API WORD TRAP_GETNAME(WORD index, LPSTR buffer, WORD size);
OIDBOOK_API WORD TRAP_GETNUMBER(DWORD generic, DWORD specific, const DWORD* enterprise, WORD count);
OIDBOOK_API WORD TRAP_GETDESCR(WORD index, LPCSTR* text);
