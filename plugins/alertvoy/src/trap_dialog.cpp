#include "trap_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "action_editing.h"
#include "alertvoy_messages.h"
#include "bounded_text.h"
#include "c3d_dialogs.h"
#include "color_lists.h"
#include "dialog_lists.h"
#include "farpool.h"
#include "gsend.h"
#include "module_state.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvleaf.h"
#include "severity.h"
#include "severity_dialog.h"
#include "texts.h"
#include "trap_agent.h"

namespace alertvoy {

namespace {

namespace agent = om::trap_agent;
constexpr UINT kTemplate = 102;
constexpr int kTraps = 1001, kSeverityCombo = 1004, kEnabled = 1018, kDisabled = 1019, kSeverities = 1024,
              kDescription = 9;

struct TrapEditItem {
  DWORD agentId = 0;
  DWORD trapId = 0;
  WORD severity = 0;
  WORD enabled = 0;
  std::vector<DWORD> actions;
};

// One row of the trap list: an agent row (item -1) or the row of items_[item].
struct RowRef {
  DWORD agentId = 0;
  int item = -1;
  std::string agentName;
  bool hasAgentName = false;
};

class TrapDialog : public C3DModalDialog {
 public:
  TrapDialog(CWnd* parent, const TrapDialogRequest* request)
      : C3DModalDialog(kTemplate, parent, GetInstanceOfClass("Help Manager Class", 0), Module().helpId,
                       help::kTrapConfigDialog),
        request_(request),
        editor_(*this, all_, own_) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  bool FillSeverities();
  bool FillTraps();
  bool AddAgent(DWORD agentId, bool allTraps, DWORD onlyTrap);
  void FillOwnActions();
  void ShowSelection();
  void UpdateDescriptionButton();
  TrapEditItem* ItemOfRow(int row);
  int SeverityEntry(WORD severity) const;
  COLORREF SeverityColor(WORD severity) const;
  void SetAgentTraps(int row, bool enabled);
  void SetRadios(int state);  // 1 enabled, 0 disabled, -1 neither
  void Recolour(int row);
  void ShowDescription(int row, int screenY);
  void ClosePopup();

  void OnTrapSelected() { ClosePopup(); ShowSelection(); }
  void OnTrapDoubleClick();
  void OnRadio();
  void OnSeverityPicked();
  void OnAdd();
  void OnRemove();
  void OnConfigure();
  void OnDelete() { editor_.DeleteSelected(); }
  void OnSeverities();
  void OnDescriptionButton();
  void OnActionsChanged() { editor_.UpdateButtons(); }
  void OnActionDoubleClick() {
    all_.Toggle(all_.GetCurSel());
    editor_.UpdateButtons();
  }
  LRESULT OnRowMenu(WPARAM row, LPARAM);
  void OnDestroy() override;

  const TrapDialogRequest* request_;
  TrapListBox traps_;
  ColorNameComboBox severities_;
  std::vector<WORD> severityIds_;  // the record id of each combo entry
  GreyItemListBox own_;
  ActionListBox all_;
  ActionEditor editor_;
  std::vector<TrapEditItem> items_;
  std::vector<RowRef> rows_;
  bool describable_ = false;
  HWND popup_ = 0;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TrapDialog, C3DModalDialog)
  ON_LBN_SELCHANGE(kTraps, OnTrapSelected)
  ON_LBN_DBLCLK(kTraps, OnTrapDoubleClick)
  ON_BN_CLICKED(kEnabled, OnRadio)
  ON_BN_CLICKED(kDisabled, OnRadio)
  ON_CBN_SELCHANGE(kSeverityCombo, OnSeverityPicked)
  ON_BN_CLICKED(kAddAction, OnAdd)
  ON_BN_CLICKED(kRemoveAction, OnRemove)
  ON_BN_CLICKED(kConfigureAction, OnConfigure)
  ON_BN_CLICKED(kDeleteAction, OnDelete)
  ON_BN_CLICKED(kSeverities, OnSeverities)
  ON_BN_CLICKED(kDescription, OnDescriptionButton)
  ON_LBN_SELCHANGE(kOwnActions, OnActionsChanged)
  ON_LBN_SETFOCUS(kOwnActions, OnActionsChanged)
  ON_LBN_KILLFOCUS(kOwnActions, OnActionsChanged)
  ON_LBN_SELCHANGE(kAllActions, OnActionsChanged)
  ON_LBN_SETFOCUS(kAllActions, OnActionsChanged)
  ON_LBN_KILLFOCUS(kAllActions, OnActionsChanged)
  ON_LBN_DBLCLK(kAllActions, OnActionDoubleClick)
  ON_MESSAGE(kRowMenuMessage, OnRowMenu)
END_MESSAGE_MAP()

BOOL TrapDialog::OnInitDialog() {
  const BOOL focus = C3DModalDialog::OnInitDialog();
  traps_.SubclassDlgItem(kTraps, this);
  severities_.SubclassDlgItem(kSeverityCombo, this);
  own_.SubclassDlgItem(kOwnActions, this);
  all_.SubclassDlgItem(kAllActions, this);
  // The controls were measured before they were ours.
  for (CListBox* list : {static_cast<CListBox*>(&traps_), static_cast<CListBox*>(&own_), static_cast<CListBox*>(&all_)})
    list->SetItemHeight(0, static_cast<UINT>(ListRowHeight(*list)));
  severities_.SetItemHeight(0, static_cast<UINT>(severities_.RowHeight()));
  if (request_ && request_->title[0]) SetWindowText(std::string(request_->title, strnlen(request_->title, sizeof request_->title)).c_str());
  FillSeverities();
  describable_ = FillTraps();
  all_.Fill();
  if (traps_.GetCount() > 0) traps_.SetCurSel(request_ && traps_.GetCount() > 1 ? 1 : 0);
  ShowSelection();
  return focus;
}

bool TrapDialog::FillSeverities() {
  severities_.ResetContent();
  severityIds_.clear();
  IdArray ids;
  if (!ListInstances(kSeverityClassName, ids)) return false;
  std::vector<std::pair<SeverityRecord, DWORD>> found;
  for (DWORD id : ids) {
    SeverityRecord record;
    if (GSend(0, id, om::severity::OM_SEVERITY_GET_RECORD, reinterpret_cast<LPARAM>(&record)) != 1) return false;
    found.emplace_back(record, id);
  }
  // Entries in id order; the record id, not the entry's place, is what a trap's severity names.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first.id < b.first.id; });
  for (const auto& [record, id] : found) {
    const int at = severities_.AddString(FieldText(record.name).c_str(), record.colour);
    if (at < 0) return false;
    severities_.SetItemData(at, static_cast<intptr_t>(id));
    severityIds_.push_back(record.id);
  }
  return true;
}

int TrapDialog::SeverityEntry(WORD severity) const {
  for (size_t i = 0; i < severityIds_.size(); ++i)
    if (severityIds_[i] == severity) return static_cast<int>(i);
  return -1;
}

COLORREF TrapDialog::SeverityColor(WORD severity) const {
  COLORREF color = kNoColor;
  const int entry = SeverityEntry(severity);
  if (entry < 0 || !severities_.GetColor(entry, &color)) return kNoColor;
  return color;
}

bool TrapDialog::FillTraps() {
  if (request_) return AddAgent(request_->agentId, false, request_->trapId);
  IdArray agents;
  if (!ListInstances(kTrapAgentClassName, agents)) return false;
  for (DWORD agentId : agents)
    if (!AddAgent(agentId, true, 0)) return false;
  return true;
}

bool TrapDialog::AddAgent(DWORD agentId, bool allTraps, DWORD onlyTrap) {
  RowRef agentRow;
  agentRow.agentId = agentId;
  std::string title;
  if (!TakeFarText(GSend(0, agentId, om::object::OM_GET_NAME), title)) return false;
  agentRow.hasAgentName = TakeFarText(GSend(0, agentId, agent::OM_AGENT_GET_NAME), agentRow.agentName);
  if (allTraps && !agentRow.hasAgentName) return false;
  if (title.empty()) title = agentRow.agentName;
  if (traps_.AddRow(title, 1, kNoColor, true) < 0) return false;
  rows_.push_back(agentRow);
  IdArray trapIds;
  if (allTraps) {
    if (!AppendIdList(reinterpret_cast<void*>(GSend(0, agentId, agent::OM_AGENT_LIST_TRAPS)), trapIds, TRUE))
      return false;
  } else {
    trapIds.push_back(onlyTrap);
  }
  for (DWORD trapId : trapIds) {
    std::string name;
    if (!TakeFarText(GSend(0, agentId, agent::OM_AGENT_GET_TRAP, trapId), name)) return false;
    TrapEditItem item;
    item.agentId = agentId;
    item.trapId = trapId;
    item.severity = LOWORD(GSend(0, agentId, agent::OM_AGENT_GET_SEVERITY, trapId));
    item.enabled = GSend(0, agentId, agent::OM_AGENT_IS_ENABLED, trapId) != 0 ? 1 : 0;
    AppendIdList(reinterpret_cast<void*>(GSend(0, agentId, agent::OM_AGENT_GET_ACTIONS, trapId)), item.actions, TRUE);
    if (traps_.AddRow(name, 2, SeverityColor(item.severity), item.enabled != 0) < 0) return false;
    items_.push_back(std::move(item));
    rows_.push_back(RowRef{agentId, static_cast<int>(items_.size()) - 1, {}, false});
  }
  return true;
}

TrapEditItem* TrapDialog::ItemOfRow(int row) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size() || rows_[static_cast<size_t>(row)].item < 0) return nullptr;
  return &items_[static_cast<size_t>(rows_[static_cast<size_t>(row)].item)];
}

void TrapDialog::SetRadios(int state) {
  CheckDlgButton(kEnabled, state == 1);
  CheckDlgButton(kDisabled, state == 0);
}

void TrapDialog::Recolour(int row) {
  if (TrapEditItem* item = ItemOfRow(row)) traps_.SetRowLook(row, SeverityColor(item->severity), item->enabled != 0);
}

void TrapDialog::ShowSelection() {
  const int row = traps_.GetCurSel();
  CWnd* combo = GetDlgItem(kSeverityCombo);
  if (TrapEditItem* item = ItemOfRow(row)) {
    combo->EnableWindow(TRUE);
    severities_.SetCurSel(SeverityEntry(item->severity));
    SetRadios(item->enabled ? 1 : 0);
  } else {
    combo->EnableWindow(FALSE);
    severities_.SetCurSel(-1);
    int state = -1;
    if (row >= 0 && static_cast<size_t>(row) < rows_.size()) {
      bool all = true, none = true;
      for (const RowRef& ref : rows_)
        if (ref.item >= 0 && ref.agentId == rows_[static_cast<size_t>(row)].agentId) {
          (items_[static_cast<size_t>(ref.item)].enabled ? none : all) = false;
        }
      state = all ? 1 : none ? 0 : -1;
    }
    SetRadios(state);
  }
  FillOwnActions();
  UpdateDescriptionButton();
}

void TrapDialog::UpdateDescriptionButton() {
  GetDlgItem(kDescription)->EnableWindow(describable_ && traps_.GetCurSel() >= 0);
}

void TrapDialog::FillOwnActions() {
  const int keep = own_.GetCurSel();
  own_.ResetContent();
  own_.SetHorizontalExtent(0);
  if (TrapEditItem* item = ItemOfRow(traps_.GetCurSel())) {
    const int entry = SeverityEntry(item->severity);
    if (entry >= 0) {
      IdArray shared;
      AppendIdList(reinterpret_cast<void*>(GSend(0, static_cast<DWORD>(severities_.GetItemData(entry)),
                                                 om::severity::OM_SEVERITY_GET_ACTIONS)),
                   shared, TRUE);
      for (DWORD action : shared) {
        std::string name;
        TakeFarText(GSend(0, action, om::object::OM_GET_NAME), name);
        own_.AddRow(name, 0);
      }
    }
    for (DWORD action : item->actions) {
      std::string name;
      TakeFarText(GSend(0, action, om::object::OM_GET_NAME), name);
      own_.AddRow(name, action);
    }
  }
  if (keep >= 0 && own_.GetCount() > 0) own_.SetCurSel(std::min(keep, own_.GetCount() - 1));
  editor_.UpdateButtons();
}

void TrapDialog::SetAgentTraps(int row, bool enabled) {
  const DWORD agentId = rows_[static_cast<size_t>(row)].agentId;
  for (size_t r = 0; r < rows_.size(); ++r)
    if (rows_[r].item >= 0 && rows_[r].agentId == agentId) {
      items_[static_cast<size_t>(rows_[r].item)].enabled = enabled ? 1 : 0;
      Recolour(static_cast<int>(r));
    }
}

void TrapDialog::OnTrapDoubleClick() {
  const int row = traps_.GetCurSel();
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  if (TrapEditItem* item = ItemOfRow(row)) {
    item->enabled = item->enabled ? 0 : 1;
    Recolour(row);
  } else {
    SetAgentTraps(row, IsDlgButtonChecked(kDisabled) != 0);
  }
  ShowSelection();
}

void TrapDialog::OnRadio() {
  const int row = traps_.GetCurSel();
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  const bool enabled = IsDlgButtonChecked(kEnabled) != 0;
  if (TrapEditItem* item = ItemOfRow(row)) {
    item->enabled = enabled ? 1 : 0;
    Recolour(row);
  } else {
    SetAgentTraps(row, enabled);
  }
}

void TrapDialog::OnSeverityPicked() {
  const int row = traps_.GetCurSel(), entry = severities_.GetCurSel();
  TrapEditItem* item = ItemOfRow(row);
  if (!item || entry < 0 || static_cast<size_t>(entry) >= severityIds_.size()) return;
  item->severity = severityIds_[static_cast<size_t>(entry)];
  Recolour(row);
  FillOwnActions();
}

void TrapDialog::OnAdd() {
  // Only a trap takes actions: nothing is made for an agent row.
  TrapEditItem* item = ItemOfRow(traps_.GetCurSel());
  if (!item) return;
  const DWORD action = editor_.TakeSelected();
  if (!action) return;
  item->actions.push_back(action);
  editor_.AddUse(action);
  FillOwnActions();
  own_.SetCurSel(own_.GetCount() - 1);
  editor_.UpdateButtons();
}

void TrapDialog::OnRemove() {
  TrapEditItem* item = ItemOfRow(traps_.GetCurSel());
  const int row = own_.GetCurSel();
  if (!item || row < 0) return;
  const auto action = static_cast<DWORD>(own_.GetItemData(row));
  if (action == 0) return;
  const auto last = std::find(item->actions.rbegin(), item->actions.rend(), action);
  if (last == item->actions.rend()) return;
  item->actions.erase(std::next(last).base());
  editor_.DropUse(action);
  FillOwnActions();
}

void TrapDialog::OnConfigure() {
  editor_.ConfigureSelected([this] { FillOwnActions(); });
}

void TrapDialog::OnSeverities() {
  ClosePopup();
  RECT r;
  GetWindowRect(&r);
  RunSeverityDialog(this, POINT{r.left, r.top});
  FillSeverities();
  const WORD count = static_cast<WORD>(severityIds_.size());
  for (size_t row = 0; row < rows_.size(); ++row) {
    TrapEditItem* item = ItemOfRow(static_cast<int>(row));
    if (!item) continue;
    if (count && item->severity >= count) item->severity = static_cast<WORD>(count - 1);
    Recolour(static_cast<int>(row));
  }
  all_.Fill();
  ShowSelection();
}

void TrapDialog::OnDescriptionButton() {
  POINT cursor;
  ::GetCursorPos(&cursor);
  ShowDescription(traps_.GetCurSel(), cursor.y);
}

LRESULT TrapDialog::OnRowMenu(WPARAM row, LPARAM) {
  POINT cursor;
  ::GetCursorPos(&cursor);
  ShowDescription(static_cast<int>(row), cursor.y);
  return 0;
}

void TrapDialog::ShowDescription(int row, int screenY) {
  ClosePopup();
  if (!describable_ || row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  char rowText[512] = "";
  if (traps_.GetTextLen(row) < static_cast<int>(sizeof rowText)) traps_.GetText(row, rowText);
  std::string text = std::string(rowText) + "\n\n";
  const RowRef& ref = rows_[static_cast<size_t>(row)];
  if (const TrapEditItem* item = ItemOfRow(row)) {
    std::string description;
    if (!TakeFarText(GSend(0, item->agentId, agent::OM_AGENT_GET_DESCRIPTION, item->trapId), description) ||
        description.empty())
      description = Text(text::kNoDescription);
    text += description;
  } else {
    text += ref.hasAgentName && !ref.agentName.empty() ? ref.agentName : Text(text::kDefaultAgentName);
  }
  RECT list;
  traps_.GetWindowRect(&list);
  // A bordered popup sized to the text; it goes with the next command or selection.
  CClientDC dc(this);
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  RECT size{0, 0, 280, 0};
  dc.DrawText(text.c_str(), -1, &size, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  if (old) dc.SelectObject(old);
  popup_ = ::CreateWindow("STATIC", text.c_str(), WS_POPUP | WS_BORDER | WS_VISIBLE, list.left, screenY,
                          size.right + 8, size.bottom + 8, m_hWnd, 0, 0, nullptr);
  if (popup_ && font) ::SendMessage(popup_, WM_SETFONT, static_cast<WPARAM>(font->m_hObject), TRUE);
}

void TrapDialog::ClosePopup() {
  if (popup_ && ::IsWindow(popup_)) ::DestroyWindow(popup_);
  popup_ = 0;
}

void TrapDialog::OnDestroy() {
  ClosePopup();
  C3DModalDialog::OnDestroy();
}

void TrapDialog::OnOK() {
  for (const TrapEditItem& item : items_) {
    GSend(0, item.agentId, agent::OM_AGENT_SET_SEVERITY, item.trapId, item.severity);
    GSend(0, item.agentId, agent::OM_AGENT_SET_ENABLED, item.trapId, item.enabled);
    void* list = MakeIdList(item.actions);
    GSend(0, item.agentId, agent::OM_AGENT_SET_ACTIONS, item.trapId, reinterpret_cast<LPARAM>(list));
    if (list) GLOBALFREEPOINTER(list);
  }
  editor_.Finish(true);
  C3DModalDialog::OnOK();
}

void TrapDialog::OnCancel() {
  editor_.Finish(false);
  C3DModalDialog::OnCancel();
}

}  // namespace

int RunTrapDialog(HWND parent, const TrapDialogRequest* request) {
  TrapDialog dialog(parent ? CWnd::FromHandle(parent) : nullptr, request);
  return dialog.DoModal();
}

}  // namespace alertvoy
