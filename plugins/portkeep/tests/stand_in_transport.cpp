#include "stand_in_transport.h"

#include <cstring>

#include "srvm.h"
#include "win_session.h"

namespace {

StandInTransport* current = nullptr;

HGLOBAL HandleOf(const std::vector<BYTE>& bytes) {
  const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, static_cast<DWORD>(bytes.size()));
  if (!bytes.empty()) {
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
  }
  return h;
}

LRESULT CALLBACK TransportProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  StandInTransport& t = *current;
  switch (message) {
    case SRVM_REGISTER_CLIENT:
      if (t.registerAnswer) t.clients.push_back(static_cast<HWND>(wParam));
      return t.registerAnswer;
    case SRVM_UNREGISTER_CLIENT:
      std::erase(t.clients, static_cast<HWND>(wParam));
      return 1;
    case SRVM_SUBMIT: {
      const HGLOBAL h = static_cast<HGLOBAL>(lParam);
      const auto* p = static_cast<const BYTE*>(GlobalLock(h));
      t.submits.push_back({static_cast<WORD>(wParam), std::vector<BYTE>(p, p + GlobalSize(h))});
      GlobalUnlock(h);
      GlobalFree(h);  // the receiver of a posted handle frees it
      return 0;
    }
    case SRVM_PING:
      if (t.duringPing) t.duringPing();
      return 1;
    case StandInTransport::kStall:
      PostMessage(hwnd, WM_NULL, 0, 0);
      for (int i = 0; i < t.stallYields; ++i) Yield();
      return 0;
    case SRVM_GET_LOCAL_ADDRESS:
    case SRVM_GET_DEFAULT_ADDRESS: {
      static const BYTE address[4] = {127, 0, 0, 1};
      if (message == SRVM_GET_LOCAL_ADDRESS && wParam != 1) {
        *reinterpret_cast<const BYTE**>(lParam) = nullptr;
        return 0;
      }
      *reinterpret_cast<const BYTE**>(lParam) = address;
      return 4;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

HTASK StandInTransport::Start(win::Session& session) {
  current = this;
  return session.StartTask("PORTKEP2", [this] {
    WNDCLASS wc{};
    wc.lpfnWndProc = TransportProc;
    wc.lpszClassName = "SnmpClass";
    RegisterClass(&wc);
    window = CreateWindow("SnmpClass", "PORTKEP 2.0", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
    if (IsWindow(window)) DestroyWindow(window);
    UnregisterClass("SnmpClass", 0);
    return 0;
  });
}

void StandInTransport::PostUnit(UINT message, WORD cookie, const std::vector<BYTE>& unit) {
  const HWND server = clients.at(0);
  const HGLOBAL h = HandleOf(unit);
  if (message == SRVM_TRAP)
    PostMessage(server, message, h, 0);
  else
    PostMessage(server, message, cookie, h);
}
