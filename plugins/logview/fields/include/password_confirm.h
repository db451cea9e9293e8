// The password column's confirmation: dialog "Confirm_Password" of the language library, owned by
// the editor's window, whose edit 101 starts empty. TRUE with the retyped text (at most 255
// characters) when it ended with OK; FALSE when it was cancelled or could not be shown.
#pragma once

#include <string>

#include "c3d_dialogs.h"

class PasswordConfirmDialog : public C3DModalDialog {
 public:
  explicit PasswordConfirmDialog(CWnd* owner) : C3DModalDialog("Confirm_Password", owner, 0, 0, 0) {}
  BOOL OnInitDialog() override;
  void OnOK() override;
  const std::string& Retyped() const { return retyped_; }

 private:
  std::string retyped_;
};

BOOL RunPasswordConfirm(HWND owner, std::string* retyped);
