#include "warnings.h"

#include <map>

#include "message_boxes.h"
#include "module_state.h"
#include "qvmtools.h"
#include "texts.h"

namespace alertvoy {

namespace {

struct Kind {
  bool open = false;
  DWORD unshown = 0;
};

std::map<DWORD, Kind>& Kinds() {
  static std::map<DWORD, Kind> kinds;
  return kinds;
}

}  // namespace

void Warn(DWORD helpContext, const std::string& text, WORD level) {
  Kind& kind = Kinds()[helpContext];  // map nodes stay put while other kinds come and go
  if (kind.open) {
    ++kind.unshown;
    return;
  }
  kind.open = true;
  WARNINGMESSAGEEX(Module().helpId, helpContext, text.c_str(), level);
  while (kind.unshown) {
    const DWORD n = kind.unshown;
    kind.unshown = 0;
    const std::string more = qv::FormatBoxText(Text(text::kMoreWarnings).c_str(), n);
    WARNINGMESSAGEEX(Module().helpId, helpContext, more.c_str(), level);
  }
  kind.open = false;
}

}  // namespace alertvoy
