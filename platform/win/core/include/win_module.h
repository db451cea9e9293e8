// KERNEL's modules: shared objects loaded with dlopen (RTLD_LOCAL, each with its own statics) and
// resource-only libraries (.QVL). A module's name is its file name as Windows showed it: upper case,
// without directory and extension, at most 8 characters ("oidscope.so" is "OIDSCOPE").
//
// Entry points a module may export with C linkage:
//   int LibMain(HINSTANCE hInstance, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine);
//     called once when the module is first loaded (wDataSeg = hInstance, cbHeapSize = 0, an empty
//     command line); answering 0 refuses the load, and LoadLibrary answers 20.
//   int WEP(int nExitType);  called when the last reference goes (WEP_FREE_DLL) or at session end
//     (WEP_SYSTEM_EXIT); not called for a module whose LibMain refused.
// Ordinal exports follow win_module_exports.h; resources attach through win_resources.h.
#pragma once

#include "wintypes.h"

#define WEP_SYSTEM_EXIT 1
#define WEP_FREE_DLL 0

typedef int (*LIBMAINPROC)(HINSTANCE hInstance, WORD wDataSeg, WORD cbHeapSize, LPSTR cmdLine);
typedef int (*WEPPROC)(int exitType);

#define MAKEINTRESOURCE(i) ((LPSTR)(uintptr_t)(WORD)(i))

// Above 32: the module's handle; otherwise 2 (file not found), 11 (not a module or a damaged resource
// file) or 20 (the library's entry refused the load).
HINSTANCE LoadLibrary(LPCSTR fileName);
void FreeLibrary(HINSTANCE module);
// name is an export name or an ordinal (high bits 0, as MAKEINTRESOURCE gives).
FARPROC GetProcAddress(HINSTANCE module, LPCSTR name);
HMODULE GetModuleHandle(LPCSTR moduleName);
int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size);
int GetModuleUsage(HINSTANCE module);
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);
