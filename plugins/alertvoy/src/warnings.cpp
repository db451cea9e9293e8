/*
 * Passes each warning through one gate shared by all calls, handing it one lambda that shows the
 * text and one that reports a count of further warnings.
 */
#include "warnings.h"

#include "message_boxes.h"
#include "module_state.h"
#include "qvmtools.h"
#include "texts.h"
#include "warning_gate.h"

namespace alertvoy {

void Warn(DWORD helpContext, const std::string& text, WORD level) {
  static WarningGate gate;
  gate.Warn(
      helpContext, [&] { WARNINGMESSAGEEX(Module().helpId, helpContext, text.c_str(), level); },
      [&](DWORD n) {
        const std::string more = qv::FormatBoxText(Text(text::kMoreWarnings).c_str(), n);
        WARNINGMESSAGEEX(Module().helpId, helpContext, more.c_str(), level);
      });
}

}  // namespace alertvoy
