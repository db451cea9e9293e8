// CMenu's map of handles to objects.
#include "afxwin.h"
#include "handle_maps.h"

namespace {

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
  return ::DestroyMenu(Detach());
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
