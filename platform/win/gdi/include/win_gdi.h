// GDI of the desktop session: device contexts, drawing objects, raster operations, text, system
// colours and metrics, printing. A software raster that follows Windows 3.1's geometry and colour rules.
#pragma once

#include "wintypes.h"

// ---- Raster operations -------------------------------------------------------------------------
// Ternary codes: the high word's low byte is the truth table indexed by (pattern << 2 | source << 1 | dest).
#define SRCCOPY 0x00CC0020L
// Equal hex digits in the table byte mean the pattern does not matter. 0xEE has only bits 0 and 4
// clear, the two rows where source and dest are both 0, so the result is source OR dest.
#define SRCPAINT 0x00EE0086L
#define SRCAND 0x008800C6L
#define SRCINVERT 0x00660046L
// 0x44 sets bits 2 and 6, the rows with source 1 and dest 0: source AND NOT dest, whatever the
// pattern.
#define SRCERASE 0x00440328L
#define NOTSRCCOPY 0x00330008L
#define NOTSRCERASE 0x001100A6L
// 0xC0 sets bits 6 and 7, where pattern and source are both 1. The digits differ, so the result
// depends on the selected brush as well as on the source.
#define MERGECOPY 0x00C000CAL
#define MERGEPAINT 0x00BB0226L
#define PATCOPY 0x00F00021L
// 0xFB clears only bit 2 (pattern 0, source 1, dest 0), which gives pattern OR NOT source OR dest.
// Despite the PAT prefix it reads the source, so it does not suit PatBlt, which has none.
#define PATPAINT 0x00FB0A09L
// 0x5A is pattern XOR dest. Within each hex digit the upper two bits repeat the lower two, the
// sign that a code needs no source; PATCOPY, DSTINVERT, BLACKNESS and WHITENESS pass the same
// test.
#define PATINVERT 0x005A0049L
#define DSTINVERT 0x00550009L
#define BLACKNESS 0x00000042L
#define WHITENESS 0x00FF0062L

// Binary codes of SetROP2: code - 1 is the truth table indexed by (pen << 1 | dest).
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
// Code 3 gives table 2, binary 0010: bit 1 alone is set, so a pixel ends up 1 where the pen is 0
// and dest is 1, which is NOT pen AND dest. R2_MASKPENNOT negates dest instead.
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
// Code 7 gives table 6, binary 0110: pen XOR dest. Drawing the same figure twice restores the
// pixels, which suits tracking outlines.
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// ---- DC attributes -----------------------------------------------------------------------------
#define TRANSPARENT 1
#define OPAQUE 2

// The modes differ where an outline overlaps itself. In a five-pointed star drawn in one stroke
// the centre is wound twice: ALTERNATE counts an even number of crossings and leaves it empty,
// WINDING sees a nonzero winding number and fills it.
#define ALTERNATE 1
#define WINDING 2

// These modes decide what happens to rows and columns dropped when StretchBlt shrinks:
// BLACKONWHITE ANDs them into the kept ones, WHITEONBLACK ORs them in, and COLORONCOLOR discards
// them, which avoids mixing the bits of colour pixels.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3

#define MM_TEXT 1
// In the metric, English and twips modes y grows upwards, so a position below the origin has a
// negative y; in MM_TEXT y grows downwards and one unit is one pixel.
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// TA_CENTER contains the TA_RIGHT bit, as TA_BASELINE (24) contains TA_BOTTOM (8). Mask the whole
// field and compare: (align & TA_CENTER) == TA_RIGHT, since align & TA_RIGHT is also true for
// centred text.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

#define ETO_GRAYED 0x0001
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

#define FLOODFILLBORDER 0
#define FLOODFILLSURFACE 1

// ---- Objects -----------------------------------------------------------------------------------
#define OBJ_PEN 1
#define OBJ_BRUSH 2

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_INDEXED 4
#define BS_DIBPATTERN 5

#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Brushes, pens, fonts and the palette share one numbering, so GetStockObject needs no argument
// for the kind. The value 9 is not assigned here.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

#define LF_FACESIZE 32

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
// The family occupies the high four bits and the pitch the low two of lfPitchAndFamily, so they
// are ORed together: VARIABLE_PITCH | FF_SWISS is 0x22.
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// TEXTMETRIC.tmPitchAndFamily: the bit is set for a variable-pitch font (Windows' inverted sense).
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

// Regions
#define ERROR 0
// An empty region is a successful result and differs from ERROR (0), so a plain nonzero test of a
// region call tells success, not whether any pixels remain.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
// The order of the sources matters here: src1 less src2. The other combining modes are symmetric.
#define RGN_DIFF 4
#define RGN_COPY 5

// Palettes
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04
// The high byte tells the forms of a COLORREF apart: 0 for plain RGB, 1 for a palette index, 2 for
// a palette-relative RGB. The WORD cast in PALETTEINDEX keeps a large index out of that byte.
#define PALETTERGB(r, g, b) (0x02000000UL | RGB(r, g, b))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000UL | (DWORD)(WORD)(i)))

// ---- GetDeviceCaps -----------------------------------------------------------------------------
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMMARKERS 20
#define NUMFONTS 22
#define NUMCOLORS 24
#define PDEVICESIZE 26
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108

// These are answers to GetDeviceCaps(TECHNOLOGY), not DrawText flags, though they share the
// prefix: DT_RASDISPLAY equals DT_CENTER and DT_RASPRINTER equals DT_RIGHT.
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define DT_RASCAMERA 3

// Bits of the RASTERCAPS answer, to be tested with &, unlike the TECHNOLOGY values, which are
// compared whole.
#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_GDI20_OUTPUT 0x0010
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_BIGFONT 0x0400
#define RC_STRETCHBLT 0x0800
#define RC_FLOODFILL 0x1000
#define RC_STRETCHDIB 0x2000

// ---- DrawText ----------------------------------------------------------------------------------
#define DT_TOP 0x0000
// Zero, like DT_TOP: it is the default when neither DT_CENTER nor DT_RIGHT is set and cannot be
// tested with &.
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
// In Windows the high byte of the format's low word then holds the tab width, which overlaps the
// flags from DT_NOCLIP to DT_NOPREFIX. A width of 4 makes 0x0480, whose 0x0400 bit is also
// DT_CALCRECT.
#define DT_TABSTOP 0x0080
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
// Measures instead of drawing and puts the result in the caller's rectangle, so pass a copy if the
// original is still needed.
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_INTERNAL 0x1000

// ---- System colours ----------------------------------------------------------------------------
#define COLOR_SCROLLBAR 0
// Since this index is 0, a window class names a system colour as index + 1 in hbrBackground;
// otherwise the scroll bar colour would look like no brush at all.
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
// The last valid index, not a count: a table of the colours needs COLOR_ENDCOLORS + 1 = 21
// entries, and a loop must include it.
#define COLOR_ENDCOLORS COLOR_BTNHIGHLIGHT

// ---- Structures --------------------------------------------------------------------------------
typedef struct tagLOGPEN {
  UINT lopnStyle;
  // A POINT, but the pen's width is x alone; Windows ignores y.
  POINT lopnWidth;
  COLORREF lopnColor;
} LOGPEN, *LPLOGPEN;

typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  // Its meaning follows lbStyle: an HS_ value for BS_HATCHED, a bitmap handle for BS_PATTERN, and
  // ignored for BS_SOLID and BS_NULL.
  int lbHatch;
} LOGBRUSH, *LPLOGBRUSH;

typedef struct tagLOGFONT {
  // Windows reads a positive height as the cell height and a negative one as the character height,
  // that is, the cell less its internal leading; 0 asks for a default size.
  int lfHeight;
  int lfWidth;
  int lfEscapement;
  int lfOrientation;
  int lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
} LOGFONT, *LPLOGFONT;

typedef struct tagBITMAP {
  int bmType;
  int bmWidth;
  int bmHeight;
  // A 24-bit row of 5 pixels has 15 bytes of colour and takes 16; a monochrome row of 17 pixels
  // needs 3 bytes and takes 4.
  int bmWidthBytes;  // bytes of one row of the packed bits, a multiple of 2
  BYTE bmPlanes;
  BYTE bmBitsPixel;  // 1 (monochrome) or 24 (colour: blue, green, red bytes)
  void* bmBits;
} BITMAP, *LPBITMAP;

typedef struct tagTEXTMETRIC {
  // Ascent plus descent. Internal leading is already inside it, while external leading is extra
  // space to add between lines.
  int tmHeight;
  int tmAscent;
  int tmDescent;
  int tmInternalLeading;
  int tmExternalLeading;
  int tmAveCharWidth;
  int tmMaxCharWidth;
  int tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  int tmOverhang;
  int tmDigitizedAspectX;
  int tmDigitizedAspectY;
} TEXTMETRIC, *LPTEXTMETRIC;

typedef struct tagPALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
} PALETTEENTRY, *LPPALETTEENTRY;

typedef struct tagLOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  // The first of palNumEntries entries laid out in place, so allocate room for the rest: 16
  // entries take 8 + 15 * 4 = 68 bytes.
  PALETTEENTRY palPalEntry[1];
} LOGPALETTE, *LPLOGPALETTE;

typedef struct tagDOCINFO {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;  // the PDF file to write; null keeps the DC's output
} DOCINFO, *LPDOCINFO;

#define SP_ERROR (-1)

// ---- Device contexts ---------------------------------------------------------------------------
HDC CreateCompatibleDC(HDC hdc);
// "DISPLAY" gives a DC on the desktop surface (SetDesktopSurface), or an information context when
// the session has none; any other driver gives a
// printer DC whose pages go to the PDF file named by lpszOutput (or by StartDoc's DOCINFO).
HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpvInitData);
HDC CreateIC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpvInitData);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
// A positive number is one SaveDC returned, a negative one counts back from the latest, so -1
// undoes the last save. States saved after the restored one are dropped too.
BOOL RestoreDC(HDC hdc, int nSavedDC);
int GetDeviceCaps(HDC hdc, int index);

int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
// The old origin comes back packed, x in the low word and y in the high word, so each is cut to 16
// bits. SetWindowOrgEx returns both whole through a POINT.
DWORD SetWindowOrg(HDC hdc, int x, int y);
DWORD GetWindowOrg(HDC hdc);
DWORD SetWindowExt(HDC hdc, int x, int y);
DWORD GetWindowExt(HDC hdc);
DWORD SetViewportOrg(HDC hdc, int x, int y);
DWORD GetViewportOrg(HDC hdc);
DWORD SetViewportExt(HDC hdc, int x, int y);
DWORD GetViewportExt(HDC hdc);
DWORD OffsetWindowOrg(HDC hdc, int x, int y);
DWORD OffsetViewportOrg(HDC hdc, int x, int y);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old);
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old);
BOOL DPtoLP(HDC hdc, LPPOINT pts, int count);
BOOL LPtoDP(HDC hdc, LPPOINT pts, int count);

COLORREF SetBkColor(HDC hdc, COLORREF c);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF c);
COLORREF GetTextColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetROP2(HDC hdc, int mode);
int GetROP2(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
DWORD SetBrushOrg(HDC hdc, int x, int y);
DWORD GetBrushOrg(HDC hdc);
DWORD GetCurrentPosition(HDC hdc);
COLORREF GetNearestColor(HDC hdc, COLORREF c);

// ---- Objects -----------------------------------------------------------------------------------
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* lp);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int style, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, LPCSTR face);
HFONT CreateFontIndirect(const LOGFONT* lf);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bm);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateDiscardableBitmap(HDC hdc, int width, int height);
LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits);
HPALETTE CreatePalette(const LOGPALETTE* lp);
HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL forceBackground);
UINT RealizePalette(HDC hdc);
UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT count, LPPALETTEENTRY entries);
UINT SetPaletteEntries(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE pal, COLORREF c);
HGDIOBJ GetStockObject(int index);
// Returns the object it replaces. Keep that and select it back before deleting your own object or
// the DC, as an object must not be deleted while selected.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
BOOL DeleteObject(HGDIOBJ obj);
int GetObject(HGDIOBJ obj, int size, void* out);
BOOL UnrealizeObject(HGDIOBJ obj);

// ---- Regions and clipping ----------------------------------------------------------------------
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* r);
void SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
// dest must already be a region handle; its former shape is replaced.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN rgn, int dx, int dy);
int GetRgnBox(HRGN rgn, LPRECT box);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, const RECT* r);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush);
BOOL PaintRgn(HDC hdc, HRGN rgn);
BOOL InvertRgn(HDC hdc, HRGN rgn);
BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int width, int height);
int SelectClipRgn(HDC hdc, HRGN rgn);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC hdc, int dx, int dy);
int GetClipBox(HDC hdc, LPRECT r);
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, const RECT* r);

// ---- Drawing -----------------------------------------------------------------------------------
DWORD MoveTo(HDC hdc, int x, int y);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
// Draws from the current position up to but not including (x, y), then moves the position there,
// so chained calls do not draw a joint twice.
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* pts, int count);
BOOL Polygon(HDC hdc, const POINT* pts, int count);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
// The right and bottom edges are excluded: {0, 0, 400, 300} covers exactly a 400 x 300 bitmap.
int FillRect(HDC hdc, const RECT* r, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* r, HBRUSH brush);
void InvertRect(HDC hdc, const RECT* r);
// Drawn by XOR, so a second call with the same rectangle removes it.
void DrawFocusRect(HDC hdc, const RECT* r);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c);
COLORREF GetPixel(HDC hdc, int x, int y);
BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF c, UINT type);
BOOL FloodFill(HDC hdc, int x, int y, COLORREF border);
BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, LPRECT updateRect);

// Cannot be mistaken for a colour, whereas 0 would be black.
#define CLR_INVALID 0xFFFFFFFFUL

// ---- Text --------------------------------------------------------------------------------------
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
// r matters with ETO_OPAQUE or ETO_CLIPPED. dx, when not null, must hold count advances, one for
// each character; null uses the font's own widths.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* r, LPCSTR text, UINT count, const int* dx);
LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tabCount, const int* tabs, int tabOrigin);
// Width in the low word, height in the high word: 0x00100050 is 80 wide and 16 high.
// GetTextExtentPoint gives both as full integers.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, LPSIZE size);
DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tabCount, const int* tabs);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm);
int GetTextFace(HDC hdc, int count, LPSTR face);
// last is included, so widths needs last - first + 1 entries: 95 for characters 32 to 126.
BOOL GetCharWidth(HDC hdc, UINT first, UINT last, LPINT widths);
int DrawText(HDC hdc, LPCSTR text, int count, LPRECT r, UINT format);

// ---- System colours (GetSystemMetrics is USER's, in win_user.h) -----------------------------------
COLORREF GetSysColor(int index);
void SetSysColors(int count, const int* indexes, const COLORREF* colors);

// ---- Printing ----------------------------------------------------------------------------------
int StartDoc(HDC hdc, const DOCINFO* di);
// Each page's drawing goes between StartPage and EndPage, and the pages between StartDoc and
// EndDoc.
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);

// ---- Icons and cursors ------------------------------------------------------------------------
#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE(i) ((LPSTR)(uintptr_t)(WORD)(i))
#endif
// The same number as IDC_ARROW: the call, LoadIcon or LoadCursor, decides which image is meant. A
// zero high word marks the pointer as a number, so it must never be read as a string.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)

// andBits: the monochrome mask (1 keeps the screen); xorBits: the image, monochrome or 24-bit
// colour (planes x bitsPixel 1 or 24), in CreateBitmap's row layout.
HICON CreateIcon(HINSTANCE inst, int width, int height, BYTE planes, BYTE bitsPixel, const void* andBits,
                 const void* xorBits);
BOOL DestroyIcon(HICON icon);
// The screen under the icon is ANDed with the mask, then XORed with the image.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// Unlike CreateIcon it takes no planes or bitsPixel, as both masks are monochrome. (xHot, yHot) is
// the pixel of the image that marks the pointer's position.
HCURSOR CreateCursor(HINSTANCE inst, int xHot, int yHot, int width, int height, const void* andBits,
                     const void* xorBits);
BOOL DestroyCursor(HCURSOR cursor);
// With inst 0 the standard IDI_ and IDC_ images; images of a module's resources come from the
// loader the resource manager installs (win::gdi::SetImageResourceLoader).
HICON LoadIcon(HINSTANCE inst, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE inst, LPCSTR name);
HBITMAP LoadBitmap(HINSTANCE inst, LPCSTR name);

#include "win_gdi_session.h"
