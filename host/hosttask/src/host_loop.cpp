#include "host_loop.h"

#include "hubx_host.h"
#include "windows.h"

namespace hosttask {

namespace {
void SessionYield() { Yield(); }
}  // namespace

HostLoop::HostLoop() { hubx::SetYieldHook(&SessionYield); }

HostLoop::~HostLoop() { hubx::SetYieldHook(nullptr); }

bool HostLoop::Turn(bool* quit, int* exitCode) {
  MSG msg;
  // WM_QUIT stays queued for Run while the shut-down turns the loop.
  bool got = quit ? PeekMessage(&msg, 0, 0, 0, PM_REMOVE)
                  : PeekMessage(&msg, 0, 0, WM_QUIT - 1, PM_REMOVE) || PeekMessage(&msg, 0, WM_QUIT + 1, 0xFFFF, PM_REMOVE);
  if (got && msg.message == WM_QUIT) {
    *quit = true;
    *exitCode = static_cast<int>(msg.wParam);
    return true;
  }
  if (got && !(preTranslate_ && preTranslate_(&msg))) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return hubx::DispatchPosts() > 0 || got;
}

int HostLoop::Run() {
  bool quit = false;
  int exitCode = 0;
  while (!quit) {
    Turn(&quit, &exitCode);
    // WaitMessage also returns once it has answered a send from another task, whose handler may
    // have posted; the next turn delivers that.
    if (!quit && hubx::PostsPending() == 0) WaitMessage();
  }
  return exitCode;
}

bool HostLoop::RunUntil(const std::function<bool()>& done, int turns) {
  for (int i = 0; i < turns && !done(); ++i)
    if (!Turn(nullptr, nullptr)) Yield();
  return done();
}

}  // namespace hosttask
