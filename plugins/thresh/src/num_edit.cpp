/*
 * Parses typed numbers strictly and turns keys and spin clicks on numeric edits into accepted or
 * refused changes. A key goes to the default handling or to OnReject, depending on the mask. A
 * spin click goes through OnVScroll to the virtual Step, which reads the text, works out the next
 * value and writes it back. Refusals on both paths end in OnReject, where the parent can silence
 * the beep.
 */
#include "num_edit.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "threshold_object.h"

namespace thresh {

namespace {
constexpr long kLowestPeriod = 1, kHighestPeriod = 60;

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The text without leading and trailing blanks.
std::string Trimmed(const std::string& text) {
  size_t from = 0, to = text.size();
  while (from < to && IsSpace(text[from])) ++from;
  while (to > from && IsSpace(text[to - 1])) --to;
  return text.substr(from, to - from);
}
}  // namespace

// On failure value keeps what it held. strtol reports overflow through errno but does not reset
// it, hence the clearing beforehand; end shows whether the digits ran to the end of the text, so "
// 42 " gives 42 and "42a" is refused.
bool ParseWhole(const std::string& text, long& value) {
  const std::string t = Trimmed(text);
  if (t.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(t.c_str(), &end, 10);
  if (end == t.c_str() || *end != '\0' || errno == ERANGE) return false;
  value = v;
  return true;
}

bool ParseFiniteNumber(const std::string& text, double& value) {
  const std::string t = Trimmed(text);
  if (t.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  value = v;
  return true;
}

std::string WholeText(double value) {
  // A double's "%.0f" has at most 309 digits and a sign.
  char buffer[320];
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return buffer;
}

BEGIN_MESSAGE_MAP(CNumEdit, CEdit)
  ON_WM_CHAR()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

BOOL CNumEdit::SubclassEdit(UINT id, CWnd* parent, WORD mask) {
  mask_ = mask;
  return SubclassDlgItem(id, parent);
}

BOOL CNumEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, WORD mask) {
  mask_ = mask;
  return CEdit::Create(style, rect, parent, id);
}

std::string CNumEdit::Text() const {
  const int length = ::GetWindowTextLength(m_hWnd);
  std::vector<char> buffer(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  ::GetWindowText(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

void CNumEdit::OnReject() {
  const HWND parent = ::GetParent(m_hWnd);
  const auto id = static_cast<WORD>(::GetDlgCtrlID(m_hWnd));
  // Without a parent the answer counts as 0, so the edit still beeps.
  const LRESULT answer =
      parent ? ::SendMessage(parent, WM_COMMAND, id, MAKELPARAM(static_cast<WORD>(m_hWnd), kRejected)) : 0;
  if (answer != -1) ::MessageBeep(static_cast<UINT>(-1));
}

void CNumEdit::OnChar(UINT ch, UINT, UINT) {
  const auto c = static_cast<unsigned char>(ch);
  WORD kind = kOthers;
  // Control characters such as Backspace pass whatever the mask says; otherwise a digits-only edit
  // would refuse them as kOthers.
  if (c < 32) {
    Default();
    return;
  }
  if (c >= '0' && c <= '9')
    kind = kDigits;
  else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
    kind = kLetters;
  if (mask_ & kind)
    Default();
  else
    OnReject();
}

void CNumEdit::OnVScroll(UINT code, UINT, CScrollBar*) {
  if (code != SB_LINEUP && code != SB_LINEDOWN) return;
  Step(code == SB_LINEUP);
}

// 60 up and 1 down are refused, while a typed 0 goes to 1 and a typed 100 to 60 in either
// direction. The text is selected after a refusal too, so the next key replaces it.
void CNumEdit::Step(bool up) {
  ::SetFocus(m_hWnd);
  long value = 0;
  if (!ParseWhole(Text(), value) || (!up && value == kLowestPeriod) || (up && value == kHighestPeriod)) {
    OnReject();
  } else {
    // Out of the range (0, or a long number of digits) the next step lands inside it.
    if (value < kLowestPeriod)
      value = kLowestPeriod;
    else
      value = std::min(up ? value + 1 : value - 1, kHighestPeriod);
    SetWindowText(std::to_string(value).c_str());
  }
  SetSel(0, -1);
}

void CDoubleEdit::Step(bool up) {
  // A disabled edit ignores the spin silently, without a beep or a new selection.
  if (!::IsWindowEnabled(m_hWnd)) return;
  double value = 0;
  if (!ParseFiniteNumber(Text(), value)) {
    OnReject();
  } else {
    const double stepped = up ? StepUp(value) : StepDown(value);
    // StepUp and StepDown answer the value itself when it has no next step.
    if (stepped == value || !std::isfinite(stepped))
      OnReject();
    else
      SetWindowText(WholeText(stepped).c_str());
  }
  SetSel(0, -1);
}

}  // namespace thresh
