// The in-place editors that the list manager box opens over a line's value: a plain edit and a
// drop-down list of labels. Both tell the box with LMBM_EDIT_DONE.
#pragma once

#include "afxwin.h"

class LineEdit : public CEdit {
 public:
  // The edited value goes into this text when Enter commits it (values take up to 1,024 characters).
  explicit LineEdit(CString* result) : result_(result) {}

 protected:
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnKillFocus(CWnd* next) override;
  DECLARE_MESSAGE_MAP()

 private:
  CString* result_;
};

class LineCombo : public CComboBox {
 protected:
  void OnKillFocus(CWnd* next) override;
  DECLARE_MESSAGE_MAP()
};

inline constexpr int kValueTextLimit = 1024;
