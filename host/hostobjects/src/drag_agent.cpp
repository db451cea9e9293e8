#include "drag_agent.h"

#include <utility>

#include "gsend.h"
#include "host_messages.h"
#include "object_directory.h"
#include "windows.h"

namespace hostobjects {
namespace {

using namespace om::drop_target;

constexpr char kDragWindowClass[] = "Tolvex Drag";

// One drag at a time in the whole session: the hook and the drag window find their agent here.
DragAgent* running = nullptr;
HHOOK hook = 0;

bool Registered(DWORD id) { return IsValidObjectId(id) && hubx::ObjectPointer(id) != nullptr; }

POINT ScreenPoint(HWND window, LPARAM lParam) {
  POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  ClientToScreen(window, &p);
  return p;
}

LRESULT CALLBACK DragWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (running) {
    switch (message) {
      case WM_MOUSEMOVE:
        running->Track(ScreenPoint(window, lParam));
        return 0;
      case WM_LBUTTONUP:
        running->Drop(ScreenPoint(window, lParam));
        return 0;
      case WM_RBUTTONDOWN:
      case WM_CANCELMODE:
        running->Cancel();
        return 0;
      default:
        break;
    }
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Escape goes to the window with the focus and the session tells no window that it lost the capture,
// so every message taken from the queue during a drag is looked at here first.
LRESULT CALLBACK DragMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  const HHOOK self = hook;  // a cancel below takes the hook off
  if (code >= 0 && running && msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
      msg->message = WM_NULL;  // the key ends the drag and nothing else
      running->Cancel();
    } else if (GetCapture() != running->Window()) {
      running->Cancel();
    }
  }
  return CallNextHookEx(self, code, wParam, lParam);
}

bool RegisterDragWindowClass() {
  WNDCLASS existing{};
  if (GetClassInfo(0, kDragWindowClass, &existing)) return true;
  WNDCLASS wc{};
  wc.lpfnWndProc = DragWindowProc;
  wc.lpszClassName = kDragWindowClass;
  return RegisterClass(&wc) != 0;
}

}  // namespace

DragAgent::~DragAgent() {
  if (running == this) running = nullptr;
  if (hook && !running) UnhookWindowsHookEx(std::exchange(hook, HHOOK{}));
  if (dragWindow_) DestroyWindow(std::exchange(dragWindow_, HWND{}));
}

LRESULT DragAgent::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  // p2 tells one item from several; both drag with the same cursor.
  if (message == om::drag_agent::OM_DD_START_DRAG) return Start(senderId, static_cast<DWORD>(p1));
  if (message == om::object::OM_DESTROY && running == this) Cancel();
  return QVLeaf::OnMessage(senderId, message, p1, p2);
}

LRESULT DragAgent::Start(DWORD source, DWORD object) {
  if (running || !Registered(object) || !RegisterDragWindowClass()) return 0;
  dragWindow_ = CreateWindow(kDragWindowClass, nullptr, WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
  if (!dragWindow_) return 0;
  hook = SetWindowsHookEx(WH_GETMESSAGE, &DragMessageHook, 0, GetCurrentTask());
  if (!hook) {
    DestroyWindow(std::exchange(dragWindow_, HWND{}));
    return 0;
  }
  running = this;
  object_ = object;
  source_ = source;
  under_ = 0;
  accepted_ = false;
  cursor_ = POINT{-32768, -32768};
  SetCapture(dragWindow_);
  POINT cursor{};
  GetCursorPos(&cursor);
  Track(cursor);
  return 1;
}

DWORD DragAgent::ObjectAt(POINT screen, HWND* window) const {
  const DWORD map = GetInstanceOfClass("HWND Map", 0);
  if (!map) return 0;
  for (HWND h = WindowFromPoint(screen); h; h = GetParent(h)) {
    if (h == dragWindow_) continue;
    if (const auto id = static_cast<DWORD>(GSend(0, map, om::hwndmap::OM_HWNDMAP_GET_ID, h));
        IsValidObjectId(id)) {
      *window = h;
      return id;
    }
  }
  return 0;
}

void DragAgent::Track(POINT screen) {
  if (running != this) return;
  HWND window = 0;
  const DWORD under = ObjectAt(screen, &window);
  const bool entered = under != under_;
  if (entered) {
    if (accepted_ && Registered(under_)) Send(under_, OM_DRAG_LEAVE, object_);
    under_ = under;
    accepted_ = under && Send(under, OM_DRAG_TEST, object_, source_) == 1;
  }
  const bool moved = entered || screen.x != cursor_.x || screen.y != cursor_.y;
  cursor_ = screen;
  if (accepted_ && moved) {
    POINT client = screen;
    ScreenToClient(window, &client);
    Send(under_, OM_DRAG_OVER, object_, reinterpret_cast<LPARAM>(&client));
  }
  SetCursor(LoadCursor(0, accepted_ ? IDC_ICON : IDC_ARROW));
}

void DragAgent::Drop(POINT screen) {
  if (running != this) return;
  Track(screen);
  if (running != this) return;
  const DWORD target = accepted_ ? under_ : 0;
  accepted_ = false;  // the target gets the drop, not a leave
  Finish(Registered(target) && Send(target, OM_DROP, object_, source_) == 1);
}

void DragAgent::Cancel() {
  if (running != this) return;
  if (accepted_ && Registered(under_)) Send(under_, OM_DRAG_CANCELLED, object_);
  accepted_ = false;
  Finish(false);
}

// The drag is over: the capture and hook go, and an entity is given back to its source, which made
// it: with the drop taken the source is already at work on what the target asked of it; otherwise
// the source's operation that started the drag ends with it.
void DragAgent::Finish(bool dropped) {
  running = nullptr;
  if (hook) UnhookWindowsHookEx(std::exchange(hook, HHOOK{}));
  const HWND window = std::exchange(dragWindow_, HWND{});
  if (GetCapture() == window) ReleaseCapture();
  if (window) DestroyWindow(window);
  SetCursor(LoadCursor(0, IDC_ARROW));
  const DWORD object = std::exchange(object_, 0), source = std::exchange(source_, 0);
  under_ = 0;
  const DWORD entities = FindClass(kVariableEntityClass);
  if (!entities || !Registered(object) || hubx::ClassOf(object) != entities) return;
  if (Registered(source))
    Send(source, dropped ? OM_DRAG_DISCARD : OM_DRAG_DISCARD_ENDED, object);
  else
    GSend(0, object, om::object::OM_DESTROY);  // its source is gone
}

}  // namespace hostobjects
