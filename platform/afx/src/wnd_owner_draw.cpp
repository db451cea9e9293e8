// Owner-draw messages: the parent gets them, the control's object answers them.
#include "afxwin.h"

BOOL CWnd::ReflectOwnerDraw(UINT message, int nIDCtl, const void* lpItemStruct, LRESULT* pResult) {
  // Id 0 is a menu's (or a control's without an id): there is no child to ask.
  if (nIDCtl == 0) return FALSE;
  CWnd* pChild = FromHandlePermanent(::GetDlgItem(m_hWnd, nIDCtl));
  return pChild != NULL && pChild->OnChildOwnerDraw(message, reinterpret_cast<LPARAM>(lpItemStruct), pResult);
}

BOOL CWnd::OnChildOwnerDraw(UINT, LPARAM, LRESULT*) { return FALSE; }

void CWnd::OnDrawItem(int nIDCtl, tagDRAWITEMSTRUCT* lpDrawItemStruct) {
  LRESULT result;
  if (!ReflectOwnerDraw(WM_DRAWITEM, nIDCtl, lpDrawItemStruct, &result)) Default();
}

void CWnd::OnMeasureItem(int nIDCtl, tagMEASUREITEMSTRUCT* lpMeasureItemStruct) {
  LRESULT result;
  if (!ReflectOwnerDraw(WM_MEASUREITEM, nIDCtl, lpMeasureItemStruct, &result)) Default();
}

void CWnd::OnDeleteItem(int nIDCtl, tagDELETEITEMSTRUCT* lpDeleteItemStruct) {
  LRESULT result;
  if (!ReflectOwnerDraw(WM_DELETEITEM, nIDCtl, lpDeleteItemStruct, &result)) Default();
}

int CWnd::OnCompareItem(int nIDCtl, tagCOMPAREITEMSTRUCT* lpCompareItemStruct) {
  LRESULT result;
  if (ReflectOwnerDraw(WM_COMPAREITEM, nIDCtl, lpCompareItemStruct, &result)) return static_cast<int>(result);
  return static_cast<int>(Default());
}
