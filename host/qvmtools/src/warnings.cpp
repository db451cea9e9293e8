#include "qvmtools.h"

#include <string>

#include "gsend.h"
#include "host_messages.h"
#include "message_box.h"
#include "message_boxes.h"
#include "object_directory.h"
#include "windows.h"

namespace {

struct Level {
  const char* caption;
  UINT icon;
};

Level ForLevel(WORD level) {
  if (level == 0) return {"Tolvex Information", MB_ICONINFORMATION};
  if (level == 1) return {"WARNING", MB_ICONEXCLAMATION};
  return {"Tolvex Error", MB_ICONHAND};
}

// The host's main window, 0 while it has none (or there is no host object).
HWND HostWindow() {
  DWORD host = GetInstanceOfClass("Tolvex", 0);
  return host ? static_cast<HWND>(GSend(0, host, om::host::OM_HOST_GET_WINDOW)) : 0;
}

// Help manager 0 shows the box without touching any help pair.
int Show(DWORD helpManager, DWORD helpId, DWORD context, LPCSTR text, LPCSTR caption, UINT icon) {
  HWND owner = HostWindow();
  UINT style = icon | MB_OK | (owner ? 0 : qv::kTaskModal);
  return MessageBoxWithHelp(helpManager, helpId, context, owner, text ? text : "", caption, style);
}

}  // namespace

QV_EXPORT int WARNINGMESSAGE(WORD level, LPCSTR text) {
  Level l = ForLevel(level);
  return Show(0, 0, 0, text, l.caption, l.icon);
}

QV_EXPORT int WARNINGMESSAGEEX(DWORD helpId, DWORD helpContext, LPCSTR text, WORD level) {
  Level l = ForLevel(level);
  return Show(GetInstanceOfClass("Help Manager Class", 0), helpId, helpContext, text, l.caption, l.icon);
}

QV_EXPORT int INTERNALERROR(LPCSTR moduleTag, DWORD code, LPCSTR text) {
  // Tag and text are language texts: they travel as arguments, never as the format.
  std::string body = qv::FormatBoxText("Internal error %lu in module %s.\n\n%s", code,
                                       moduleTag ? moduleTag : "?", text ? text : "");
  return Show(0, 0, 0, body.c_str(), "Tolvex Internal Error", MB_ICONHAND);
}
