// The product INI file and the debug log of a plug-in. The INI file's name is the module's RCDATA
// "INIACCESS_INI_FILE_NAME" once the resource module has it, "TOLVEX20.INI" until then.
#pragma once

#include "wintypes.h"

namespace qv {
// The module whose resources the framework and the class library read (the plug-in, then its
// language library).
void SetResourceModule(HINSTANCE module);
HINSTANCE ResourceModule();
}  // namespace qv

int ReadIniString(LPCSTR section, LPCSTR key, LPCSTR deflt, LPSTR buffer, int size);
UINT ReadIniInt(LPCSTR section, LPCSTR key, int deflt);
BOOL WriteIniString(LPCSTR section, LPCSTR key, LPCSTR value);
// Copies at most 127 characters; 0 for a null name.
BOOL SetIniFileName(LPCSTR name);
LPCSTR GetIniFileName();
// Changes the current drive and directory to the path held by an INI key: 1 when done or the
// value is empty, 0 when it cannot be entered (the drive is changed back).
BOOL ChangeToIniDirectory(LPCSTR section, LPCSTR key);
// Writes the current directory into the key, unless the switch named by library texts 5
// (section) and 6 (key) holds 1: 1 when skipped, else the write's result; 0 without a directory.
BOOL SaveCurrentDirectory(LPCSTR section, LPCSTR key);

// The debug log: TOOL.INI [Preferences] Debug (non-zero: on) and File (default "DEBUGOUT.LOG").
// 1 on, 0 off, read on first use.
WORD IsDebugOn();
// Appends the text, and CR LF with the flag, when tracing is on; a file error turns it off.
void DebugOut(LPCSTR text, BOOL lineEnd);
namespace qv {
void ResetDebugLog();  // back to "settings not read", for tests
}  // namespace qv
