#include "message_box.h"

#include <string>

#include "help_pair.h"
#include "ini_access.h"
#include "qvleaf.h"
#include "win_session.h"
#include "windows.h"

namespace {

// USER's box. Without a desktop session (a host run without one) the box cannot be shown: its
// caption and text go to the debug log and the answer is 0, as MessageBox answers a box it could
// not make.
int UserBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  if (win::Session::Current()) return ::MessageBox(owner, text, caption, style);
  std::string line = std::string(caption ? caption : "") + ": " + (text ? text : "");
  DebugOut(line.c_str(), TRUE);
  return 0;
}

qv::MessageBoxProc boxProc = &UserBox;

}  // namespace

namespace qv {
void SetMessageBoxProc(MessageBoxProc proc) { boxProc = proc ? proc : &UserBox; }
int ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) { return boxProc(owner, text, caption, style); }
}  // namespace qv

int MessageBoxWithHelp(DWORD helpObject, DWORD helpId, DWORD context, HWND owner, LPCSTR text, LPCSTR caption,
                       UINT style) {
  if (IsNullObjectId(helpObject)) return qv::ShowMessageBox(owner, text, caption, style);
  HelpPair saved = GetHelpPair(helpObject);
  SetHelpPair(helpObject, {helpId, context});
  int answer = qv::ShowMessageBox(owner, text, caption, style);
  SetHelpPair(helpObject, saved);
  return answer;
}
