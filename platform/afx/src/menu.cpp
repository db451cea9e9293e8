// CMenu's map of handles to objects, and the menus of windows.
#include "afxwin.h"
#include "handle_maps.h"

namespace {

// A static inside the function is built on first use, so the map is ready even for a call made
// during static initialisation.
afx_detail::HandleMap<CMenu>& PermanentMap() {
  static afx_detail::HandleMap<CMenu> map(&CMenu::m_hMenu);
  return map;
}

}  // namespace

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu* CMenu::FromHandle(HMENU hMenu) { return afx_detail::FromHandleIn<CMenu>(PermanentMap(), hMenu, &CMenu::m_hMenu); }

BOOL CMenu::Attach(HMENU hMenu) { return PermanentMap().Attach(this, hMenu); }

HMENU CMenu::Detach() { return PermanentMap().Detach(this); }

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == 0) return FALSE;
  // Detach runs first: it takes the object out of the map and clears m_hMenu, so neither still
  // refers to the handle once USER destroys it.
  return ::DestroyMenu(Detach());
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

// NULL takes the menu off the window.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu != NULL ? pMenu->m_hMenu : 0); }

void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

LRESULT CWnd::OnInitMenuMessage(WPARAM wParam, LPARAM) {
  OnInitMenu(CMenu::FromHandle(static_cast<HMENU>(wParam)));
  return 0;
}

LRESULT CWnd::OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam) {
  // The low word is the pop-up's position in its parent menu, the high word is nonzero for the
  // system menu.
  OnInitMenuPopup(CMenu::FromHandle(static_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam) != 0);
  return 0;
}
