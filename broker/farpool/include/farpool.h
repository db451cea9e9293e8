// FARPOOL: the host's far-memory library. Blocks handed between objects come from here and are
// given back by whoever received them, so one pool serves every module of the session.
#pragma once

#include "wintypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// A zero-filled block of `size` bytes, or null when out of memory.
void* GLOBALALLOCPOINTER(DWORD size);

// Gives a block back. 1 when freed; 0 for null, a pointer the pool never handed out or a block
// already freed (nothing is touched then; the debug report lists it).
BOOL GLOBALFREEPOINTER(void* p);

// The size a live block was allocated with, or -1 (all bits set) when p is not a live block, so
// that size prefixes written into a block can be checked against the block itself.
DWORD FarBlockSize(const void* p);

#ifdef __cplusplus
}
#endif
