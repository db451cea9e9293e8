#include "action_editing.h"

#include <algorithm>

#include "alertvoy_messages.h"
#include "gsend.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvleaf.h"

namespace alertvoy {

namespace act = om::action;

namespace {

bool UserMade(DWORD cls) { return GSend(0, cls, om::action_class::OM_ACTION_CLASS_USER_MADE) == 1; }

DWORD ClassOf(DWORD object) { return static_cast<DWORD>(GSend(0, object, om::object::OM_GET_CLASS)); }

}  // namespace

DWORD ActionEditor::TakeSelected() {
  const int row = all_.GetCurSel();
  if (row < 0 || all_.IsGrey(row)) return 0;
  if (all_.IsActionRow(row)) return all_.Id(row);
  const DWORD cls = all_.Id(row);
  const auto made = static_cast<DWORD>(
      GSend(0, cls, om::classobj::OM_CREATE, static_cast<LPARAM>(dialog_.m_hWnd)));
  if (!IsValidObjectId(made)) return 0;
  made_.push_back(made);
  const int at = all_.InsertAction(row, made);
  if (at >= 0) all_.SetCurSel(at);
  return made;
}

void ActionEditor::AddUse(DWORD action) {
  GSend(0, action, act::OM_ACTION_ADD_USE, 1);
  counted_.emplace_back(action, 1);
}

void ActionEditor::DropUse(DWORD action) {
  if (GSend(0, action, act::OM_ACTION_GET_USE_COUNT) == 0) return;
  GSend(0, action, act::OM_ACTION_ADD_USE, -1);
  counted_.emplace_back(action, -1);
}

void ActionEditor::ConfigureSelected(const std::function<void()>& fillOwn) {
  const int row = all_.GetCurSel();
  const DWORD selected = all_.Id(row);
  if (all_.IsActionRow(row)) GSend(0, selected, act::OM_ACTION_CONFIGURE, static_cast<LPARAM>(dialog_.m_hWnd));
  fillOwn();
  all_.Fill();
  for (int r = 0; r < all_.GetCount(); ++r)
    if (all_.IsActionRow(r) && all_.Id(r) == selected) all_.SetCurSel(r);
  UpdateButtons();
}

void ActionEditor::DeleteSelected() {
  const int row = all_.GetCurSel();
  if (!all_.IsActionRow(row)) return;
  const DWORD action = all_.Id(row);
  if (!UserMade(ClassOf(action)) || GSend(0, action, act::OM_ACTION_GET_USE_COUNT) != 0) return;
  all_.RemoveRow(row);
  ShutDownObject(action);
  std::erase(made_, action);
  std::erase_if(counted_, [action](const auto& change) { return change.first == action; });
  UpdateButtons();
}

void ActionEditor::UpdateButtons() {
  const int row = all_.GetCurSel();
  const bool add = row >= 0 && !all_.IsGrey(row);
  bool configure = false, remove = false;
  if (all_.IsActionRow(row)) {
    const DWORD action = all_.Id(row);
    configure = UserMade(ClassOf(action));
    remove = configure && GSend(0, action, act::OM_ACTION_GET_USE_COUNT) == 0;
  }
  const int own = own_.GetCurSel();
  dialog_.GetDlgItem(kAddAction)->EnableWindow(add);
  dialog_.GetDlgItem(kConfigureAction)->EnableWindow(configure);
  dialog_.GetDlgItem(kDeleteAction)->EnableWindow(remove);
  dialog_.GetDlgItem(kRemoveAction)->EnableWindow(own >= 0 && own_.GetItemData(own) != 0);
  UpdateDefaultButton();
}

void ActionEditor::UpdateDefaultButton() {
  const HWND focus = ::GetFocus();
  int id = IDOK;
  if (focus == own_.m_hWnd && dialog_.GetDlgItem(kRemoveAction)->IsWindowEnabled()) id = kRemoveAction;
  if (focus == all_.m_hWnd && dialog_.GetDlgItem(kAddAction)->IsWindowEnabled()) id = kAddAction;
  dialog_.SendMessage(DM_SETDEFID, static_cast<WPARAM>(id), 0);
  for (int button : {IDOK, kAddAction, kRemoveAction})
    dialog_.GetDlgItem(button)->SendMessage(BM_SETSTYLE, button == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void ActionEditor::Finish(bool confirmed) {
  if (!confirmed)
    for (auto it = counted_.rbegin(); it != counted_.rend(); ++it)
      GSend(0, it->first, act::OM_ACTION_ADD_USE, -it->second);
  counted_.clear();
  for (DWORD action : made_)
    if (GSend(0, action, act::OM_ACTION_GET_USE_COUNT) == 0) ShutDownObject(action);
  made_.clear();
}

}  // namespace alertvoy
