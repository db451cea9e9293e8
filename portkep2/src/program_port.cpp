#include "program_port.h"

#include <cstring>

#include "srvm.h"
#include "windows.h"

std::span<uint8_t> ProgramPort::LockUnit(WORD handle) {
  auto* p = static_cast<uint8_t*>(GlobalLock(handle));
  if (!p) return {};
  return {p, GlobalSize(handle)};
}

void ProgramPort::UnlockUnit(WORD handle) { GlobalUnlock(handle); }

void ProgramPort::FreeUnit(WORD handle) { GlobalFree(handle); }

WORD ProgramPort::NewUnit(std::span<const uint8_t> bytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, static_cast<DWORD>(bytes.size()));
  if (!h) return 0;
  void* p = GlobalLock(h);
  if (!p) {
    GlobalFree(h);
    return 0;
  }
  if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

// The receiver drains its queue while this task yields. Posted messages of this program are not
// dispatched meanwhile, so a delivery never runs inside another one.
bool ProgramPort::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  while (!PostMessage(window, message, wParam, lParam)) {
    if (!IsWindow(window)) return false;
    Yield();
  }
  return true;
}

void ProgramPort::SendPacket(Packet& packet) {
  SendMessage(window_, SRVM_SEND_PACKET, 1, reinterpret_cast<LPARAM>(&packet));
}
