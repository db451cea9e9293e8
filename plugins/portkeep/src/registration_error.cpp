/*
 * Looks up the help manager and the host window, shows the warning modally between registering and
 * unregistering the help title, and does without either object when it is missing.
 */
#include "registration_error.h"

#include "gsend.h"
#include "host_messages.h"
#include "language_texts.h"
#include "message_box.h"
#include "object_directory.h"
#include "windows.h"

namespace {

constexpr WORD kHelpTitle = 262;
constexpr WORD kCaption = 263;
constexpr char kHelpOwner[] = "NETWARD";
constexpr UINT kOk = 0x0000;

// A missing text becomes an empty string, so callers never pass on a null pointer.
LPCSTR Text(WORD number) {
  const LPCSTR text = GetLanguageText(number);
  return text ? text : "";
}

}  // namespace

void ShowRegistrationError(WORD text, DWORD helpContext) {
  using namespace om::help;
  // Without a help manager both ids stay 0 and the unregistering below is skipped.
  const DWORD help = GetInstanceOfClass("Help Manager Class", 0);
  const DWORD helpId = help ? static_cast<DWORD>(GSend(0, help, OM_HELP_REGISTER, reinterpret_cast<LPARAM>(Text(kHelpTitle)),
                                                       reinterpret_cast<LPARAM>(kHelpOwner)))
                            : 0;
  const DWORD host = GetInstanceOfClass("Tolvex", 0);
  const HWND owner = host ? static_cast<HWND>(GSend(0, host, om::host::OM_HOST_GET_WINDOW)) : 0;
  MessageBoxWithHelp(help, helpId, helpContext, owner, Text(text), Text(kCaption), kOk);
  if (help) GSend(0, help, OM_HELP_UNREGISTER, helpId);
}
