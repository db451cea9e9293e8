// Thin control classes in CTL3D's look: each creates one standard control, gives it the 3-D look
// through CTL3D (ordinal 3) and routes the control's window procedure through the object, whose
// WindowProc sees every message before the control does. A wrapper lives as long as its owner keeps
// it; it destroys its window when it goes but never deletes itself (PostNcDestroy is empty).
#pragma once

#include <unordered_map>

#include "afxwin.h"

// The common part; Base is the class library's control class. Each control keeps the window
// procedure it had before it was hooked (CTL3D's look may give every control a procedure of its
// own), found by its window until the window is gone.
template <class Base>
class C3DControl : public Base {
 public:
  ~C3DControl() override { DestroyWindow(); }
  // Destroys the attached window; TRUE when there is none.
  BOOL DestroyWindow() override { return this->m_hWnd ? ::DestroyWindow(this->m_hWnd) : TRUE; }
  // Hands the message to the control's own procedure; after WM_NCDESTROY it puts that procedure
  // back, detaches the window and runs PostNcDestroy.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // CreateWindow of the class in the module, the 3-D look, the object's procedure, attached. FALSE
  // (and no window) when the window or its 3-D look cannot be had.
  BOOL CreateControl(LPCSTR windowClass, LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void PostNcDestroy() override {}
  // The control's own procedure.
  LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CallOriginalOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static inline std::unordered_map<HWND, WNDPROC> originalProcs_;
};

class C3DButton : public C3DControl<CButton> {
 public:
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl("BUTTON", text, style, rect, parent, id);
  }
};

class C3DComboBox : public C3DControl<CComboBox> {
 public:
  // A drop-down combo box takes the 3-D look on its child edit; without one it keeps the plain look.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl("COMBOBOX", nullptr, style, rect, parent, id);
  }
};

class C3DEdit : public C3DControl<CEdit> {
 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl("EDIT", nullptr, style, rect, parent, id);
  }
};

class C3DListBox : public C3DControl<CListBox> {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl("LISTBOX", nullptr, style, rect, parent, id);
  }
};

class C3DStatic : public C3DControl<CStatic> {
 public:
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl("STATIC", text, style, rect, parent, id);
  }
};

extern template class C3DControl<CButton>;
extern template class C3DControl<CComboBox>;
extern template class C3DControl<CEdit>;
extern template class C3DControl<CListBox>;
extern template class C3DControl<CStatic>;
