/*
 * Draws a scaled overview of a followed window object and turns clicks in it into scroll requests.
 * The window procedure finds the Navigator instance and hands it paint, click and close events,
 * while other objects steer it through OnMessage. Painting and clicking both go through Geometry,
 * which asks the followed object for its content and derives the scale, so a click is converted
 * back with the same numbers that drew the picture. followed_ is the shared state: 0 means that
 * nothing is followed, and it is changed before the objects concerned are notified.
 */
#include "navigator.h"

#include <algorithm>
#include <vector>

#include "gsend.h"
#include "host_objects.h"
#include "window_messages.h"

namespace hostobjects {

namespace {

using namespace om::navigator;
using om::window::OM_GET_CONTENT;

constexpr char kWindowClass[] = "Tolvex Navigator";
constexpr int kWidth = 180, kHeight = 150;

LRESULT CALLBACK NavigatorProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  Navigator* navigator = FirstInstance<Navigator>(kNavigatorClass);
  // Messages that arrive while CreateWindow is still running come before window_ is set, so they
  // fall through to DefWindowProc.
  if (navigator && navigator->Window() == window) {
    switch (msg) {
      case WM_PAINT:
        navigator->Paint(window);
        return 0;
      case WM_LBUTTONDOWN:
        // The coordinates are signed 16-bit values, so the words are cast to SHORT before they
        // widen to LONG.
        navigator->ScrollFollowedTo(POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
        return 0;
      case WM_CLOSE:
        // Closed by the operator: hidden, and the window object hears it no longer has its navigator.
        navigator->Hide();
        return 0;
      default:
        break;
    }
  }
  return DefWindowProc(window, msg, wParam, lParam);
}

bool RegisterWindowClass() {
  WNDCLASS existing{};
  // Registering the same class name twice would fail, so a class left by an earlier call counts as
  // success.
  if (GetClassInfo(0, kWindowClass, &existing)) return true;
  WNDCLASS wc{};
  wc.lpfnWndProc = NavigatorProc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = kWindowClass;
  return RegisterClass(&wc) != 0;
}

}  // namespace

Navigator::~Navigator() {
  // The window may already be gone, for example destroyed along with its owner, hence the check.
  if (IsWindow(window_)) DestroyWindow(window_);
}

// Fills content and scale for Paint and ScrollFollowedTo. After false neither value may be used:
// there is no valid followed object, no navigator window, or no room to draw in.
bool Navigator::Geometry(RECT& content, double& scale) {
  if (!IsValidObjectId(followed_) || !IsWindow(window_)) return false;
  // A one-unit area stands in if the followed object leaves the rectangle untouched.
  content = {0, 0, 1, 1};
  GSend(0, followed_, OM_GET_CONTENT, reinterpret_cast<LPARAM>(&content));
  // The part the window shows counts as content too, so the frame always fits.
  const RECT shown = ShownPart();
  UnionRect(&content, &content, &shown);
  // Content that starts at 50 is widened to start at 0, while a negative start is kept.
  content.left = std::min<LONG>(content.left, 0);
  content.top = std::min<LONG>(content.top, 0);
  RECT client;
  GetClientRect(window_, &client);
  // At least 1 in both directions, so the divisions below can't divide by zero.
  const double w = std::max<LONG>(1, content.right - content.left), h = std::max<LONG>(1, content.bottom - content.top);
  // Two pixels stay free on each side, and the smaller ratio wins so that both directions fit.
  // With content of 1280 by 600 and a client area of 164 by 104, the ratios are 160 / 1280 = 0.125
  // and 100 / 600 = 0.167, so the scale is 0.125.
  scale = std::min((client.right - 4) / w, (client.bottom - 4) / h);
  // A client area of 4 pixels or less gives no positive scale; it is refused here because
  // ScrollFollowedTo divides by the scale.
  return scale > 0;
}

// The part of the followed window's content that it shows: its scroll origin and client size.
RECT Navigator::ShownPart() {
  POINT scroll{0, 0};
  GSend(0, followed_, om::window::OM_GET_SCROLL, reinterpret_cast<LPARAM>(&scroll));
  // Starts as an empty rectangle at the scroll origin and stays so when the object has no window
  // handle.
  RECT shown{scroll.x, scroll.y, scroll.x, scroll.y};
  if (const auto hwnd = static_cast<HWND>(GSend(0, followed_, om::window::OM_GET_WINDOW_HANDLE))) {
    RECT client;
    GetClientRect(hwnd, &client);
    shown.right += client.right;
    shown.bottom += client.bottom;
  }
  return shown;
}

void Navigator::Paint(HWND window) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RECT content;
  double scale = 0;
  if (Geometry(content, scale)) {
    // Converts content coordinates to client pixels, past the 2-pixel margin. At scale 0.125 with
    // content starting at 0, a left edge of 400 lands at 2 + 50 = 52.
    auto map = [&](const RECT& r) {
      return RECT{2 + static_cast<LONG>((r.left - content.left) * scale),
                  2 + static_cast<LONG>((r.top - content.top) * scale),
                  2 + static_cast<LONG>((r.right - content.left) * scale),
                  2 + static_cast<LONG>((r.bottom - content.top) * scale)};
    };
    // Each child's icon as a grey box with a dark edge, so neighbours stay apart.
    const HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    const HPEN edge = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    // The previous brush and pen are kept, because they must be back in the device context before
    // the new ones are deleted.
    const HGDIOBJ oldBrush = SelectObject(dc, grey), oldPen = SelectObject(dc, edge);
    const auto count = GSend(0, followed_, om::window::OM_COUNT_CHILDREN);
    for (LRESULT i = 0; i < count; ++i) {
      const auto child = static_cast<DWORD>(GSend(0, followed_, om::window::OM_GET_CHILD_AT, i));
      RECT r{};
      // A child that reports no icon rectangle for the followed window is left out of the picture.
      if (!GSend(0, child, om::icon::OM_GET_ICON_RECT, followed_, reinterpret_cast<LPARAM>(&r))) continue;
      const RECT m = map(r);
      Rectangle(dc, m.left, m.top, m.right, m.bottom);
    }
    // The part the window shows, framed in red over them.
    const HPEN red = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
    // With the hollow brush, Rectangle draws just the outline and leaves the icons under the frame
    // visible.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SelectObject(dc, red);
    const RECT frame = map(ShownPart());
    // Rectangle leaves out the right and bottom edges, so one pixel is added to both.
    Rectangle(dc, frame.left, frame.top, frame.right + 1, frame.bottom + 1);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(red);
    DeleteObject(edge);
    DeleteObject(grey);
  }
  EndPaint(window, &ps);
}

void Navigator::ScrollFollowedTo(POINT client) {
  RECT content;
  double scale = 0;
  if (!Geometry(content, scale)) return;
  // The clicked point becomes the middle of what the window shows.
  const RECT shown = ShownPart();
  // Reverses the mapping used in Paint, then steps back by half the shown size. At scale 0.125
  // with content starting at 0, a click at x 52 means content x 400; if the window shows 300
  // units, the new origin is 400 - 150 = 250.
  POINT origin{content.left + static_cast<LONG>((client.x - 2) / scale) - (shown.right - shown.left) / 2,
               content.top + static_cast<LONG>((client.y - 2) / scale) - (shown.bottom - shown.top) / 2};
  GSend(0, followed_, om::window::OM_SCROLL_TO, reinterpret_cast<LPARAM>(&origin));
  Repaint();
}

void Navigator::Repaint() {
  if (IsWindow(window_)) InvalidateRect(window_, nullptr, TRUE);
}

// Switches to another window object, reusing the navigator window if it still exists. The previous
// object is told first, then the new one. followed_ already holds the new id by then, so an object
// that asks OM_NAV_IS_SHOWN in response gets the current answer.
void Navigator::Show(DWORD windowObject) {
  const DWORD before = followed_;
  followed_ = windowObject;
  if (!IsWindow(window_) && RegisterWindowClass()) {
    const DWORD host = GetInstanceOfClass(kHostClass, 0);
    const HWND owner = host ? static_cast<HWND>(GSend(0, host, om::host::OM_HOST_GET_WINDOW)) : 0;
    window_ = CreateWindow(kWindowClass, "Navigator", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER, 40, 40, kWidth,
                           kHeight, owner, 0, 0, nullptr);
  }
  if (IsWindow(window_)) {
    // Shown without activation, so the operator's active window keeps the focus.
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    Repaint();
  }
  // Skipped when the same object is shown again, as the line below already notifies it.
  if (IsValidObjectId(before) && before != followed_) GSend(0, before, OM_NAV_STATE_CHANGED);
  GSend(0, followed_, OM_NAV_STATE_CHANGED);
}

void Navigator::Hide() {
  const DWORD before = followed_;
  // Cleared before the notification, so that OM_NAV_IS_SHOWN already answers 0 when the former
  // object asks.
  followed_ = 0;
  if (IsWindow(window_)) ShowWindow(window_, SW_HIDE);
  if (IsValidObjectId(before)) GSend(0, before, OM_NAV_STATE_CHANGED);
}

LRESULT Navigator::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  const auto id = static_cast<DWORD>(p1);
  switch (message) {
    case OM_NAV_175:
      if (!IsValidObjectId(id)) return 0;
      Show(id);
      return 1;
    case OM_NAV_178:
      // The second test catches an id of 0 while nothing is followed, which would otherwise
      // compare as equal.
      if (id != followed_ || !followed_) return 0;
      Hide();
      return 1;
    case OM_NAV_176:
      // The followed window is closing: the navigator goes without telling it.
      if (id && id == followed_) {
        followed_ = 0;
        if (IsWindow(window_)) ShowWindow(window_, SW_HIDE);
      }
      return 1;
    case OM_NAV_177:
    case OM_NAV_180:
    case OM_NAV_181:
    case OM_NAV_182:
    case OM_NAV_183:
      // Notices about other windows are answered with 1 as well but cause no repaint.
      if (id && id == followed_) Repaint();
      return 1;
    case OM_NAV_IS_SHOWN:
      // Following alone isn't enough: the navigator's own window must exist and be visible.
      return id && id == followed_ && IsWindow(window_) && IsWindowVisible(window_) ? 1 : 0;
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

}  // namespace hostobjects
