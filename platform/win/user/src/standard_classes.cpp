// Registers USER's standard classes in the current session, once; they are global classes of no
// module, so every task and module finds them by name.
#include "standard_classes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "control_support.h"
#include "dialog_manager.h"
#include "list_box.h"
#include "scroll_bars.h"
#include "win_controls.h"

namespace win::user {
namespace {
// One row per class, holding only the WNDCLASS fields that differ between them; the rest stay
// zero.
struct Standard {
  const char* name;
  WNDPROC proc;
  UINT style;
  int extra;
  LPCSTR cursor;
};

// Names that RegisterOwnClass added and UnregisterStandardClasses must give back. The static is
// built on first use.
std::vector<std::string>& OwnClasses() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

void RegisterOwnClass(const WNDCLASS& wc) {
  WNDCLASS existing;
  // A class already there is left as it is, and nothing is recorded for it here, so cleanup does
  // not remove a class that this call did not register.
  if (GetClassInfo(0, wc.lpszClassName, &existing)) return;
  WNDCLASS global = wc;
  global.style |= CS_GLOBALCLASS;
  if (!RegisterClass(&global)) return;
  std::vector<std::string>& names = OwnClasses();
  // A name can still be listed when its class has to be registered again, so it is added only
  // once.
  if (std::find(names.begin(), names.end(), wc.lpszClassName) == names.end()) names.emplace_back(wc.lpszClassName);
}

void RegisterStandardClasses() {
  static const Standard kClasses[] = {
      {"BUTTON", ButtonProc, CS_DBLCLKS | CS_PARENTDC, kControlExtra, IDC_ARROW},
      {"EDIT", EditProc, CS_DBLCLKS, kControlExtra, IDC_IBEAM},
      {"STATIC", StaticProc, CS_PARENTDC, kControlExtra, IDC_ARROW},
      {"LISTBOX", ListBoxProc, CS_DBLCLKS, kControlExtra, IDC_ARROW},
      {"COMBOBOX", ComboBoxProc, CS_DBLCLKS, kControlExtra, IDC_ARROW},
      {"SCROLLBAR", ScrollBarProc, CS_DBLCLKS, kControlExtra, IDC_ARROW},
      {kDialogClass, DialogWindowProc, CS_SAVEBITS, DLGWINDOWEXTRA, IDC_ARROW},
      {"MDICLIENT", MdiClientProc, 0, kControlExtra, IDC_ARROW},
  };
  for (const Standard& c : kClasses) {
    WNDCLASS wc{};
    wc.style = c.style;
    wc.lpfnWndProc = c.proc;
    wc.cbWndExtra = c.extra;
    wc.lpszClassName = c.name;
    wc.hCursor = LoadCursor(0, c.cursor);
    RegisterOwnClass(wc);
  }
  RegisterPopupMenuClass();
}

void UnregisterStandardClasses() {
  std::vector<std::string>& names = OwnClasses();
  // Module 0 matches the hInstance these classes were registered with. The list is emptied
  // afterwards so that a later registration starts afresh.
  for (const std::string& name : names) UnregisterClass(name.c_str(), 0);
  names.clear();
}

}  // namespace win::user
