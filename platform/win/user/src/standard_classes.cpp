// Registers USER's standard classes in the current session, once; they are global classes of no
// module, so every task and module finds them by name.
#include "standard_classes.h"

#include "control_support.h"
#include "dialog_manager.h"
#include "list_box.h"
#include "scroll_bars.h"
#include "win_controls.h"

namespace win::user {
namespace {
struct Standard {
  const char* name;
  WNDPROC proc;
  UINT style;
  int extra;
  LPCSTR cursor;
};
}  // namespace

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
    WNDCLASS existing;
    if (GetClassInfo(0, c.name, &existing)) continue;
    WNDCLASS wc{};
    wc.style = c.style | CS_GLOBALCLASS;
    wc.lpfnWndProc = c.proc;
    wc.cbWndExtra = c.extra;
    wc.lpszClassName = c.name;
    wc.hCursor = LoadCursor(0, c.cursor);
    RegisterClass(&wc);
  }
  RegisterPopupMenuClass();
}

void UnregisterStandardClasses() {
  for (const char* name : {"BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR", kDialogClass, "MDICLIENT", "#32768",
                           "#32772"})
    UnregisterClass(name, 0);
}

}  // namespace win::user
