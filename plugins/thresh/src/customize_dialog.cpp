/*
 * Runs the modal dialog in which a threshold is set up, with a gauge preview that follows the
 * controls. Settings are read into the controls at the start and written back to the caller's
 * values in OnOK after every check has passed. Levels and the lost-value trap work differently:
 * they are edited in the threshold's own list at once, so Cancel keeps those edits. A variable
 * inserted meanwhile belongs to the dialog until OK hands it over or Cancel shuts it down.
 * Handlers that change what the preview shows end in Redraw, which shares DrawPreview with
 * OnPaint.
 */
#include "customize_dialog.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "afxwin.h"
#include "c3d_dialogs.h"
#include "dialog_item_rect.h"
#include "color_combo_box.h"
#include "crossing.h"
#include "farpool.h"
#include "gsend.h"
#include "instrument.h"
#include "ini_access.h"
#include "insert_variable_dialog.h"
#include "level_dialog.h"
#include "module_state.h"
#include "num_edit.h"
#include "object_directory.h"
#include "om_messages.h"
#include "valfmt_numbers.h"

namespace thresh {

namespace {

constexpr char kTemplate[] = "CUSTOMIZETHRESHOLD";
constexpr DWORD kHelpContext = 106, kRangeHelpContext = 103;
constexpr int kVariableName = 101, kBackground = 102, kForeground = 103, kName = 104, kLevels = 106, kNewLevel = 107,
              kDeleteLevel = 108, kGaugeFrame = 109, kEditLevel = 110, kMaximum = 111, kMinimum = 112, kPeriod = 113,
              kValue = 114, kDelta = 115, kLostSettings = 116, kMarkerFrame = 117, kPeriodSpin = 122,
              kMaximumSpin = 123, kMinimumSpin = 124, kInsertVariable = 9, kLostEnabled = 1001;
constexpr WORD kRangeText = 6, kEnabledText = 9, kDisabledText = 10, kNotANumberText = 48, kPeriodText = 49;
constexpr long kLowestPeriod = 1, kHighestPeriod = 60;
// Sent to a spin control with an edit's window handle, to tie the two together.
constexpr UINT kBindSpin = WM_USER + 1;

// "Object Array Class" objects: what a variable class may answer instead of a variable.
constexpr WORD kArrayCount = 33, kArrayElement = 34, kArrayRelease = 37;

bool IsDigits(const std::string& text) {
  // Blank text is not a number, so OnOK refuses an empty period instead of treating it as too
  // large.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string ValueText(double value) {
  char text[64] = "";
  if (!IsValue(value) || !QV_FORMATDOUBLE_N2S(text, value, 0)) return "???";
  return text;
}

// Holds a reference to the caller's values, which must outlive the dialog. Apart from the levels
// behind their pointer, those values change in OnOK alone.
class CustomizeDialog : public C3DModalDialog {
 public:
  CustomizeDialog(CWnd* parent, CustomizeValues& values, double current, double delta)
      : C3DModalDialog(kTemplate, parent, Module().helpObjectId, Module().helpId, kHelpContext),
        values_(values),
        thresholdVariable_(values.variableId),
        variableId_(IsValidObjectId(values.variableId) ? values.variableId : 0),
        current_(current),
        delta_(delta) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnPaint() override;
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

 private:
  // The variable inserted while the dialog is open, 0 for none.
  DWORD Inserted() const { return variableId_ != thresholdVariable_ && IsValidObjectId(variableId_) ? variableId_ : 0; }
  LevelList& Levels() { return *values_.levels; }
  void ShowVariable();
  void ShowValue();
  void FillLevels(int select);
  std::string LevelLine(int index);
  void UpdateLevelButtons();
  void RefreshLostTrap();
  bool ReadRange(double& minimum, double& maximum) const;
  int SelectedLevel() const;
  void DrawPreview(HDC dc);
  void Redraw();
  bool Refuse(WORD text, int focus);

  void OnInsertVariable();
  void OnLostEnabled();
  void OnLostSettings();
  void OnDelta();
  void OnNewLevel();
  void OnEditLevel();
  void OnDeleteLevel();

  CustomizeValues& values_;
  // Keeps the id exactly as it was passed in, while variableId_ starts at 0 when that id is not
  // valid. A stale id therefore differs from variableId_, and OnOK replaces it with 0 even if
  // nothing was inserted.
  const DWORD thresholdVariable_;
  DWORD variableId_;
  double current_, delta_;
  CNumEdit period_;
  CColorComboBox background_, foreground_;
  CDoubleEdit maximum_, minimum_;
  CListBox levels_;
  // Both rectangles are in client coordinates and are measured once, at the end of OnInitDialog.
  RECT gauge_{}, markers_{};
  bool started_ = false;
  DECLARE_MESSAGE_MAP()
};

// Both colour boxes and both range edits lead to Redraw, so the preview follows each keystroke and
// each colour picked.
BEGIN_MESSAGE_MAP(CustomizeDialog, C3DModalDialog)
  ON_WM_PAINT()
  ON_BN_CLICKED(kInsertVariable, OnInsertVariable)
  ON_BN_CLICKED(kLostEnabled, OnLostEnabled)
  ON_BN_CLICKED(kLostSettings, OnLostSettings)
  ON_BN_CLICKED(kDelta, OnDelta)
  ON_CBN_SELCHANGE(kBackground, Redraw)
  ON_CBN_SELCHANGE(kForeground, Redraw)
  ON_EN_CHANGE(kMaximum, Redraw)
  ON_EN_CHANGE(kMinimum, Redraw)
  ON_LBN_SELCHANGE(kLevels, UpdateLevelButtons)
  ON_LBN_DBLCLK(kLevels, OnEditLevel)
  ON_BN_CLICKED(kNewLevel, OnNewLevel)
  ON_BN_CLICKED(kEditLevel, OnEditLevel)
  ON_BN_CLICKED(kDeleteLevel, OnDeleteLevel)
END_MESSAGE_MAP()

BOOL CustomizeDialog::OnInitDialog() {
  const BOOL focus = C3DModalDialog::OnInitDialog();
  ShowVariable();
  ::SendDlgItemMessage(m_hWnd, kName, EM_LIMITTEXT, kNameLimit, 0);
  // EM_LIMITTEXT restrains typing, not text set by the program, so the name has to arrive already
  // cut to kNameLimit, as Customize does.
  if (!values_.name.empty()) SetDlgItemText(kName, values_.name.c_str());

  period_.SubclassEdit(kPeriod, this, CNumEdit::kDigits);
  period_.SetWindowText(std::to_string(values_.period).c_str());
  if (HWND spin = ::GetDlgItem(m_hWnd, kPeriodSpin)) ::SendMessage(spin, kBindSpin, period_.m_hWnd, 0);
  // The box must be set before ShowValue, which reads it to choose between the delta and the
  // current value.
  CheckDlgButton(kDelta, values_.deltaMode ? 1 : 0);
  ShowValue();
  ::EnableWindow(::GetDlgItem(m_hWnd, kInsertVariable), HasVariableClasses());
  RefreshLostTrap();

  for (auto [box, id, colour] : {std::tuple{&background_, kBackground, values_.background},
                                 std::tuple{&foreground_, kForeground, values_.foreground}}) {
    box->SubclassDlgItem(id, this);
    box->SetItemHeight(0, CColorComboBox::kItemHeight);
    // Index -1 addresses the selection field of the closed combo box, which has a height of its
    // own.
    box->SetItemHeight(-1, CColorComboBox::kItemHeight);
    box->FillColors(colour);
  }
  for (auto [edit, id, spinId, value] : {std::tuple{&maximum_, kMaximum, kMaximumSpin, values_.maximum},
                                         std::tuple{&minimum_, kMinimum, kMinimumSpin, values_.minimum}}) {
    edit->SubclassEdit(id, this, CNumEdit::kDigits);
    edit->SetWindowText(WholeText(value).c_str());
    if (HWND spin = ::GetDlgItem(m_hWnd, spinId)) ::SendMessage(spin, kBindSpin, edit->m_hWnd, 0);
  }
  levels_.SubclassDlgItem(kLevels, this);
  FillLevels(0);

  // The frame controls only mark places: they are measured here and hidden below. Shrinking the
  // gauge by 2 leaves room for the border, which DrawPreview draws up to 2 pixels outside this
  // rectangle.
  gauge_ = DialogItemRect(m_hWnd, kGaugeFrame);
  ::InflateRect(&gauge_, -2, -2);
  markers_ = DialogItemRect(m_hWnd, kMarkerFrame);
  // Room for markers at the ends of the scale. A frame from 20 to 120 becomes a strip from 12 to
  // 128; DrawPreview clears all of it but takes the 8 off again, so the scale still runs from 120
  // up to 20.
  markers_.top -= 8;
  markers_.bottom += 8;
  for (int frame : {kGaugeFrame, kMarkerFrame}) ::ShowWindow(::GetDlgItem(m_hWnd, frame), SW_HIDE);
  // Set last, because from here on Redraw and OnPaint use the rectangles and the subclassed
  // controls.
  started_ = true;
  return focus;
}

void CustomizeDialog::ShowVariable() {
  std::string name;
  if (IsValidObjectId(variableId_)) {
    auto* text = reinterpret_cast<char*>(GSend(0, variableId_, om::object::OM_GET_NAME));
    // The returned text is global memory to be freed here once copied. With no valid variable or
    // no name, the label is cleared.
    if (!IsNullObjectId(text)) {
      name = text;
      GLOBALFREEPOINTER(text);
    }
  }
  SetDlgItemText(kVariableName, name.c_str());
}

void CustomizeDialog::ShowValue() {
  SetDlgItemText(kValue, ValueText(IsDlgButtonChecked(kDelta) ? delta_ : current_).c_str());
}

std::string CustomizeDialog::LevelLine(int index) {
  // The line is built from the level's present state, so a row has to be made anew after an edit.
  ThresholdLevel& level = Levels().At(index);
  return level.TrapName() + "; " + Text(level.IsEnabled() ? kEnabledText : kDisabledText);
}

void CustomizeDialog::FillLevels(int select) {
  levels_.ResetContent();
  for (int i = 0; i < Levels().Count(); ++i) {
    const int row = levels_.AddString(LevelLine(i).c_str());
    // The row carries its level's index as item data, so finding the level does not depend on the
    // order of the rows.
    if (row >= 0) levels_.SetItemData(row, i);
  }
  levels_.SetCurSel(select);
  // Selecting a row from code sends no LBN_SELCHANGE, so the buttons are updated by hand. In an
  // empty list nothing gets selected and both buttons go grey.
  UpdateLevelButtons();
}

int CustomizeDialog::SelectedLevel() const {
  const int row = levels_.GetCurSel();
  if (row < 0) return -1;
  const auto index = static_cast<int>(levels_.GetItemData(row));
  // An index outside the present list counts as no selection, so callers can pass any result of 0
  // or more to At.
  return index >= 0 && index < values_.levels->Count() ? index : -1;
}

void CustomizeDialog::UpdateLevelButtons() {
  const BOOL selected = levels_.GetCurSel() >= 0;
  ::EnableWindow(::GetDlgItem(m_hWnd, kEditLevel), selected);
  ::EnableWindow(::GetDlgItem(m_hWnd, kDeleteLevel), selected);
}

void CustomizeDialog::RefreshLostTrap() {
  // Reads the state back from the entry instead of trusting the click, so the box shows what the
  // entry reports.
  const BOOL enabled = Levels().LostEntry().IsEnabled();
  CheckDlgButton(kLostEnabled, enabled ? 1 : 0);
  ::EnableWindow(::GetDlgItem(m_hWnd, kLostSettings), enabled);
}

bool CustomizeDialog::ReadRange(double& minimum, double& maximum) const {
  // The results count only when both edits parse: on false, the maximum may already have been
  // written.
  return ParseFiniteNumber(maximum_.Text(), maximum) && ParseFiniteNumber(minimum_.Text(), minimum);
}

// --- preview ----------------------------------------------------------------------------------

void CustomizeDialog::DrawPreview(HDC dc) {
  const RECT& p = gauge_;
  struct Edge {
    COLORREF colour;
    POINT points[3];
  };
  // Each edge is two joined lines. LineTo leaves out its end point, so the black edge, aimed at
  // p.right, stops at p.right - 1; the third points allow for that.
  const Edge edges[] = {
      {RGB(0, 0, 0), {{p.left - 1, p.bottom}, {p.left - 1, p.top - 1}, {p.right, p.top - 1}}},
      {RGB(255, 255, 255), {{p.left - 1, p.bottom + 1}, {p.right + 1, p.bottom + 1}, {p.right + 1, p.top - 2}}},
      {0x828282, {{p.left - 2, p.bottom}, {p.left - 2, p.top - 2}, {p.right + 1, p.top - 2}}},
      {0xC0C0C0, {{p.left, p.bottom}, {p.right, p.bottom}, {p.right, p.top - 2}}},
  };
  for (const Edge& e : edges) {
    const HPEN pen = ::CreatePen(PS_SOLID, 1, e.colour);
    const HGDIOBJ old = ::SelectObject(dc, pen);
    ::MoveToEx(dc, e.points[0].x, e.points[0].y, nullptr);
    ::LineTo(dc, e.points[1].x, e.points[1].y);
    ::LineTo(dc, e.points[2].x, e.points[2].y);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
  }

  double minimum = 0, maximum = 0;
  // While a number is half typed or the ends are reversed there is no range: the gauge is drawn at
  // fraction 0 and without markers. Demanding maximum > minimum also keeps the division below from
  // dividing by zero.
  const bool range = ReadRange(minimum, maximum) && maximum > minimum;
  const double value = IsDlgButtonChecked(kDelta) ? delta_ : current_;
  // Stays 0 for a missing value and for one at or below the minimum. With a range of 0 to 200, 50
  // gives 0.25, 250 gives 1 and -5 gives 0.
  double fraction = 0;
  if (range && IsValue(value)) {
    if (value >= maximum)
      fraction = 1;
    else if (value > minimum)
      fraction = (value - minimum) / (maximum - minimum);
  }
  // A box without a selection means that the stored colour is not in the palette, so the preview
  // shows the stored one, matching what OnOK keeps.
  const COLORREF background = background_.GetCurSel() >= 0 ? background_.GetColor() : values_.background;
  const COLORREF foreground = foreground_.GetCurSel() >= 0 ? foreground_.GetColor() : values_.foreground;
  FillGauge(dc, p, background, foreground, fraction);

  // The strip is cleared on every pass, or markers drawn for an earlier range or a deleted level
  // would remain.
  const HBRUSH face = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
  ::FillRect(dc, &markers_, face);
  ::DeleteObject(face);
  if (range)
    Levels().DrawMarkers(dc, static_cast<HPEN>(::GetStockObject(BLACK_PEN)), markers_.left, markers_.right,
                         markers_.bottom - 8, markers_.top + 8, minimum, maximum);
}

// Read-only edits show their text grey.
HBRUSH CustomizeDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // The base class goes first, so that a text colour it sets cannot replace the grey one.
  HBRUSH brush = C3DModalDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  if (nCtlColor == CTLCOLOR_EDIT && pDC && pWnd && (::GetWindowLong(pWnd->m_hWnd, GWL_STYLE) & ES_READONLY))
    ::SetTextColor(pDC->m_hDC, ::GetSysColor(COLOR_GRAYTEXT));
  return brush;
}

void CustomizeDialog::OnPaint() {
  // Constructed even before the preview is ready: it validates the window, and without that
  // WM_PAINT would keep coming.
  CPaintDC dc(this);
  if (started_) DrawPreview(dc.m_hDC);
}

void CustomizeDialog::Redraw() {
  // The edits announce their first texts while the dialog starts, before the preview is measured.
  if (!started_) return;
  // Draws at once, without waiting for a WM_PAINT.
  CClientDC dc(this);
  DrawPreview(dc.m_hDC);
}

// --- commands ---------------------------------------------------------------------------------

void CustomizeDialog::OnDelta() {
  ShowValue();
  Redraw();
}

void CustomizeDialog::OnLostEnabled() {
  // Acts at once, in the agent: Cancel does not undo it.
  Levels().LostEntry().SetEnabled(IsDlgButtonChecked(kLostEnabled) ? TRUE : FALSE);
  RefreshLostTrap();
}

void CustomizeDialog::OnLostSettings() {
  Levels().LostEntry().OpenTrapSettings(m_hWnd);
  // The settings window works on the same entry, so its state is read again afterwards.
  RefreshLostTrap();
}

void CustomizeDialog::OnNewLevel() {
  // The level is added before it is edited, because EditLevel needs an existing one; if the edit
  // is not accepted, it is deleted again. A negative index means that none could be added.
  const int index = Levels().AddLevel();
  if (index < 0) {
    ::MessageBeep(static_cast<UINT>(-1));
    return;
  }
  if (!EditLevel(Levels().At(index), this)) {
    Levels().DeleteLevel(index);  // its trap leaves the agent again
  } else {
    const int row = levels_.AddString(LevelLine(index).c_str());
    if (row >= 0) {
      levels_.SetItemData(row, index);
      levels_.SetCurSel(row);
    }
  }
  UpdateLevelButtons();
  Redraw();
}

void CustomizeDialog::OnEditLevel() {
  // Row and index are separate numbers: the row addresses the list box, the index the level list.
  const int row = levels_.GetCurSel();
  const int index = SelectedLevel();
  if (index < 0) return;
  if (EditLevel(Levels().At(index), this)) {
    // A list box cannot change the text of a row, so the row is deleted and inserted at the same
    // place. The item data and the selection go with the old row and must be set again.
    levels_.DeleteString(row);
    const int at = levels_.InsertString(row, LevelLine(index).c_str());
    if (at >= 0) {
      levels_.SetItemData(at, index);
      levels_.SetCurSel(at);
    }
  }
  UpdateLevelButtons();
  Redraw();
}

void CustomizeDialog::OnDeleteLevel() {
  const int index = SelectedLevel();
  if (index < 0) return;
  Levels().DeleteLevel(index);
  // The indexes after it moved down: the list is filled anew.
  FillLevels(0);
  Redraw();
}

void CustomizeDialog::OnInsertVariable() {
  const DWORD cls = ChooseVariableClass(this);
  if (!IsValidObjectId(cls)) return;
  // The new object is either a variable or a container of variables; its class decides which
  // below. An invalid id ends the command with nothing changed.
  const auto made = static_cast<DWORD>(GSend(0, cls, om::classobj::OM_CREATE, static_cast<LPARAM>(m_hWnd), 1));
  if (!IsValidObjectId(made)) return;
  DWORD variable = made;
  const auto madeClass = static_cast<DWORD>(GSend(0, made, om::object::OM_GET_CLASS));
  const DWORD variableClass = FindClass("QVVariable");
  if (GSend(0, madeClass, om::classobj::OM_IS_KIND_OF, variableClass) != 1) {
    // A container of variables: the first is taken, the container released without it.
    const LRESULT count = GSend(0, made, kArrayCount);
    // An empty container gives 0 here and is then shut down itself.
    variable = count > 0 ? static_cast<DWORD>(GSend(0, made, kArrayElement, 0)) : 0;
    if (!IsValidObjectId(variable)) {
      ShutDownObject(made);
      return;
    }
    // The remaining ids are collected while the container can still be asked for them. With a
    // count of 3, element 0 is kept, and elements 1 and 2 are shut down after the release.
    std::vector<DWORD> others;
    for (LRESULT i = 1; i < count; ++i) others.push_back(static_cast<DWORD>(GSend(0, made, kArrayElement, i)));
    GSend(0, made, kArrayRelease);
    for (DWORD other : others)
      if (IsValidObjectId(other)) ShutDownObject(other);
  }
  // Must come before variableId_ is overwritten, since Inserted works from it. Only an earlier
  // insertion goes; the threshold's own variable stays until OK, so that Cancel can keep it.
  if (DWORD earlier = Inserted()) ShutDownObject(earlier);
  variableId_ = variable;
  ShowVariable();
  // Going through a buffer of kNameLimit + 1 cuts the variable's name to 100 characters plus the
  // terminator. The agent is renamed at once, which OnCancel reverses.
  char name[kNameLimit + 1] = "";
  GetDlgItemText(kVariableName, name, sizeof name);
  SetDlgItemText(kName, name);
  Levels().RenameAgent(name);
}

bool CustomizeDialog::Refuse(WORD text, int focus) {
  char caption[256] = "";
  ::GetWindowText(m_hWnd, caption, sizeof caption);
  MessageBox(kRangeHelpContext, Text(text).c_str(), caption, MB_OK | MB_ICONWARNING);
  ::SetFocus(::GetDlgItem(m_hWnd, focus));
  ::SendDlgItemMessage(m_hWnd, focus, EM_SETSEL, 0, MAKELPARAM(0, -1));
  return false;
}

void CustomizeDialog::OnOK() {
  // Everything is checked before anything changes: a refusal leaves the dialog as it was.
  double maximum = 0, minimum = 0;
  if (!ParseFiniteNumber(maximum_.Text(), maximum)) return void(Refuse(kNotANumberText, kMaximum));
  if (!ParseFiniteNumber(minimum_.Text(), minimum)) return void(Refuse(kNotANumberText, kMinimum));
  // Equal ends are refused too, as they would leave a gauge without any length.
  if (minimum >= maximum) return void(Refuse(kRangeText, kMaximum));
  long period = 0;
  const std::string periodText = period_.Text();
  // Twenty nines do not fit and become 60, whereas an empty edit or letters are refused.
  if (!ParseWhole(periodText, period)) {
    // Only a number too long for a long is still digits: it lies above the range.
    if (!IsDigits(periodText)) return void(Refuse(kPeriodText, kPeriod));
    period = kHighestPeriod;
  }
  // A period outside the limits is adjusted without a message: 0 becomes 1 and 90 becomes 60. The
  // result also fits the SHORT it is stored in.
  period = std::clamp(period, kLowestPeriod, kHighestPeriod);

  values_.maximum = maximum;
  values_.minimum = minimum;
  char name[kNameLimit + 1] = "";
  GetDlgItemText(kName, name, sizeof name);
  values_.name = name;
  // The threshold's former variable is shut down only now, after the last check, since this cannot
  // be undone. Customize notices the changed id and drops the address it held for the old
  // variable.
  if (variableId_ != thresholdVariable_) {
    if (IsValidObjectId(thresholdVariable_)) ShutDownObject(thresholdVariable_);
    values_.variableId = variableId_;
  }
  values_.period = static_cast<SHORT>(period);
  values_.deltaMode = IsDlgButtonChecked(kDelta) ? 1 : 0;
  // A colour the palette does not hold stays as it was.
  if (background_.GetCurSel() >= 0) values_.background = background_.GetColor();
  if (foreground_.GetCurSel() >= 0) values_.foreground = foreground_.GetColor();

  // The accepted settings also become the INI defaults; the name, the variable and the levels are
  // not among them.
  WriteIniString("Threshold", "Delta", values_.deltaMode ? "1" : "0");
  WriteIniString("Threshold", "Period", std::to_string(values_.period).c_str());
  QV_WRITEINICOLOR_CR("Threshold", "Background", values_.background, GetIniFileName());
  QV_WRITEINICOLOR_CR("Threshold", "Foreground", values_.foreground, GetIniFileName());
  WriteIniString("Threshold", "Max", WholeText(values_.maximum).c_str());
  WriteIniString("Threshold", "Min", WholeText(values_.minimum).c_str());
  C3DModalDialog::OnOK();
}

void CustomizeDialog::OnCancel() {
  // values_.name still holds the name from the start, so this reverses the renaming done by
  // OnInsertVariable.
  Levels().RenameAgent(values_.name);
  if (DWORD inserted = Inserted()) ShutDownObject(inserted);
  C3DModalDialog::OnCancel();
}

}  // namespace

int RunCustomizeDialog(CWnd* parent, CustomizeValues& values, double current, double delta) {
  // The two values are copied, so the dialog goes on showing them as they were when it opened.
  CustomizeDialog dialog(parent, values, current, delta);
  return dialog.DoModal();
}

}  // namespace thresh
