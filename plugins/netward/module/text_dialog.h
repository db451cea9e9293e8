// The two small dialogs of the agent windows: the text prompt (template 100: the new agent's
// address, a window's new name) and the walk dialog (template "SETWALK": the tree's root and how
// lines are expanded).
#pragma once

#include <string>

#include "c3d_dialogs.h"

class TextDialog : public C3DModalDialog {
 public:
  TextDialog(DWORD helpContext, CWnd* parent, LPCSTR caption, LPCSTR initial);
  BOOL OnInitDialog() override;
  void OnOK() override;
  const std::string& Text() const { return text_; }

  static constexpr int kEdit = 102;
  static constexpr int kLimit = 127;

 private:
  std::string caption_;
  std::string text_;
};

class SetWalkDialog : public C3DModalDialog {
 public:
  // kind: kByMibNodes or kBySubtree.
  SetWalkDialog(DWORD helpContext, CWnd* parent, WORD kind, LPCSTR root, LPCSTR caption);
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  WORD Kind() const { return kind_; }
  const std::string& Root() const { return root_; }

  static constexpr WORD kBySubtree = 201, kByMibNodes = 202;
  static constexpr int kRootEdit = 204;

 private:
  WORD kind_;
  std::string root_;
  std::string caption_;
};
