// Resources of modules: FindResource and friends over the images attached by win_resources.h.
// Names are case-insensitive; "#123" names the number 123. The bytes of each type are the
// decoded forms of win_resource_layouts.h (docs/resource-layouts.md).
#pragma once

#include <cstdint>

#include "wintypes.h"

#define MAKEINTRESOURCE(i) ((LPSTR)(uintptr_t)(WORD)(i))
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type);  // the same HRSRC each time
// A resource is loaded once: later loads answer the same block and count; FreeResource
// releases one load, and the last frees the block.
HGLOBAL LoadResource(HINSTANCE module, HRSRC res);
LPVOID LockResource(HGLOBAL h);
BOOL UnlockResource(HGLOBAL h);
BOOL FreeResource(HGLOBAL h);  // FALSE when released, TRUE when h is not a loaded resource
DWORD SizeofResource(HINSTANCE module, HRSRC res);
// Copies string n (at most size - 1 characters and a NUL); answers the length, 0 when missing.
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size);
