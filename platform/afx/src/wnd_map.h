// Inside the window layer: the permanent window map, attaching windows as they are created, and
// the layer's part of CWinApp.
#pragma once

#include "afx_wnd.h"

namespace afx_detail {
// The object of each window attached through Attach, SubclassWindow or creation.
CWnd* PermanentWnd(HWND hWnd);
// While it lives, the next window this task creates is attached to pWnd from its first message on
// (CreateEx, and the dialog classes around the dialog manager's creation).
class CreationScope {
 public:
  explicit CreationScope(CWnd* pWnd);
  ~CreationScope();
  CreationScope(const CreationScope&) = delete;
  CreationScope& operator=(const CreationScope&) = delete;

 private:
  CWnd* outerPending_;
  bool ownsHook_;
};

// CWinApp's message loop, idle time and message filtering.
extern const AFX_WINDOW_LAYER windowLayer;
}  // namespace afx_detail
