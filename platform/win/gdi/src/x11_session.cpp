// Joins the X11 back end to the session. Window DCs given back show at once (the damage listener);
// a 40 ms tick recomposes the whole screen as well, which catches what changes without a DC (windows
// moved, shown, hidden or raised) at a cost of well under a millisecond, and sends the X server only
// the rows that changed.
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>

#include "win_gdi_windows.h"
#include "win_gdi_x11_session.h"
#include "win_user.h"

namespace win::gdi {

namespace {
constexpr long kTickNs = 40'000'000;
}

X11Screen::X11Screen(win::Session& session, std::unique_ptr<X11Display> display)
    : session_(session),
      display_(std::move(display)),
      screen_(display_->Width(), display_->Height(), false),
      scratch_(display_->Width(), display_->Height(), false) {}

std::unique_ptr<X11Screen> X11Screen::Attach(win::Session& session, const char* name, std::string* error) {
  auto d = X11Display::Open(name, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), error);
  if (!d) return nullptr;
  std::unique_ptr<X11Screen> s(new X11Screen(session, std::move(d)));
  X11Screen* self = s.get();
  self->watch_ = session.WatchFd(self->display_->Fd(), POLLIN, [self](int, short) {
    self->display_->Pump([self](const DisplayInput& in) { self->OnInput(in); });
  });
  self->tickFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (self->tickFd_ >= 0) {
    itimerspec period{{0, kTickNs}, {0, kTickNs}};
    timerfd_settime(self->tickFd_, 0, &period, nullptr);
    self->tickWatch_ = session.WatchFd(self->tickFd_, POLLIN, [self](int fd, short) {
      uint64_t ticks;
      while (read(fd, &ticks, sizeof ticks) > 0) {
      }
      self->Refresh();
    });
  }
  SetDamageListener([self](const Region& damage) { self->Refresh(&damage); });
  SetDesktopSurface(std::shared_ptr<Surface>(&self->screen_, [](Surface*) {}));
  self->Refresh();
  return s;
}

X11Screen::~X11Screen() {
  SetDamageListener(nullptr);
  SetDesktopSurface(nullptr);
  if (tickWatch_ >= 0) session_.UnwatchFd(tickWatch_);
  if (tickFd_ >= 0) close(tickFd_);
  if (watch_ >= 0) session_.UnwatchFd(watch_);
}

void X11Screen::Refresh(const Region* damage) {
  if (damage) {
    ComposeScreen(screen_, damage);
    display_->Present(screen_, damage);
    return;
  }
  ComposeScreen(scratch_);
  // Each run of changed rows is sent as the box round its changes.
  Region changed;
  RECT run{0, 0, 0, 0};
  auto flush = [&] {
    if (run.bottom > run.top) changed = Region::Combine(changed, Region(run), Region::Op::Or);
    run = RECT{0, 0, 0, 0};
  };
  for (int y = 0; y < screen_.Height(); ++y) {
    const uint32_t *now = scratch_.Row(y), *shown = screen_.Row(y);
    int x0 = 0, x1 = screen_.Width();
    while (x0 < x1 && now[x0] == shown[x0]) ++x0;
    while (x1 > x0 && now[x1 - 1] == shown[x1 - 1]) --x1;
    if (x0 == x1) {
      flush();
      continue;
    }
    std::copy(now + x0, now + x1, screen_.Row(y) + x0);
    if (run.bottom == y && run.bottom > run.top)
      run = RECT{std::min<int>(run.left, x0), run.top, std::max<int>(run.right, x1), y + 1};
    else
      run = RECT{x0, y, x1, y + 1};
  }
  flush();
  if (!changed.Empty()) display_->Present(screen_, &changed);
}

// The session makes characters from key downs itself (TranslateMessage), so the back end's own
// character messages are not passed on; the session has no wheel input.
void X11Screen::OnInput(const DisplayInput& in) {
  switch (in.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: session_.KeyDown(static_cast<int>(in.wParam)); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: session_.KeyUp(static_cast<int>(in.wParam)); break;
    case WM_MOUSEMOVE: session_.MouseMove(in.pt.x, in.pt.y); break;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
      session_.MouseButton(in.message, in.pt.x, in.pt.y);
      break;
    case WM_CLOSE: session_.Stop(); break;
    default: break;
  }
}

}  // namespace win::gdi
