// The dialog "SelectVariable": the operator ticks the figures (or, with single choice, picks one);
// OK makes a Windows variable of each, gathered in a new "Object Array Class" object.
#pragma once

#include "c3d_dialogs.h"

namespace sysgauge {

class WindowsVariableObjectClass;

class SelectVariableDialog : public C3DModalDialog {
 public:
  SelectVariableDialog(WindowsVariableObjectClass& cls, HWND parent, bool singleChoice);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The array object made on OK, 0 when none was made.
  DWORD ResultObject() const { return result_; }

 private:
  void AddVariable(WORD type);

  WindowsVariableObjectClass& class_;
  bool singleChoice_;
  DWORD result_ = 0;
};

}  // namespace sysgauge
