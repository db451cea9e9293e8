// The label-list editor put over a grid cell: a combo box (usually a sorted drop-down list) whose
// items carry the caller's index of each label, so a sorted list still reports the caller's index.
// It tells its owner when the edit ends: broker message `message` to the owner object (param1 the
// commit flag, param2 the window), or, without an owner, window message `message` to the parent
// (wParam the flag, lParam the window). It lives until its window is destroyed and then deletes
// itself; the owner destroys the window once it has read the choice and never deletes the object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "c3d_controls.h"

// Window message from COMBOWNDPROC to the combo box: wParam the key, lParam the key message.
constexpr UINT kComboEditKey = WM_USER + 1;  // 1025

class CellComboBox : public C3DComboBox {
 public:
  CellComboBox() = default;

  // items: the labels in the caller's order (may be null); value: the caller's index of the label
  // to select on entry, and the index chosen when the edit is committed (0xFFFF: none); may be null.
  // Non-zero when the control exists, 0 when the parent is no window or creation failed, -1 when the
  // child edit of a drop-down combo box could not be hooked.
  int Create(DWORD style, const RECT& rect, HWND parent, UINT id, const std::vector<std::string>* items, UINT message,
             DWORD owner, WORD* value);
  // The sorted drop-down list: WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_SORT | CBS_AUTOHSCROLL |
  // CBS_DROPDOWNLIST.
  int CreateDropList(const RECT& rect, HWND parent, UINT id, const std::vector<std::string>* items, UINT message,
                     DWORD owner, WORD* value);
  static constexpr DWORD kDropListStyle = 0x40210143;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void PostNcDestroy() override { delete this; }

 private:
  void EndEdit(BOOL commit);
  void Unhook();

  HWND parent_ = 0;
  std::unique_ptr<std::vector<std::string>> strings_;
  WORD* value_ = nullptr;
  UINT message_ = 0;
  DWORD owner_ = 0;
  FARPROC editHook_ = nullptr;
  HWND edit_ = 0;
};

// Installed on the child edit of a drop-down CellComboBox: key messages are offered to the combo
// box first (kComboEditKey), and one it takes is swallowed.
extern "C" LRESULT CALLBACK COMBOWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
