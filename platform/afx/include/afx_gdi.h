// GDI objects and device contexts. A CGdiObject owns its handle (the destructor deletes it) unless
// it came from FromHandle; SelectObject answers the object that was selected before, as a
// temporary object when no permanent one stands for it.
#pragma once

#include "afx.h"
#include "afx_geometry.h"
#include "win_gdi.h"
#include "win_gdi_windows.h"

// Wraps GDI handles in typed objects: the derived classes call the global GDI functions and keep
// the resulting handle in the m_hObject of their base. Creation has two routes: the Create and
// Load members go through AttachNew and report a refusal as FALSE, while the creating constructors
// go through AttachOrThrow and throw. Later operations pass m_hObject straight to GDI, so an
// object needs its handle before they are called. The derived classes add no data of their own,
// which leaves ownership and deletion to CGdiObject.
class CWnd;

// Members here often share their name with a GDI function; the leading :: in their bodies reaches
// the global function, and without it the call would resolve to the member itself.
class CGdiObject : public CObject {
  DECLARE_DYNAMIC(CGdiObject)

 public:
  // An object starts with handle 0, the state in which a Create function or Attach can give it
  // one.
  CGdiObject() : m_hObject(0) {}
  ~CGdiObject() override { DeleteObject(); }

  HGDIOBJ m_hObject;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }

  // The permanent object of the handle, else a temporary CGdiObject (NULL for handle 0).
  static CGdiObject* FromHandle(HGDIOBJ hObject);
  // Records the object as the handle's permanent one; FALSE when either is taken.
  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  // The destructor calls this for objects that never received a handle as well, so it has to
  // accept m_hObject being 0.
  BOOL DeleteObject();
  int GetObject(int nCount, LPVOID lpObject) const { return ::GetObject(m_hObject, nCount, lpObject); }
  BOOL CreateStockObject(int nIndex);
  BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

 protected:
  // Attach for the Create functions: a handle of 0 (GDI refused) answers FALSE.
  BOOL AttachNew(HGDIOBJ hObject);
  // The constructors that create their object throw CResourceException when GDI refuses.
  void AttachOrThrow(HGDIOBJ hObject);
};

// Usable in one step, with a constructor that throws, or in two, with the default constructor
// followed by a Create call whose BOOL must be tested.
class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)

 public:
  CPen() = default;
  CPen(int nPenStyle, int nWidth, COLORREF crColor) { AttachOrThrow(::CreatePen(nPenStyle, nWidth, crColor)); }
  static CPen* FromHandle(HPEN hPen);
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return AttachNew(::CreatePen(nPenStyle, nWidth, crColor));
  }
  BOOL CreatePenIndirect(LPLOGPEN lpLogPen) { return AttachNew(::CreatePenIndirect(lpLogPen)); }
};

// Declared ahead because CBrush takes only pointers to it; the class itself follows further down.
class CBitmap;

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)

 public:
  CBrush() = default;
  // Explicit, because a COLORREF is a plain integer and would otherwise turn into a brush wherever
  // a CBrush is expected.
  explicit CBrush(COLORREF crColor) { AttachOrThrow(::CreateSolidBrush(crColor)); }
  // The second argument tells this hatch constructor from the solid one: CBrush(2, crColor) takes
  // 2 as the hatch index, while CBrush(crColor) takes its only argument as a colour.
  CBrush(int nIndex, COLORREF crColor) { AttachOrThrow(::CreateHatchBrush(nIndex, crColor)); }
  explicit CBrush(CBitmap* pBitmap);
  static CBrush* FromHandle(HBRUSH hBrush);
  BOOL CreateSolidBrush(COLORREF crColor) { return AttachNew(::CreateSolidBrush(crColor)); }
  BOOL CreateHatchBrush(int nIndex, COLORREF crColor) { return AttachNew(::CreateHatchBrush(nIndex, crColor)); }
  BOOL CreateBrushIndirect(LPLOGBRUSH lpLogBrush) { return AttachNew(::CreateBrushIndirect(lpLogBrush)); }
  BOOL CreatePatternBrush(CBitmap* pBitmap);
};

// Has no creating constructor, so a font is always made in two steps and a refusal shows only in
// the returned BOOL.
class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)

 public:
  static CFont* FromHandle(HFONT hFont);
  BOOL CreateFontIndirect(const LOGFONT* lpLogFont) { return AttachNew(::CreateFontIndirect(lpLogFont)); }
  // Passes the arguments on in the same order. Many neighbours share the type int or BYTE, so two
  // swapped arguments still compile.
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename) {
    return AttachNew(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                  cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily,
                                  lpszFacename));
  }
};

// Pointers to it are enough here, since the members that take a CDC have their bodies outside this
// header.
class CDC;

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)

 public:
  static CBitmap* FromHandle(HBITMAP hBitmap);
  // From the current resource module (AfxGetResourceHandle).
  BOOL LoadBitmap(LPCSTR lpszResourceName) {
    return AttachNew(::LoadBitmap(AfxGetResourceHandle(), lpszResourceName));
  }
  // MAKEINTRESOURCE carries the number in the form of a name pointer, so numbered bitmaps take the
  // same route through the string overload and come from the same module.
  BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    return AttachNew(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
  }
  BOOL CreateBitmapIndirect(LPBITMAP lpBitmap) { return AttachNew(::CreateBitmapIndirect(lpBitmap)); }
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
  BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);
  DWORD SetBitmapBits(DWORD dwCount, const void* lpBits) { return ::SetBitmapBits(m_hObject, dwCount, lpBits); }
  // The count is converted to LONG for the GDI call, so it must not exceed 2147483647; a larger
  // one would arrive negative. The buffer must have room for dwCount bytes.
  DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
    return ::GetBitmapBits(m_hObject, static_cast<LONG>(dwCount), lpBits);
  }
};

class CPalette : public CGdiObject {
  DECLARE_DYNAMIC(CPalette)

 public:
  static CPalette* FromHandle(HPALETTE hPalette);
  BOOL CreatePalette(const LOGPALETTE* lpLogPalette) { return AttachNew(::CreatePalette(lpLogPalette)); }
  // The caller's array must hold nNumEntries entries; the first one receives the colour at
  // nStartIndex, not the one at 0.
  UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const {
    return ::GetPaletteEntries(m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
  }
  UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors) {
    return ::SetPaletteEntries(m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
  }
  UINT GetNearestPaletteIndex(COLORREF crColor) const { return ::GetNearestPaletteIndex(m_hObject, crColor); }
};

// A region must exist before it can receive a result: SetRectRgn, CombineRgn and CopyRgn change
// the region behind m_hObject and do not create one. An empty CRgn therefore needs a call such as
// CreateRectRgn(0, 0, 0, 0) first.
class CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)

 public:
  static CRgn* FromHandle(HRGN hRgn);
  // The right and bottom edges lie outside the region: after CreateRectRgn(0, 0, 10, 10) the point
  // (9, 9) is inside and (10, 10) is not.
  BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return AttachNew(::CreateRectRgn(x1, y1, x2, y2)); }
  BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return AttachNew(::CreateRectRgnIndirect(lpRect)); }
  void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(m_hObject, x1, y1, x2, y2); }
  void SetRectRgn(LPCRECT lpRect) { SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  // This object receives the result and may be one of the sources too. pRgn2 may be NULL, passed
  // on as handle 0, for a mode that reads one source; pRgn1 is dereferenced unconditionally.
  int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    return ::CombineRgn(m_hObject, pRgn1->m_hObject, pRgn2 != NULL ? pRgn2->m_hObject : 0, nCombineMode);
  }
  // RGN_COPY reads only the first source, which is why NULL can stand for the second.
  int CopyRgn(const CRgn* pRgnSrc) { return CombineRgn(pRgnSrc, NULL, RGN_COPY); }
  BOOL EqualRgn(const CRgn* pRgn) const { return ::EqualRgn(m_hObject, pRgn->m_hObject); }
  int OffsetRgn(int x, int y) { return ::OffsetRgn(m_hObject, x, y); }
  int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
  int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(m_hObject, lpRect); }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion(m_hObject, x, y); }
  BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
  BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(m_hObject, lpRect); }
};
