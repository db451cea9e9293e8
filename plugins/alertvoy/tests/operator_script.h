// An operator at the trap dialogs: the shared dialog operator, whose later steps answer the dialogs a
// step opens (the step's modal loop runs their ticks), and how each of the trap dialogs is told.
#pragma once

#include <utility>
#include <vector>

#include "dialog_operator.h"
#include "win_controls.h"

namespace alertvoy_test {

class OperatorScript : public win_test::DialogOperator {
 public:
  explicit OperatorScript(std::vector<Step> steps) : DialogOperator(std::move(steps), WhileAStepRuns::GoOn) {}

  // Steps and what they act with.
  static bool IsTrapDialog(HWND w) { return w && GetDlgItem(w, 1024) && GetDlgItem(w, 1018); }
  static bool IsSeverityDialog(HWND w) { return w && GetDlgItem(w, 1005) && GetDlgItem(w, 1002); }
  static bool IsExecuteDialog(HWND w) { return w && GetDlgItem(w, 1019) && GetDlgItem(w, 1026); }
  static bool IsMhsDialog(HWND w) { return w && GetDlgItem(w, 102) && GetDlgItem(w, 113); }
};

}  // namespace alertvoy_test
