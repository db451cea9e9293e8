// GDI objects: the permanent map of handles to objects and the per-class temporary objects.
#include "afxwin.h"
#include "handle_maps.h"

namespace {

afx_detail::HandleMap<CGdiObject>& PermanentMap() {
  static afx_detail::HandleMap<CGdiObject> map(&CGdiObject::m_hObject);
  return map;
}

template <class T>
T* GdiFromHandle(HGDIOBJ h) {
  return afx_detail::FromHandleIn<T>(PermanentMap(), h, &CGdiObject::m_hObject);
}

}  // namespace

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return GdiFromHandle<CGdiObject>(hObject); }
CPen* CPen::FromHandle(HPEN hPen) { return GdiFromHandle<CPen>(hPen); }
CBrush* CBrush::FromHandle(HBRUSH hBrush) { return GdiFromHandle<CBrush>(hBrush); }
CFont* CFont::FromHandle(HFONT hFont) { return GdiFromHandle<CFont>(hFont); }
CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return GdiFromHandle<CBitmap>(hBitmap); }
CPalette* CPalette::FromHandle(HPALETTE hPalette) { return GdiFromHandle<CPalette>(hPalette); }
CRgn* CRgn::FromHandle(HRGN hRgn) { return GdiFromHandle<CRgn>(hRgn); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) { return PermanentMap().Attach(this, hObject); }

HGDIOBJ CGdiObject::Detach() { return PermanentMap().Detach(this); }

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == 0) return FALSE;
  return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex) {
  // Stock objects are shared: the object stands for one without owning it (DeleteObject of a
  // stock object does nothing in GDI), and it is not entered in the permanent map.
  if (m_hObject != 0) return FALSE;
  m_hObject = ::GetStockObject(nIndex);
  return m_hObject != 0;
}

BOOL CGdiObject::AttachNew(HGDIOBJ hObject) {
  if (Attach(hObject)) return TRUE;
  // An object that already has a handle keeps it; the new one must not leak.
  if (hObject != 0) ::DeleteObject(hObject);
  return FALSE;
}

void CGdiObject::AttachOrThrow(HGDIOBJ hObject) {
  if (!AttachNew(hObject)) AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap) { AttachOrThrow(::CreatePatternBrush(pBitmap->m_hObject)); }

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) { return AttachNew(::CreatePatternBrush(pBitmap->m_hObject)); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return AttachNew(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight) {
  return AttachNew(::CreateDiscardableBitmap(pDC->m_hDC, nWidth, nHeight));
}
