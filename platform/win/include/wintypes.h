// Base types of the Windows 3.1 programming interface, sized for this 64-bit session.
// Handles are 16-bit numbers (never addresses); values that may carry a pointer are pointer-wide.
#pragma once

#include <cstddef>
#include <cstdint>

#define FAR
#define NEAR
#define far
#define near
#define PASCAL
#define WINAPI
#define CALLBACK
#define CDECL
#define _export
#define __export
#define EXPORT
#define _far
#define _near
#define _pascal
#define __far
#define __pascal

// Fixed widths make these types wrap as 16-bit programs expect: a BYTE holds 0..255 and a WORD
// 0..65535, whatever the host's own integer sizes are.
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
// UINT is as wide as int here, not 16 bits, so storing one in a WORD drops its upper bits.
typedef unsigned int UINT;
typedef int BOOL;
typedef char CHAR;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef uint32_t ULONG;
typedef void VOID;
typedef float FLOAT;

// Pointer-wide message parameters and results.
typedef intptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* PSTR;
typedef char* NPSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef int* LPINT;
typedef BOOL* LPBOOL;

// Every handle is a 16-bit number from its family's table; 0 is never a valid handle.
typedef WORD HANDLE;
// The handle names are aliases of one integer type, so the compiler accepts an HDC where an HWND
// is wanted; keeping the families apart is up to the caller.
typedef HANDLE HWND;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HANDLE HINSTANCE;
typedef HANDLE HMODULE;
typedef HANDLE HTASK;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HPEN;
typedef HANDLE HBRUSH;
typedef HANDLE HFONT;
typedef HANDLE HBITMAP;
typedef HANDLE HPALETTE;
typedef HANDLE HRGN;
typedef HANDLE HMENU;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HRSRC;
typedef HANDLE HACCEL;
typedef HANDLE HHOOK;
typedef HANDLE HFILE;
typedef HANDLE ATOM;
typedef HANDLE GLOBALHANDLE;
typedef HANDLE LOCALHANDLE;

typedef DWORD COLORREF;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#ifndef NULL
#define NULL 0
#endif

#define LOBYTE(w) ((BYTE)((WORD)(w) & 0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
// Yields an unsigned half: a coordinate of -5 packed into a long comes back as 65531, and needs a
// cast to SHORT to become -5 again.
#define LOWORD(l) ((WORD)((DWORD)(l) & 0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define MAKEWORD(lo, hi) ((WORD)(((BYTE)(lo)) | ((WORD)((BYTE)(hi))) << 8))
// Each half is cut to 16 bits first, so a negative low part cannot spill into the high one:
// MAKELONG(-1, 2) is 0x0002FFFF.
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | ((DWORD)((WORD)(hi))) << 16))
// The step through DWORD stops sign extension into the pointer-wide type: a high word of 0x8000
// gives 0x80000000, not a negative value.
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKELRESULT(lo, hi) ((LRESULT)(DWORD)MAKELONG(lo, hi))
// Red sits in the lowest byte: RGB(255, 128, 0) is 0x000080FF, from which GetGValue takes 0x80.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))

typedef struct tagPOINT {
  int x;
  int y;
} POINT, *LPPOINT, *PPOINT, NEAR* NPPOINT;

typedef struct tagSIZE {
  int cx;
  int cy;
} SIZE, *LPSIZE;

typedef struct tagRECT {
  int left;
  int top;
  int right;
  int bottom;
} RECT, *LPRECT, *PRECT, NEAR* NPRECT;
typedef const RECT* LPCRECT;

typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *LPMSG, *PMSG;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// Declared without parameters, so a FARPROC must be cast to the function's real type before it is
// called with arguments.
typedef intptr_t(CALLBACK* FARPROC)();
