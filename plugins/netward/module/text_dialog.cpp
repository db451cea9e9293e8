#include "text_dialog.h"

#include <vector>

#include "mib_access.h"
#include "module_state.h"
#include "netward_texts.h"
#include "snmp_operation.h"

using netward::HelpId;
using netward::HelpObject;
using netward::Text;

TextDialog::TextDialog(DWORD helpContext, CWnd* parent, LPCSTR caption, LPCSTR initial)
    : C3DModalDialog(100, parent, HelpObject(), HelpId(), helpContext),
      caption_(caption ? caption : ""),
      text_(initial ? initial : "") {}

BOOL TextDialog::OnInitDialog() {
  const BOOL focus = C3DModalDialog::OnInitDialog();
  SetWindowText(caption_.c_str());
  ::SendDlgItemMessage(m_hWnd, kEdit, EM_LIMITTEXT, kLimit, 0);
  SetDlgItemText(kEdit, text_.c_str());
  return focus;
}

void TextDialog::OnOK() {
  char text[kLimit + 1] = "";
  GetDlgItemText(kEdit, text, sizeof text);
  text_ = text;
  C3DModalDialog::OnOK();
}

SetWalkDialog::SetWalkDialog(DWORD helpContext, CWnd* parent, WORD kind, LPCSTR root, LPCSTR caption)
    : C3DModalDialog("SETWALK", parent, HelpObject(), HelpId(), helpContext),
      kind_(kind),
      root_(root ? root : ""),
      caption_(caption ? caption : "") {}

BOOL SetWalkDialog::OnInitDialog() {
  const BOOL focus = C3DModalDialog::OnInitDialog();
  SetWindowText(caption_.c_str());
  CheckRadioButton(kBySubtree, kByMibNodes, kind_);
  ::SendDlgItemMessage(m_hWnd, kRootEdit, EM_LIMITTEXT, kTextBufferSize - 1, 0);
  SetDlgItemText(kRootEdit, root_.c_str());
  return focus;
}

BOOL SetWalkDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam);
  if (id == kBySubtree || id == kByMibNodes) {
    kind_ = id;
    CheckRadioButton(kBySubtree, kByMibNodes, kind_);
    return TRUE;
  }
  return C3DModalDialog::OnCommand(wParam, lParam);
}

void SetWalkDialog::OnOK() {
  std::vector<char> text(kTextBufferSize, '\0');
  GetDlgItemText(kRootEdit, text.data(), static_cast<int>(text.size()));
  // A node walk names MIB nodes, so its root is a name; a dotted identifier only roots a subtree walk.
  if (kind_ == kByMibNodes && std::string(text.data()).find('.') != std::string::npos) {
    MessageBox(help::kWalkDotted, Text(text::kWalkDotted).c_str(), Text(text::kWalkCaption).c_str(),
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  DWORD arcs[kMaxArcs];
  std::vector<char> scratch = text;
  MibAccess mib;
  if (mib.StringToOid(scratch.data(), arcs, kMaxArcs) == 0) {
    MessageBox(help::kWalkUnknown, Text(text::kWalkUnknown).c_str(), Text(text::kWalkCaption).c_str(),
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  root_ = text.data();
  C3DModalDialog::OnOK();
}
