// Sheet windows: one MDI child per plug-in sheet, listing the classes the plug-in offers. A double
// click or Enter on a class makes an instance: into the active container when there is one, else
// the new object opens its own window.
#include <algorithm>

#include "desktop_windows.h"
#include "farpool.h"
#include "gsend.h"
#include "host_desktop.h"
#include "list_pane.h"
#include "host_messages.h"
#include "object_directory.h"
#include "qvleaf.h"

namespace hostdesktop {

namespace {
// Returns the name a class object gives for itself, or an empty string when the answer is a null
// id. The answer is copied into a std::string before GLOBALFREEPOINTER releases it, so the caller
// has nothing to free.
std::string ClassName(DWORD classId) {
  auto* name = reinterpret_cast<char*>(GSend(0, classId, om::object::OM_GET_NAME));
  if (IsNullObjectId(name)) return {};
  std::string text = name;
  GLOBALFREEPOINTER(name);
  return text;
}

void CreateFromList(HWND list) {
  const auto row = SendMessage(list, LB_GETCURSEL, 0, 0);
  // With no row selected LB_GETCURSEL answers LB_ERR, which is negative, so Enter on an empty list
  // ends here.
  if (row < 0) return;
  const auto classId = static_cast<DWORD>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
  Desktop* desktop = TheDesktop();
  // Read before the create, so a change of the active window during OM_CREATE does not change
  // where the object goes.
  const DWORD container = desktop ? desktop->CurrentObject() : 0;
  const auto object = static_cast<DWORD>(GSend(0, classId, om::classobj::OM_CREATE, 0, 0));
  if (!IsValidObjectId(object)) {
    MessageBeep(0);
    return;
  }
  // A container takes the new object at its next free cell (79, then the drop 103).
  RECT cell{};
  // The drop needs the cell that 79 fills in, and && keeps that order. If either answers 0, the
  // object falls through to 94 and opens itself.
  if (container && GSend(0, container, 79, reinterpret_cast<LPARAM>(&cell)) &&
      GSend(0, container, 103, object, reinterpret_cast<LPARAM>(&cell)))
    return;
  GSend(0, object, 94, 0);
}

LRESULT CALLBACK SheetProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      const auto* mcs = static_cast<const MDICREATESTRUCT*>(cs->lpCreateParams);
      // AddSheet's sheetId arrives by way of MDICREATESTRUCT::lParam, since lpCreateParams of an
      // MDI child points to that struct.
      const auto sheetId = static_cast<DWORD>(mcs ? mcs->lParam : 0);
      HWND list = CreateListPane(window, LBS_NOTIFY | LBS_SORT | LBS_WANTKEYBOARDINPUT);
      // Answering -1 stops the window's creation, so AddSheet gets 0 and records nothing.
      if (!list) return -1;
      for (DWORD classId : hostobjects::SheetClasses(sheetId)) {
        const std::string name = ClassName(classId);
        const auto row = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        // LBS_SORT puts the name at its sorted place, so the id is tied to the row LB_ADDSTRING
        // returned and not to the loop's count; CreateFromList reads it back from there.
        if (row >= 0) SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(row), classId);
      }
      SendMessage(list, LB_SETCURSEL, 0, 0);
      break;
    }
    case WM_SIZE:
      SizeListPane(window, lParam);
      break;
    case WM_SETFOCUS:
      FocusListPane(window);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kListPaneId && HIWORD(lParam) == LBN_DBLCLK) {
        CreateFromList(ListPaneOf(window));
        return 0;
      }
      break;
    case WM_VKEYTOITEM:
      if (LOWORD(wParam) == VK_RETURN) {
        CreateFromList(ListPaneOf(window));
        // -2 tells the list box that the key is dealt with; the -1 below leaves other keys to its
        // default handling.
        return -2;
      }
      return -1;
    case WM_DESTROY:
      if (Desktop* desktop = TheDesktop()) desktop->WindowGone(window);
      break;
    default:
      break;
  }
  return DefMDIChildProc(window, msg, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefMDIChildProc(window, msg, wParam, lParam);
}
}  // namespace

bool RegisterSheetClass(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.lpfnWndProc = SheetProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, "SheetIcon");
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kSheetClass;
  return RegisterClass(&wc) != 0;
}

bool RegisterChildClass(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ChildProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kChildClass;
  return RegisterClass(&wc) != 0;
}

HWND Desktop::AddSheet(DWORD sheetId) {
  // With a window already there, the caller gets that one back, so a repeated call makes no second
  // window for the sheet.
  if (!client_ || SheetWindow(sheetId)) return SheetWindow(sheetId);
  const std::string title = hostobjects::SheetName(sheetId);
  RECT r;
  InitialRect(&r);
  MDICREATESTRUCT mcs{kSheetClass, title.c_str(), instance_, r.left, r.top, 220, 180, 0, sheetId};
  const HWND window = static_cast<HWND>(SendMessage(client_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  if (!window) return 0;
  sheets_.push_back({sheetId, window});
  SendMessage(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  return window;
}

void Desktop::RemoveSheet(DWORD sheetId) {
  // The destroy reaches SheetProc's WM_DESTROY, which reports to WindowGone; this method itself
  // leaves sheets_ alone.
  if (HWND window = SheetWindow(sheetId)) SendMessage(client_, WM_MDIDESTROY, window, 0);
}

HWND Desktop::SheetWindow(DWORD sheetId) const {
  auto it = std::find_if(sheets_.begin(), sheets_.end(), [&](const Sheet& s) { return s.sheetId == sheetId; });
  return it == sheets_.end() ? 0 : it->window;
}

}  // namespace hostdesktop
