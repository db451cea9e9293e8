#include "password_confirm.h"

namespace {
constexpr int kRetyped = 101;
}

BOOL PasswordConfirmDialog::OnInitDialog() {
  const BOOL focus = C3DModalDialog::OnInitDialog();
  SetDlgItemText(kRetyped, "");
  return focus;
}

void PasswordConfirmDialog::OnOK() {
  char text[256] = "";
  GetDlgItemText(kRetyped, text, sizeof text);
  retyped_ = text;
  C3DModalDialog::OnOK();
}

BOOL RunPasswordConfirm(HWND owner, std::string* retyped) {
  PasswordConfirmDialog dialog(CWnd::FromHandle(owner));
  if (dialog.DoModal() != IDOK) return FALSE;
  if (retyped) *retyped = dialog.Retyped();
  return TRUE;
}
