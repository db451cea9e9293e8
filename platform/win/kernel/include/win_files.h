// Files through 16-bit handles: OpenFile and the _l functions, with DOS share modes enforced
// between the handles of this session.
#pragma once

#include <type_traits>

#include "wintypes.h"

// The error value of every file function. It converts to the HFILE 0xFFFF and compares equal to
// the all-ones value of any integer type, so both `h == HFILE_ERROR` with an HFILE and
// `_llseek(...) == HFILE_ERROR` with its LONG work as they did with 16-bit ints. Keep file
// handles in HFILE: an int holding 0xFFFF is not -1.
struct HFileError {
  constexpr operator HFILE() const { return 0xFFFF; }
  template <typename T>
    requires std::is_integral_v<T>
  friend constexpr bool operator==(HFileError, T v) {
    return v == static_cast<T>(-1);
  }
};
inline constexpr HFileError HFILE_ERROR{};

#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define OF_PARSE 0x0100
#define OF_DELETE 0x0200
#define OF_VERIFY 0x0400
#define OF_CANCEL 0x0800
#define OF_SEARCH 0x0400
#define OF_CREATE 0x1000
#define OF_PROMPT 0x2000
#define OF_EXIST 0x4000
#define OF_REOPEN 0x8000

#define OFS_MAXPATHNAME 128

typedef struct tagOFSTRUCT {
  BYTE cBytes;       // size of the structure
  BYTE fFixedDisk;   // non-zero: the file is on a fixed disk
  UINT nErrCode;     // DOS error code of a failure (2 not found, 3 no path, 5 denied, 32 shared, 80 exists)
  BYTE reserved[4];
  CHAR szPathName[OFS_MAXPATHNAME];  // full Windows path of the file
} OFSTRUCT, *LPOFSTRUCT;

HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT style);
HFILE _lopen(LPCSTR path, int mode);
HFILE _lcreat(LPCSTR path, int attribute);  // attribute 1: read-only
UINT _lread(HFILE h, void* buffer, UINT count);
UINT _lwrite(HFILE h, const void* buffer, UINT count);
LONG _llseek(HFILE h, LONG offset, int origin);  // origin 0 start, 1 current, 2 end
HFILE _lclose(HFILE h);                           // 0, or HFILE_ERROR

#define SEM_FAILCRITICALERRORS 0x0001
#define SEM_NOGPFAULTERRORBOX 0x0002
#define SEM_NOOPENFILEERRORBOX 0x8000

// The session shows no system error boxes; the mode is kept so callers can restore it.
UINT SetErrorMode(UINT mode);
