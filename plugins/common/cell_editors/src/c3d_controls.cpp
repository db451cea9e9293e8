#include "c3d_controls.h"

#include "ctl3d_calls.h"

namespace {

// The 3-D look of one control: a drop-down combo box's lies on its edit, which it may lack.
bool Give3DLook(HWND control, LPCSTR windowClass, DWORD style) {
  if (lstrcmpi(windowClass, "COMBOBOX") == 0) {
    if ((style & 3) != CBS_DROPDOWN) return qv::ctl3d::SubclassControl(control);
    const HWND edit = ::GetWindow(control, GW_CHILD);
    return !edit || qv::ctl3d::SubclassControl(edit);
  }
  return qv::ctl3d::SubclassControl(control);
}

}  // namespace

template <class Base>
BOOL C3DControl<Base>::CreateControl(LPCSTR windowClass, LPCSTR text, DWORD style, const RECT& rect, CWnd* parent,
                                      UINT id) {
  if (this->m_hWnd) return FALSE;
  const HWND hwnd = ::CreateWindow(windowClass, text, style, rect.left, rect.top, rect.right - rect.left,
                                   rect.bottom - rect.top, CWnd::SafeHwnd(parent), static_cast<HMENU>(id),
                                   AfxGetInstanceHandle(), nullptr);
  if (!hwnd) return FALSE;
  if (!Give3DLook(hwnd, windowClass, style) || !this->Attach(hwnd)) {
    ::DestroyWindow(hwnd);
    return FALSE;
  }
  originalProcs_[hwnd] = reinterpret_cast<WNDPROC>(
      ::SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<intptr_t>(&C3DControl<Base>::StaticProc)));
  return TRUE;
}

template <class Base>
LRESULT CALLBACK C3DControl<Base>::StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd* object = CWnd::FromHandlePermanent(hwnd)) return object->WindowProc(message, wParam, lParam);
  return CallOriginalOf(hwnd, message, wParam, lParam);
}

template <class Base>
LRESULT C3DControl<Base>::CallOriginalOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto it = originalProcs_.find(hwnd);
  return it != originalProcs_.end() && it->second ? ::CallWindowProc(it->second, hwnd, message, wParam, lParam) : 0;
}

template <class Base>
LRESULT C3DControl<Base>::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallOriginalOf(this->m_hWnd, message, wParam, lParam);
}

template <class Base>
LRESULT C3DControl<Base>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_NCDESTROY) return CallOriginal(message, wParam, lParam);
  const HWND hwnd = this->m_hWnd;
  const LRESULT result = CallOriginal(message, wParam, lParam);
  if (const auto it = originalProcs_.find(hwnd); it != originalProcs_.end()) {
    if (it->second) ::SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<intptr_t>(it->second));
    originalProcs_.erase(it);
  }
  this->Detach();
  this->PostNcDestroy();  // may delete the object: nothing of it is touched after this
  return result;
}

template class C3DControl<CButton>;
template class C3DControl<CComboBox>;
template class C3DControl<CEdit>;
template class C3DControl<CListBox>;
template class C3DControl<CStatic>;
