// Device contexts: the DC map, selection answering the previous object, and the window DCs.
#include "afxwin.h"
#include "handle_maps.h"

namespace {

// Ties CDC objects to device context handles and passes selections on to GDI. Attach and Detach
// enter and remove an object in this one map, and FromHandle goes through it to answer an object
// for a handle. A plain CDC deletes its handle when it is destroyed, while the window DCs take
// theirs from USER in the constructor and give it back in the destructor.
afx_detail::HandleMap<CDC>& PermanentMap() {
  static afx_detail::HandleMap<CDC> map(&CDC::m_hDC);
  return map;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::~CDC() { DeleteDC(); }

CDC* CDC::FromHandle(HDC hDC) { return afx_detail::FromHandleIn<CDC>(PermanentMap(), hDC, &CDC::m_hDC); }

BOOL CDC::Attach(HDC hDC) { return PermanentMap().Attach(this, hDC); }

HDC CDC::Detach() { return PermanentMap().Detach(this); }

BOOL CDC::DeleteDC() {
  if (m_hDC == 0) return FALSE;
  // Detach comes first, so the object has let go of the handle before it dies and the destructor's
  // own call finds nothing left to delete.
  return ::DeleteDC(Detach());
}

// The previous pen is returned so that the caller can select it back before deleting pPen. pPen
// must not be NULL, since its handle is read here.
CPen* CDC::SelectObject(CPen* pPen) { return CPen::FromHandle(::SelectObject(m_hDC, pPen->m_hObject)); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return CBrush::FromHandle(::SelectObject(m_hDC, pBrush->m_hObject)); }
CFont* CDC::SelectObject(CFont* pFont) { return CFont::FromHandle(::SelectObject(m_hDC, pFont->m_hObject)); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  return CBitmap::FromHandle(::SelectObject(m_hDC, pBitmap->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
  // The kind of object replaced depends on nIndex, so the answer is a plain CGdiObject.
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
  return CPalette::FromHandle(::SelectPalette(m_hDC, pPalette->m_hObject, bForceBackground));
}

int CDC::StartDoc(LPCSTR lpszDocName) {
  DOCINFO di{};
  di.cbSize = sizeof di;
  di.lpszDocName = lpszDocName;
  return ::StartDoc(m_hDC, &di);
}

// The window DCs borrow their DC from USER: they detach it before the CDC destructor could delete it.
CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(pWnd->m_hWnd) {
  if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}

// EndPaint needs the structure that BeginPaint filled, which is why m_ps lives as long as the
// object.
CPaintDC::~CPaintDC() { ::EndPaint(m_hWnd, &m_ps), Detach(); }

// A NULL window becomes handle 0, for which GetDC answers the DC of the whole screen.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != NULL ? pWnd->m_hWnd : 0) {
  if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd != NULL ? pWnd->m_hWnd : 0) {
  // This DC covers the title bar and borders too, not just the client area.
  if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
