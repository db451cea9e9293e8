// Device contexts: CDC owns its DC (DeleteDC in the destructor) unless it came from FromHandle;
// CPaintDC, CClientDC and CWindowDC give theirs back to the window when they go.
#pragma once

#include "afx_gdi.h"

// Turns GDI's handle-based calls into methods of an object that carries the DC in m_hDC. A DC
// comes in through Attach, directly or from one of the Create methods, or through the constructor
// of a derived class. The inline drawing methods then pass m_hDC to the GDI function of the same
// name and unwrap pens, brushes, regions and the like to their handles. Colors, selected objects
// and mapping live in the DC, not in the object, so order matters: output uses whatever was set
// last.
class CDC : public CObject {
  DECLARE_DYNAMIC(CDC)

 public:
  CDC() : m_hDC(0) {}
  ~CDC() override;

  HDC m_hDC;
  HDC GetSafeHdc() const { return m_hDC; }
  // Lets the object stand where a GDI function wants an HDC; it hands over no ownership, so the
  // receiver must not delete the DC.
  operator HDC() const { return m_hDC; }

  // The permanent object of the DC, else a temporary one (NULL for 0).
  static CDC* FromHandle(HDC hDC);
  BOOL Attach(HDC hDC);
  HDC Detach();
  BOOL DeleteDC();

  BOOL CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData) {
    return Attach(::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
  }
  // An information context answers questions such as GetDeviceCaps and text metrics, but cannot be
  // drawn on.
  BOOL CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData) {
    return Attach(::CreateIC(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
  }
  // NULL: compatible with the screen.
  BOOL CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC != NULL ? pDC->m_hDC : 0)); }

  int SaveDC() { return ::SaveDC(m_hDC); }
  // Takes the number SaveDC returned, or -1 for the latest state. States saved after the restored
  // one are dropped: with three saved, RestoreDC(1) leaves none.
  BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
  int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

  // Selection answers the object selected before, NULL when GDI refused.
  CPen* SelectObject(CPen* pPen);
  // GDI objects must not be deleted while a DC has them selected, so keep the returned object and
  // select it back first.
  CBrush* SelectObject(CBrush* pBrush);
  CFont* SelectObject(CFont* pFont);
  // GDI takes a bitmap only into a memory DC, and into one DC at a time.
  CBitmap* SelectObject(CBitmap* pBitmap);
  // A region becomes the clip region, so the answer is its complexity and not the region before.
  // NULL passes 0, which removes the clipping. GDI copies the region, so pRgn may be deleted
  // afterwards.
  int SelectObject(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn != NULL ? pRgn->m_hObject : 0); }
  // The index decides whether a pen, brush, font or palette is selected, hence the base class
  // pointer.
  CGdiObject* SelectStockObject(int nIndex);
  CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
  // Call it after SelectPalette and before drawing; selecting alone does not map the palette's
  // colors to the device.
  UINT RealizePalette() { return ::RealizePalette(m_hDC); }

  COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  int SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
  int GetROP2() const { return ::GetROP2(m_hDC); }
  UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
  int SetPolyFillMode(int nPolyFillMode) { return ::SetPolyFillMode(m_hDC, nPolyFillMode); }
  int SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
  CPoint SetBrushOrg(int x, int y) { return CPoint(::SetBrushOrg(m_hDC, x, y)); }
  int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  CPoint SetWindowOrg(int x, int y) { return CPoint(::SetWindowOrg(m_hDC, x, y)); }
  CPoint GetWindowOrg() const { return CPoint(::GetWindowOrg(m_hDC)); }
  // Extents count only in MM_ISOTROPIC and MM_ANISOTROPIC. In MM_ISOTROPIC set this one before the
  // viewport extent, which GDI adjusts to keep both axes to one scale.
  CSize SetWindowExt(int x, int y) { return CSize(::SetWindowExt(m_hDC, x, y)); }
  CPoint SetViewportOrg(int x, int y) { return CPoint(::SetViewportOrg(m_hDC, x, y)); }
  CPoint GetViewportOrg() const { return CPoint(::GetViewportOrg(m_hDC)); }
  CSize SetViewportExt(int x, int y) { return CSize(::SetViewportExt(m_hDC, x, y)); }
  CPoint OffsetViewportOrg(int nWidth, int nHeight) { return CPoint(::OffsetViewportOrg(m_hDC, nWidth, nHeight)); }
  void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hDC, lpPoints, nCount); }
  // Treats the RECT as two points, left/top and right/bottom. In MM_TEXT with the viewport origin
  // at (10, 20), the device rectangle (10, 20, 110, 70) becomes (0, 0, 100, 50).
  void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
  void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hDC, lpPoints, nCount); }
  void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(lpRect), 2); }

  // Pass a bare NULL here rather than to SelectObject, where it would fit the overloads for pens,
  // brushes, fonts and bitmaps equally well and not compile.
  int SelectClipRgn(CRgn* pRgn) { return SelectObject(pRgn); }
  // Can only shrink the clip region; to widen it again use RestoreDC or SelectClipRgn.
  int IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
  int IntersectClipRect(LPCRECT lpRect) {
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  }
  int ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
  int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
  BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

  CPoint GetCurrentPosition() const { return CPoint(::GetCurrentPosition(m_hDC)); }
  CPoint MoveTo(int x, int y) { return CPoint(::MoveTo(m_hDC, x, y)); }
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  // Draws up to the end point but not the point itself, and makes it the new current position.
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
  BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
  // The right and bottom edges lie outside the figure: in MM_TEXT, Rectangle(0, 0, 10, 10) covers
  // pixels 0 to 9 each way.
  BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
  BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
  }
  BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
  BOOL Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  // pBrush is dereferenced without a test and must not be NULL.
  void FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, pBrush->m_hObject); }
  void FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, pBrush->m_hObject); }
  void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
  void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
  BOOL FillRgn(CRgn* pRgn, CBrush* pBrush) { return ::FillRgn(m_hDC, pRgn->m_hObject, pBrush->m_hObject); }
  BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
    return ::FrameRgn(m_hDC, pRgn->m_hObject, pBrush->m_hObject, nWidth, nHeight);
  }
  BOOL InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, pRgn->m_hObject); }
  BOOL PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, pRgn->m_hObject); }
  BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
  }
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    // A NULL source is passed as 0, for raster operations that read no source, such as PATCOPY or
    // BLACKNESS.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != NULL ? pSrcDC->m_hDC : 0, xSrc, ySrc, dwRop);
  }
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, DWORD dwRop) {
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != NULL ? pSrcDC->m_hDC : 0, xSrc, ySrc, nSrcWidth,
                        nSrcHeight, dwRop);
  }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
  BOOL FloodFill(int x, int y, COLORREF crColor) { return ::FloodFill(m_hDC, x, y, crColor); }
  // nFillType tells whether crColor is the border at which the fill stops or the color of the area
  // to be filled.
  BOOL ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType) {
    return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
  }

  BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount) { return ::TextOut(m_hDC, x, y, lpszString, nCount); }
  BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount, LPINT lpDxWidths) {
    return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
  }
  CSize TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
                      int nTabOrigin) {
    // GDI packs the extent into one number, width in the low word and height in the high word:
    // 0x00100040 is 64 wide and 16 high.
    return CSize(static_cast<DWORD>(
        ::TabbedTextOut(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin)));
  }
  // lpRect is not const because DT_CALCRECT writes the needed size into it instead of drawing.
  int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
  }
  CSize GetTextExtent(LPCSTR lpszString, int nCount) const { return CSize(::GetTextExtent(m_hDC, lpszString, nCount)); }
  CSize GetTabbedTextExtent(LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const {
    return CSize(::GetTabbedTextExtent(m_hDC, lpszString, nCount, nTabPositions, lpnTabStopPositions));
  }
  BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hDC, lpMetrics); }
  int GetTextFace(int nCount, LPSTR lpszFacename) const { return ::GetTextFace(m_hDC, nCount, lpszFacename); }
  // lpBuffer needs nLastChar - nFirstChar + 1 ints: 26 for 'A' (65) to 'Z' (90).
  BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const {
    return ::GetCharWidth(m_hDC, nFirstChar, nLastChar, lpBuffer);
  }

  int StartDoc(LPCSTR lpszDocName);
  // Output for a page belongs between StartPage and EndPage, and the pages between StartDoc and
  // EndDoc.
  int StartPage() { return ::StartPage(m_hDC); }
  int EndPage() { return ::EndPage(m_hDC); }
  int EndDoc() { return ::EndDoc(m_hDC); }
  int AbortDoc() { return ::AbortDoc(m_hDC); }
};

// BeginPaint in the constructor, EndPaint in the destructor; for WM_PAINT handlers.
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)

 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;
  // Filled by BeginPaint, with the area to repaint in rcPaint; EndPaint needs the same record, so
  // leave it unchanged.
  PAINTSTRUCT m_ps;

 protected:
  HWND m_hWnd;
};

// GetDC of the window's client area (NULL: the screen), given back with ReleaseDC.
class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)

 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  // ReleaseDC wants the window as well as the DC, so the window is kept until the destructor.
  HWND m_hWnd;
};

// GetWindowDC: the whole window, frame included.
class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)

 public:
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};
