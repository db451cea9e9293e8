// Numeric edits of the customize dialogs: CNumEdit takes only the characters of its mask and steps a
// whole number of seconds (1 to 60) on WM_VSCROLL from a bound spin; CDoubleEdit steps a floating
// value by one unit of its leading decimal place.
#pragma once

#include <string>

#include "afxwin.h"

namespace thresh {

class CNumEdit : public CEdit {
 public:
  // Character classes of the mask.
  static constexpr WORD kDigits = 1, kLetters = 2, kOthers = 4;
  // The notification code of a refused key or step, in the high word of WM_COMMAND's lParam.
  static constexpr WORD kRejected = 0x8000;

  explicit CNumEdit(WORD mask = kDigits) : mask_(mask) {}
  BOOL SubclassEdit(UINT id, CWnd* parent, WORD mask);
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, WORD mask);
  WORD Mask() const { return mask_; }

  // Tells the parent (WM_COMMAND, kRejected); unless it answers -1 the edit beeps.
  virtual void OnReject();

  // The whole text of the edit.
  std::string Text() const;

 protected:
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  void OnVScroll(UINT code, UINT position, CScrollBar* bar) override;
  // One step up (SB_LINEUP) or down (SB_LINEDOWN) of the edit's value.
  virtual void Step(bool up);

  WORD mask_;
  DECLARE_MESSAGE_MAP()
};

class CDoubleEdit : public CNumEdit {
 public:
  using CNumEdit::CNumEdit;

 protected:
  void Step(bool up) override;
};

// The whole text as a whole number; false for anything else (empty, signs only, other characters,
// out of the long range).
bool ParseWhole(const std::string& text, long& value);
// The whole text as a finite double; false for anything else (no digits, trailing characters,
// infinities, NaN, overflow).
bool ParseFiniteNumber(const std::string& text, double& value);
// "%.0f" of a value.
std::string WholeText(double value);

}  // namespace thresh
