/*
 * Edits one ThresholdLevel in place through a modal dialog. Value and type reach the level for
 * good only in OnOK, while the trap's enable flag goes to the agent as soon as the box is clicked,
 * so OnCancel has to put it back. OnTrapSettings lends the level the entered value and type while
 * the trap dialog is open and then restores them. The preview markers are painted from positions
 * measured once in OnInitDialog.
 */
#include "level_dialog.h"

#include "c3d_dialogs.h"
#include "dialog_item_rect.h"
#include "crossing.h"
#include "module_state.h"
#include "num_edit.h"

namespace thresh {

namespace {

constexpr char kTemplate[] = "CUSTOMIZELEVEL";
constexpr DWORD kHelpContext = 108;
constexpr int kValue = 114, kValueSpin = 1008, kAboveButton = 1004, kUpButton = 1005, kDownButton = 1006, kBelowButton = 1007,
              kTrapEnabled = 1003, kTrapSettings = 110, kPreviewEdge = 1009;
constexpr WORD kNotANumberText = 48, kCaptionText = 3;

// The radio buttons from top to bottom and the level types they stand for.
constexpr struct {
  int button;
  WORD type;
} kTypes[] = {{kAboveButton, kAbove}, {kUpButton, kCrossUp}, {kDownButton, kCrossDown}, {kBelowButton, kBelow}};

class LevelDialog : public C3DModalDialog {
 public:
  LevelDialog(CWnd* parent, ThresholdLevel& level)
      : C3DModalDialog(kTemplate, parent, Module().helpObjectId, Module().helpId, kHelpContext), level_(level) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnPaint() override;

 private:
  void OnTrapEnabled();
  void OnTrapSettings();
  void RefreshTrap();
  WORD CheckedType() const;

  ThresholdLevel& level_;
  CDoubleEdit value_;
  // The flag as it was when the dialog opened, for OnCancel.
  WORD enabledAtStart_ = 0;
  int markerLeft_ = 0, markerRight_ = 0;
  // Runs parallel to kTypes: entry i is the line height for the button of kTypes[i].
  int markerY_[4] = {};
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LevelDialog, C3DModalDialog)
  ON_WM_PAINT()
  ON_BN_CLICKED(kTrapEnabled, OnTrapEnabled)
  ON_BN_CLICKED(kTrapSettings, OnTrapSettings)
END_MESSAGE_MAP()

BOOL LevelDialog::OnInitDialog() {
  const BOOL focus = C3DModalDialog::OnInitDialog();
  value_.SubclassEdit(kValue, this, CNumEdit::kDigits);
  value_.SetWindowText(WholeText(level_.value_).c_str());
  // Needs the edit's window handle, so it follows SubclassEdit.
  if (HWND spin = ::GetDlgItem(m_hWnd, kValueSpin)) ::SendMessage(spin, WM_USER + 1, value_.m_hWnd, 0);
  WORD type = level_.type_;
  // A type outside the four shows as kCrossDown, the same fallback as in CheckedType, and OK then
  // stores it as that.
  if (type != kAbove && type != kBelow && type != kCrossUp) type = kCrossDown;
  // CheckRadioButton clears the whole id range from first to last, so the button ids must stay
  // consecutive (1004 to 1007).
  for (const auto& t : kTypes)
    if (t.type == type) CheckRadioButton(kAboveButton, kBelowButton, t.button);
  enabledAtStart_ = level_.IsEnabled() ? 1 : 0;
  RefreshTrap();
  markerLeft_ = DialogItemRect(m_hWnd, kPreviewEdge).left + 5;
  markerRight_ = DialogItemRect(m_hWnd, kAboveButton).left - 5;
  for (int i = 0; i < 4; ++i) {
    const RECT r = DialogItemRect(m_hWnd, kTypes[i].button);
    markerY_[i] = r.top + (r.bottom - r.top) / 2 - 1;
  }
  return focus;
}

// Asks the agent again, so the box shows the state the agent reports and not merely the last
// click.
void LevelDialog::RefreshTrap() {
  const BOOL enabled = level_.IsEnabled();
  CheckDlgButton(kTrapEnabled, enabled ? 1 : 0);
  ::EnableWindow(::GetDlgItem(m_hWnd, kTrapSettings), enabled);
}

WORD LevelDialog::CheckedType() const {
  if (IsDlgButtonChecked(kAboveButton)) return kAbove;
  if (IsDlgButtonChecked(kBelowButton)) return kBelow;
  if (IsDlgButtonChecked(kUpButton)) return kCrossUp;
  return kCrossDown;
}

void LevelDialog::OnPaint() {
  CPaintDC dc(this);
  const HPEN black = static_cast<HPEN>(::GetStockObject(BLACK_PEN));
  // The fill 0xFFFFFFFF keeps the preview markers hollow.
  for (int i = 0; i < 4; ++i)
    DrawLevelMarker(dc.m_hDC, black, kTypes[i].type, 0xFFFFFFFF, markerLeft_, markerRight_, markerY_[i]);
}

void LevelDialog::OnTrapEnabled() {
  level_.SetEnabled(IsDlgButtonChecked(kTrapEnabled) ? TRUE : FALSE);
  RefreshTrap();
}

void LevelDialog::OnTrapSettings() {
  // The trap dialog shows the trap under the name the level will have.
  const double value = level_.value_;
  const WORD type = level_.type_;
  double typed = value;
  // Text that is no finite number leaves the level's present value in the trap's name.
  if (ParseFiniteNumber(value_.Text(), typed)) level_.SetValue(typed);
  level_.SetType(CheckedType());
  level_.OpenTrapSettings(m_hWnd);
  RefreshTrap();
  // Both setters rename the trap again, so a later Cancel finds value, type and name as they were.
  level_.SetValue(value);
  level_.SetType(type);
}

void LevelDialog::OnOK() {
  double value = 0;
  // Nothing is written before the number parses: a refused entry leaves the level untouched and
  // the dialog open with the whole text selected.
  if (!ParseFiniteNumber(value_.Text(), value)) {
    MessageBox(kHelpContext, Text(kNotANumberText).c_str(), Text(kCaptionText).c_str(), MB_OK | MB_ICONEXCLAMATION);
    value_.SetFocus();
    value_.SetSel(0, -1);
    return;
  }
  level_.SetValue(value);
  level_.SetType(CheckedType());
  C3DModalDialog::OnOK();
}

void LevelDialog::OnCancel() {
  level_.SetEnabled(enabledAtStart_);
  C3DModalDialog::OnCancel();
}

}  // namespace

BOOL EditLevel(ThresholdLevel& level, CWnd* parent) {
  LevelDialog dialog(parent, level);
  return dialog.DoModal() == IDOK ? TRUE : FALSE;
}

}  // namespace thresh
