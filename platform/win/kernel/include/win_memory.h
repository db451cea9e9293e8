// Global memory: moveable and fixed blocks behind 16-bit handles, of exactly the size asked for.
// Nothing is ever discarded or moved while locked; "moveable" only means GlobalReAlloc may move it.
#pragma once

#include "wintypes.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_NOTIFY 0x4000
#define GMEM_LOWER GMEM_NOT_BANKED
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// GlobalFlags: the lock count in the low byte, these bits above it.
#define GMEM_DISCARDED 0x4000
#define GMEM_LOCKCOUNT 0x00FF
#define GMEM_INVALID_HANDLE 0x8000

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL h, DWORD bytes, UINT flags);
HGLOBAL GlobalFree(HGLOBAL h);                // 0 on success, h when h is not a live block
LPVOID GlobalLock(HGLOBAL h);                 // null for a bad handle
BOOL GlobalUnlock(HGLOBAL h);                 // TRUE while the block stays locked
DWORD GlobalSize(HGLOBAL h);                  // the size asked for; 0 for a bad handle
HGLOBAL GlobalHandle(LPCVOID p);              // the block that holds p, 0 when none
UINT GlobalFlags(HGLOBAL h);                  // GMEM_INVALID_HANDLE for a bad handle
DWORD GetFreeSpace(UINT flags);
DWORD GlobalCompact(DWORD minFree);
UINT LocalCompact(UINT minFree);

namespace win {

// Caps the bytes that live global blocks may hold together (0: no cap), so tests can make
// allocations fail the way a full Windows heap did; the free-space figures follow the cap.
void SetGlobalMemoryLimit(DWORD bytes);
DWORD GlobalMemoryInUse();

}  // namespace win
