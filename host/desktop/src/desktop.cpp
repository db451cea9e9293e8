#include <algorithm>
#include <utility>

#include "desktop_windows.h"
#include "gsend.h"
#include "host_desktop.h"
#include "host_messages.h"
#include "object_directory.h"
#include "qvleaf.h"

namespace hostdesktop {

namespace {
Desktop* theDesktop = nullptr;

LRESULT CALLBACK FrameProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (theDesktop) return theDesktop->FrameMessage(window, msg, wParam, lParam);
  return DefFrameProc(window, 0, msg, wParam, lParam);
}

// The message the host hands a window object's window so that it translates its accelerators.
constexpr UINT kTranslateAccelerator = 3017;
}  // namespace

Desktop* TheDesktop() { return theDesktop; }

Desktop::~Desktop() { Close(); }

bool Desktop::Open(HINSTANCE instance, int show) {
  if (theDesktop) return false;
  instance_ = instance;
  theDesktop = this;
  win::user::RegisterStandardClasses();  // MDICLIENT and the lists of the trap and sheet windows
  WNDCLASS wc{};
  wc.lpfnWndProc = FrameProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, "TolvexIcon");
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = kFrameClass;
  bool registered = RegisterClass(&wc) && RegisterChildClass(instance) && RegisterStatusClass(instance) &&
                    RegisterTrapClass(instance) && RegisterSheetClass(instance);
  font_ = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
  BuildHostMenus();
  if (registered)
    frame_ = CreateWindow(kFrameClass, "Tolvex", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, 0, hostBar_, instance, nullptr);
  if (!frame_ || !client_ || !status_) {
    Close();
    return false;
  }
  hostobjects::SetMainWindow(frame_);
  hostobjects::SetDesktop(this);
  ShowWindow(frame_, show == SW_HIDE ? SW_HIDE : SW_SHOWMAXIMIZED);
  UpdateWindow(frame_);
  OpenTrapWindow();
  hostSheet_ = CORE_CREATEDLLSHEETOBJECT(instance, "Tolvex");
  if (hostSheet_ && GSend(0, hostSheet_, om::sheet::OM_ADD_CLASS, FindClass("Map")) == 1) AddSheet(hostSheet_);
  return true;
}

void Desktop::Close() {
  if (theDesktop != this) return;
  if (hostSheet_) GSend(0, std::exchange(hostSheet_, 0), om::object::OM_DESTROY);
  hostobjects::SetDesktop(nullptr);
  hostobjects::SetMainWindow(0);
  // The frame takes its bar with it: it must be the host's own, never one holding a window
  // object's popups.
  if (IsWindow(frame_)) {
    ShowBar(0);
    DestroyWindow(frame_);
  }
  if (IsMenu(mergedBar_)) {
    while (GetMenuItemCount(mergedBar_) > 0) RemoveMenu(mergedBar_, 0, MF_BYPOSITION);
    DestroyMenu(mergedBar_);
  }
  if (IsMenu(hostBar_)) DestroyMenu(hostBar_);
  if (font_) DeleteObject(font_);
  for (const char* cls : {kFrameClass, kChildClass, kStatusClass, kTrapClass, kSheetClass})
    UnregisterClass(cls, instance_);
  frame_ = client_ = status_ = trapWindow_ = 0;
  hostBar_ = fileMenu_ = windowMenu_ = helpMenu_ = merged_ = mergedBar_ = 0;
  font_ = 0;
  sheets_.clear();
  theDesktop = nullptr;
}

LRESULT Desktop::FrameMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      frame_ = window;
      CLIENTCREATESTRUCT ccs{windowMenu_, kFirstChildId};
      client_ = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, window, 0,
                             instance_, &ccs);
      status_ = CreateWindow(kStatusClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window, 0, instance_, nullptr);
      return client_ && status_ ? 0 : -1;
    }
    case WM_SIZE:
      LayOut();
      return 0;
    case WM_COMMAND:
      if (OnCommand(static_cast<WORD>(wParam))) return 0;
      break;
    case WM_MENUSELECT:
      OnMenuSelect(wParam, lParam);
      return 0;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    case WM_DESTROY:
      frame_ = client_ = status_ = trapWindow_ = 0;
      break;
    default:
      break;
  }
  return DefFrameProc(window, client_, msg, wParam, lParam);
}

void Desktop::LayOut() {
  RECT r;
  GetClientRect(frame_, &r);
  const int clientHeight = std::max(0, static_cast<int>(r.bottom) - kStatusHeight);
  if (client_) MoveWindow(client_, 0, 0, r.right, clientHeight, TRUE);
  if (status_) MoveWindow(status_, 0, clientHeight, r.right, kStatusHeight, TRUE);
}

// New windows open cascaded: each a caption lower and to the right of the one before, two thirds
// of the MDI client in size, starting again at the top once the next would leave the client.
void Desktop::InitialRect(RECT* rect) {
  RECT area{0, 0, 600, 400};
  if (client_) GetClientRect(client_, &area);
  const int width = std::max(200, static_cast<int>(area.right) * 2 / 3);
  const int height = std::max(150, static_cast<int>(area.bottom) * 2 / 3);
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  const int fits = std::max(1, (static_cast<int>(area.bottom) - height) / std::max(1, step) + 1);
  const int k = opened_++ % fits;
  *rect = RECT{k * step, k * step, k * step + width, k * step + height};
}

// The container the user works in: the window object nearest the top of the MDI client, so that a
// sheet brought up to make an object does not hide the map the object is meant for.
DWORD Desktop::CurrentObject() {
  for (HWND child = client_ ? GetWindow(client_, GW_CHILD) : 0; child; child = GetWindow(child, GW_HWNDNEXT))
    if (DWORD id = hostobjects::HwndMapObject(child)) return id;
  return 0;
}

void Desktop::WindowGone(HWND window) {
  if (window == trapWindow_) trapWindow_ = 0;
  std::erase_if(sheets_, [&](const Sheet& s) { return s.window == window; });
}

LRESULT Desktop::HostCommand(WORD command) {
  if (command != kHostCommandOpen) return 0;
  const DWORD current = CurrentObject();
  if (!current) return 0;
  const auto child = static_cast<DWORD>(GSend(0, current, 91));  // the window's current child
  if (!IsValidObjectId(child) || !GSend(0, child, 93, current)) return 0;
  GPost(0, child, 94);
  return 1;
}

bool Desktop::PreTranslate(MSG* msg) {
  if (!client_ || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return false;
  const HWND active = static_cast<HWND>(SendMessage(client_, WM_MDIGETACTIVE, 0, 0));
  if (active && SendMessage(active, kTranslateAccelerator, 0, reinterpret_cast<LPARAM>(msg))) return true;
  return TranslateMDISysAccel(client_, msg);
}

}  // namespace hostdesktop
