#include "severity_dialog.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "action_editing.h"
#include "alertvoy_messages.h"
#include "bounded_text.h"
#include "c3d_dialogs.h"
#include "color_combo_box.h"
#include "color_lists.h"
#include "dialog_lists.h"
#include "farpool.h"
#include "gsend.h"
#include "module_state.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvleaf.h"
#include "qvmtools.h"
#include "severity.h"
#include "texts.h"

namespace alertvoy {

namespace {

namespace sev = om::severity;
constexpr UINT kTemplate = 103;
constexpr int kList = 1001, kPosition = 1002, kName = 1003, kColour = 1004, kNew = 1005, kDelete = 1008, kApply = 6;
constexpr int kNameLimit = 31;

// One working severity: its record (id = position), its actions, and the object it was read from
// (0 for one made in the dialog), so that applying rewrites each object with its own record.
struct WorkingSeverity {
  SeverityRecord record;
  std::vector<DWORD> actions;
  DWORD source = 0;
};

class SeverityDialog : public C3DModalDialog {
 public:
  SeverityDialog(CWnd* parent, POINT topLeft)
      : C3DModalDialog(kTemplate, parent, GetInstanceOfClass("Help Manager Class", 0), Module().helpId,
                       help::kSeverityDialog),
        topLeft_(topLeft),
        editor_(*this, all_, own_) {}

  // Reads the severities; false when one does not answer.
  bool Load();
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void Apply();
  void Renumber();
  void FillList(int select);
  void FillOwnActions();
  void ShowSelection();
  void TakeEdits();
  void MoveTo(int position);

  void OnSelected() { ShowSelection(); }
  void OnNameChanged() { TakeEdits(); }
  void OnColourPicked() { TakeEdits(); }
  void OnNew();
  void OnDelete();
  void OnAdd();
  void OnRemove();
  void OnConfigure();
  void OnDeleteAction() { editor_.DeleteSelected(); }
  void OnApply();
  void OnActionsChanged() { editor_.UpdateButtons(); }
  void OnActionDoubleClick() {
    all_.Toggle(all_.GetCurSel());
    editor_.UpdateButtons();
  }
  void OnVScroll(UINT code, UINT position, CScrollBar* bar) override;

  POINT topLeft_;
  std::vector<WorkingSeverity> working_;
  ColorListBox list_;
  CColorComboBox colour_;
  GreyItemListBox own_;
  ActionListBox all_;
  ActionEditor editor_;
  bool showing_ = false;  // edits being filled from the selection, not by the operator
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SeverityDialog, C3DModalDialog)
  ON_LBN_SELCHANGE(kList, OnSelected)
  ON_EN_CHANGE(kName, OnNameChanged)
  ON_CBN_SELCHANGE(kColour, OnColourPicked)
  ON_BN_CLICKED(kNew, OnNew)
  ON_BN_CLICKED(kDelete, OnDelete)
  ON_BN_CLICKED(kAddAction, OnAdd)
  ON_BN_CLICKED(kRemoveAction, OnRemove)
  ON_LBN_DBLCLK(kOwnActions, OnRemove)
  ON_BN_CLICKED(kConfigureAction, OnConfigure)
  ON_BN_CLICKED(kDeleteAction, OnDeleteAction)
  ON_BN_CLICKED(kApply, OnApply)
  ON_LBN_SELCHANGE(kOwnActions, OnActionsChanged)
  ON_LBN_SETFOCUS(kOwnActions, OnActionsChanged)
  ON_LBN_KILLFOCUS(kOwnActions, OnActionsChanged)
  ON_LBN_SELCHANGE(kAllActions, OnActionsChanged)
  ON_LBN_SETFOCUS(kAllActions, OnActionsChanged)
  ON_LBN_KILLFOCUS(kAllActions, OnActionsChanged)
  ON_LBN_DBLCLK(kAllActions, OnActionDoubleClick)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

// The severities in the order of their ids; a gap or a repeated id gives no hole and no lost
// severity, since the positions are renumbered 0 to count - 1.
bool SeverityDialog::Load() {
  IdArray ids;
  if (!ListInstances(kSeverityClassName, ids)) return false;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    WorkingSeverity severity;
    if (GSend(0, *it, sev::OM_SEVERITY_GET_RECORD, reinterpret_cast<LPARAM>(&severity.record)) != 1) return false;
    if (!AppendIdList(reinterpret_cast<void*>(GSend(0, *it, sev::OM_SEVERITY_GET_ACTIONS)), severity.actions, TRUE))
      return false;
    severity.source = *it;
    working_.push_back(std::move(severity));
  }
  std::stable_sort(working_.begin(), working_.end(),
                   [](const auto& a, const auto& b) { return a.record.id < b.record.id; });
  Renumber();
  return true;
}

void SeverityDialog::Renumber() {
  for (size_t i = 0; i < working_.size(); ++i) working_[i].record.id = static_cast<WORD>(i);
}

BOOL SeverityDialog::OnInitDialog() {
  const BOOL focus = C3DModalDialog::OnInitDialog();
  list_.SubclassDlgItem(kList, this);
  colour_.SubclassDlgItem(kColour, this);
  own_.SubclassDlgItem(kOwnActions, this);
  all_.SubclassDlgItem(kAllActions, this);
  list_.SetItemHeight(0, static_cast<UINT>(list_.RowHeight()));
  colour_.SetItemHeight(0, CColorComboBox::kItemHeight);
  colour_.SetItemHeight(-1, CColorComboBox::kItemHeight);
  own_.SetItemHeight(0, static_cast<UINT>(ListRowHeight(own_)));
  all_.SetItemHeight(0, static_cast<UINT>(ListRowHeight(all_)));
  colour_.FillColors(RGB(0, 0, 0));
  ::SendDlgItemMessage(m_hWnd, kName, EM_LIMITTEXT, kNameLimit, 0);
  FillList(working_.empty() ? -1 : 0);
  all_.Fill();
  SetWindowPos(nullptr, topLeft_.x, topLeft_.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  return focus;
}

void SeverityDialog::FillList(int select) {
  list_.ResetContent();
  for (const WorkingSeverity& s : working_) list_.AddString(FieldText(s.record.name).c_str(), s.record.colour);
  if (select >= 0) list_.SetCurSel(select);
  ShowSelection();
}

void SeverityDialog::ShowSelection() {
  const int at = list_.GetCurSel();
  CWnd* bar = GetDlgItem(kPosition);
  ::SetScrollRange(bar->m_hWnd, SB_CTL, 0, std::max<int>(static_cast<int>(working_.size()) - 1, 0), FALSE);
  showing_ = true;
  if (at >= 0 && static_cast<size_t>(at) < working_.size()) {
    const WorkingSeverity& s = working_[static_cast<size_t>(at)];
    ::SetScrollPos(bar->m_hWnd, SB_CTL, at, TRUE);
    SetDlgItemText(kName, FieldText(s.record.name).c_str());
    ::SendDlgItemMessage(m_hWnd, kName, EM_SETSEL, 0, MAKELONG(0, -1));
    int entry = -1;
    for (int i = 0; i < colour_.GetCount(); ++i)
      if (static_cast<COLORREF>(colour_.GetItemData(i)) == s.record.colour) entry = i;
    colour_.SetCurSel(entry);
  } else {
    SetDlgItemText(kName, "");
    colour_.SetCurSel(-1);
  }
  showing_ = false;
  FillOwnActions();
}

void SeverityDialog::FillOwnActions() {
  const int keep = own_.GetCurSel();
  own_.ResetContent();
  own_.SetHorizontalExtent(0);
  const int at = list_.GetCurSel();
  if (at >= 0 && static_cast<size_t>(at) < working_.size()) {
    for (DWORD action : working_[static_cast<size_t>(at)].actions) {
      std::string name;
      if (!TakeFarText(GSend(0, action, om::object::OM_GET_NAME), name))
        INTERNALERROR(Text(text::kModuleTag).c_str(), 1, Text(text::kActionNameUnread).c_str());
      own_.AddRow(name, action);
    }
  }
  if (keep >= 0 && own_.GetCount() > 0) own_.SetCurSel(std::min(keep, own_.GetCount() - 1));
  editor_.UpdateButtons();
}

void SeverityDialog::TakeEdits() {
  const int at = list_.GetCurSel();
  if (showing_ || at < 0 || static_cast<size_t>(at) >= working_.size()) return;
  WorkingSeverity& s = working_[static_cast<size_t>(at)];
  char name[kNameLimit + 1] = "";
  GetDlgItemText(kName, name, sizeof name);
  SetFieldText(s.record.name, name);
  if (colour_.GetCurSel() >= 0) s.record.colour = colour_.GetColor();
  list_.DeleteString(static_cast<UINT>(at));
  list_.InsertString(at, FieldText(s.record.name).c_str(), s.record.colour);
  list_.SetCurSel(at);
}

void SeverityDialog::OnNew() {
  WorkingSeverity s;
  s.record.id = static_cast<WORD>(working_.size());
  SetFieldText(s.record.name, Text(text::kNewSeverity).c_str());
  s.record.colour = 0x00FFFFFF;
  working_.push_back(std::move(s));
  FillList(static_cast<int>(working_.size()) - 1);
  GetDlgItem(kName)->SetFocus();
  ::SendDlgItemMessage(m_hWnd, kName, EM_SETSEL, 0, MAKELONG(0, -1));
}

void SeverityDialog::OnDelete() {
  const int at = list_.GetCurSel();
  if (at < 0 || static_cast<size_t>(at) >= working_.size()) {
    ::MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  if (working_.size() == 1) {
    MessageBox(help::kLastSeverity, Text(text::kLastSeverity).c_str(), Text(text::kLastSeverityCaption).c_str(),
               MB_ICONWARNING);
    return;
  }
  // Its uses go with it (a cancel counts them back).
  for (DWORD action : working_[static_cast<size_t>(at)].actions) editor_.DropUse(action);
  working_.erase(working_.begin() + at);
  Renumber();
  FillList(std::min(at, static_cast<int>(working_.size()) - 1));
}

void SeverityDialog::MoveTo(int position) {
  const int at = list_.GetCurSel();
  if (at < 0 || working_.empty()) return;
  position = std::clamp(position, 0, static_cast<int>(working_.size()) - 1);
  if (position == at) return;
  WorkingSeverity moved = std::move(working_[static_cast<size_t>(at)]);
  working_.erase(working_.begin() + at);
  working_.insert(working_.begin() + position, std::move(moved));
  Renumber();
  FillList(position);
}

void SeverityDialog::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  if (!bar || bar->m_hWnd != GetDlgItem(kPosition)->m_hWnd) return C3DModalDialog::OnVScroll(code, position, bar);
  const int at = list_.GetCurSel();
  switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP: MoveTo(at - 1); break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN: MoveTo(at + 1); break;
    case SB_THUMBTRACK: MoveTo(static_cast<int>(position)); break;
    case SB_TOP: MoveTo(0); break;
    case SB_BOTTOM: MoveTo(static_cast<int>(working_.size()) - 1); break;
    default: break;
  }
}

void SeverityDialog::OnAdd() {
  const int at = list_.GetCurSel();
  if (at < 0 || static_cast<size_t>(at) >= working_.size()) return;
  const DWORD action = editor_.TakeSelected();
  if (!action) return;
  // A set: an action already there is neither added nor counted again.
  std::vector<DWORD>& actions = working_[static_cast<size_t>(at)].actions;
  if (std::find(actions.begin(), actions.end(), action) == actions.end()) {
    actions.push_back(action);
    editor_.AddUse(action);
  }
  FillOwnActions();
}

void SeverityDialog::OnRemove() {
  const int at = list_.GetCurSel(), row = own_.GetCurSel();
  if (at < 0 || static_cast<size_t>(at) >= working_.size() || row < 0) return;
  const auto action = static_cast<DWORD>(own_.GetItemData(row));
  std::vector<DWORD>& actions = working_[static_cast<size_t>(at)].actions;
  const auto found = std::find(actions.begin(), actions.end(), action);
  if (action == 0 || found == actions.end()) return;
  actions.erase(found);
  editor_.DropUse(action);
  FillOwnActions();
}

void SeverityDialog::OnConfigure() {
  editor_.ConfigureSelected([this] { FillOwnActions(); });
}

// Each working severity goes to the object it came from (a new one is made for a new severity);
// a severity that is no longer in the list is shut down.
void SeverityDialog::Apply() {
  std::set<DWORD> kept;
  const DWORD cls = FindClass(kSeverityClassName);
  for (WorkingSeverity& s : working_) {
    DWORD id = s.source;
    if (!id) id = static_cast<DWORD>(GSend(0, cls, om::classobj::OM_CREATE));
    if (!IsValidObjectId(id)) continue;
    s.source = id;
    kept.insert(id);
    GSend(0, id, sev::OM_SEVERITY_SET_RECORD, reinterpret_cast<LPARAM>(&s.record));
    void* list = MakeIdList(s.actions);
    GSend(0, id, sev::OM_SEVERITY_SET_ACTIONS, reinterpret_cast<LPARAM>(list));
    if (list) GLOBALFREEPOINTER(list);
  }
  IdArray existing;
  ListInstances(kSeverityClassName, existing);
  for (DWORD id : existing)
    if (!kept.count(id)) ShutDownObject(id);
}

void SeverityDialog::OnOK() {
  Apply();
  editor_.Finish(true);
  C3DModalDialog::OnOK();
}

void SeverityDialog::OnApply() {
  Apply();
  editor_.Finish(true);
  EndDialog(kApply);
}

void SeverityDialog::OnCancel() {
  editor_.Finish(false);
  C3DModalDialog::OnCancel();
}

}  // namespace

int RunSeverityDialog(CWnd* parent, POINT topLeft) {
  SeverityDialog dialog(parent, topLeft);
  if (!dialog.Load()) return -1;
  return dialog.DoModal();
}

}  // namespace alertvoy
