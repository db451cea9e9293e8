#include "message_box.h"

#include <string>

#include "gsend.h"
#include "ini_access.h"
#include "om_messages.h"
#include "qvleaf.h"

namespace {

int LogBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
  std::string line = std::string(caption ? caption : "") + ": " + (text ? text : "");
  DebugOut(line.c_str(), TRUE);
  return 1;
}

qv::MessageBoxProc boxProc = &LogBox;

}  // namespace

namespace qv {
void SetMessageBoxProc(MessageBoxProc proc) { boxProc = proc ? proc : &LogBox; }
int ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) { return boxProc(owner, text, caption, style); }
}  // namespace qv

int MessageBoxWithHelp(DWORD helpObject, DWORD helpId, DWORD context, HWND owner, LPCSTR text, LPCSTR caption,
                       UINT style) {
  if (IsNullObjectId(helpObject)) return qv::ShowMessageBox(owner, text, caption, style);
  DWORD savedId = 0, savedContext = 0;
  GSend(0, helpObject, om::help::OM_HELP_GET_CONTEXT, reinterpret_cast<LPARAM>(&savedId),
        reinterpret_cast<LPARAM>(&savedContext));
  GSend(0, helpObject, om::help::OM_HELP_SET_CONTEXT, helpId, context);
  int answer = qv::ShowMessageBox(owner, text, caption, style);
  GSend(0, helpObject, om::help::OM_HELP_SET_CONTEXT, savedId, savedContext);
  return answer;
}
