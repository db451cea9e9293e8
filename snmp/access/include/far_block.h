// Far blocks: FARPOOL memory that starts with a 32-bit size prefix counting itself (data + 4),
// the form in which ComUnit blocks travel between objects, and their copies to and from the
// shareable global handles the transport program takes. No helper frees what it is given.
#pragma once

#include "wintypes.h"

// A far block with the handle's bytes (its whole GlobalSize); null for a null or empty handle,
// one that cannot be locked, or no memory.
void* GlobalToFarBlock(HGLOBAL handle);
// A far block with a copy of length bytes; null for a null pointer, a length 0 or no memory.
void* CopyToFarBlock(const void* data, DWORD length);
// A new moveable, zero-filled, shareable handle with the block's data; 0 for a null block, a
// prefix below 4 or beyond the block FARPOOL handed out, or no memory.
HGLOBAL FarBlockToGlobal(const void* block);
