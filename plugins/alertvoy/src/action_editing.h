// What the trap and severity dialogs share about actions: taking the action of the selected row of
// the action list (making a new one for a user-made class), counting uses at once, configuring and
// deleting. A dialog that is cancelled undoes the use counts it changed; an action it made that no
// one uses when it ends is destroyed rather than left behind.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "afxwin.h"
#include "dialog_lists.h"

namespace alertvoy {

inline constexpr int kOwnActions = 1000, kAllActions = 1012, kAddAction = 1006, kRemoveAction = 1013,
                     kConfigureAction = 1022, kDeleteAction = 1023;

class ActionEditor {
 public:
  ActionEditor(CDialog& dialog, ActionListBox& all, GreyItemListBox& own) : dialog_(dialog), all_(all), own_(own) {}
  ActionEditor(const ActionEditor&) = delete;
  ActionEditor& operator=(const ActionEditor&) = delete;

  // The action of the selected row of the action list: the row's action, or a new instance of the
  // row's user-made class (made with the dialog as parent and listed under its class); 0 for none.
  DWORD TakeSelected();
  // OM_ACTION_ADD_USE at once. A removal never takes a count below 0 (uses the defaults never counted).
  void AddUse(DWORD action);
  void DropUse(DWORD action);
  // Configures the selected action; then fillOwn refills the dialog's own list, the action list is
  // filled again (a configured action may be renamed) and the action stays selected.
  void ConfigureSelected(const std::function<void()>& fillOwn);
  void DeleteSelected();
  // Button states and the default button from the selections and the focus.
  void UpdateButtons();
  // The dialog ends: a cancel undoes the counted uses; actions made here and unused are destroyed.
  void Finish(bool confirmed);

 private:
  void UpdateDefaultButton();
  CDialog& dialog_;
  ActionListBox& all_;
  GreyItemListBox& own_;
  std::vector<std::pair<DWORD, int>> counted_;  // every use change sent, in order
  std::vector<DWORD> made_;
};

}  // namespace alertvoy
