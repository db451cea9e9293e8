// The folder list of the Open and Save As dialogs draws its own rows: a folder picture indented by
// depth (open for the folder shown and its ancestors, closed for its subfolders), then the name.
#pragma once

#include "windows.h"

namespace win::user {

// Item data of a row.
inline intptr_t FolderRowData(int depth, bool open) { return depth | (open ? 0x10000 : 0); }

void MeasureFolderRow(HWND dialog, MEASUREITEMSTRUCT* mis);
void DrawFolderRow(const DRAWITEMSTRUCT& dis);

}  // namespace win::user
