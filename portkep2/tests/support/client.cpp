/*
 * Plays the client side of the transport for a test: requests go out as global memory handles, and
 * answers come back as window messages. The window procedure finds the owning object in a map,
 * copies each block and appends it to received. Ask joins the two directions by submitting and
 * then running the session until received grows.
 */
#include "client.h"

#include <cstring>
#include <map>

#include "srvm.h"
#include "win_session.h"
#include "windows.h"

namespace {

constexpr char kClass[] = "PK2 Test Client";
// Proc is static, so this map leads from a window back to its object. Messages that arrive during
// CreateWindow find no entry yet and go to DefWindowProc.
std::map<HWND, TestClient*> clients;

// Takes over the handle: it is freed even when the lock fails, and the result is then empty.
// GlobalSize may exceed the size asked for, so bytes can follow the unit.
units::Bytes TakeHandle(HGLOBAL h) {
  units::Bytes out;
  if (void* p = GlobalLock(h)) {
    out.assign(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + GlobalSize(h));
    GlobalUnlock(h);
  }
  GlobalFree(h);
  return out;
}

}  // namespace

LRESULT CALLBACK TestClient::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = clients.find(hwnd);
  if (it == clients.end() || message < SRVM_REPLY || message > SRVM_TRAP) return DefWindowProc(hwnd, message, wParam, lParam);
  Received r{message, wParam, lParam, {}};
  // Replies and failures carry their handle in lParam, a trap in wParam. Other messages of the
  // range are recorded with an empty unit.
  if (message == SRVM_REPLY || message == SRVM_FAILED) r.unit = TakeHandle(static_cast<HGLOBAL>(lParam));
  if (message == SRVM_TRAP) r.unit = TakeHandle(static_cast<HGLOBAL>(wParam));
  it->second->received.push_back(std::move(r));
  return 0;
}

TestClient::TestClient() {
  WNDCLASS wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = kClass;
  RegisterClass(&wc);  // the first client registers it
  window_ = CreateWindow(kClass, "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
  clients[window_] = this;
}

TestClient::~TestClient() {
  // Erased first, so that messages sent while the window is destroyed no longer reach this object.
  clients.erase(window_);
  if (IsWindow(window_)) DestroyWindow(window_);
}

HWND TestClient::Transport() { return FindWindow("SnmpClass", "PORTKEP 2.0"); }

LRESULT TestClient::Register() { return SendMessage(Transport(), SRVM_REGISTER_CLIENT, window_, 0); }
LRESULT TestClient::Unregister() { return SendMessage(Transport(), SRVM_UNREGISTER_CLIENT, window_, 0); }

void TestClient::Submit(units::RequestSpec spec) {
  spec.replyWindow = window_;
  units::Bytes unit = units::Unit(spec);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, static_cast<DWORD>(unit.size()));
  std::memcpy(GlobalLock(h), unit.data(), unit.size());
  // Unlocked before the post, because the handle leaves with the message and is not touched here
  // again.
  GlobalUnlock(h);
  PostMessage(Transport(), SRVM_SUBMIT, spec.cookie, h);
}

units::RequestSpec TestClient::Spec(const units::Bytes& message, BYTE tries, DWORD timeout) {
  units::RequestSpec spec;
  spec.cookie = cookie_++;
  spec.tries = tries;
  spec.timeout = timeout;
  spec.message = message;
  return spec;
}

TestClient::Received TestClient::Ask(win::Session& session, const units::Bytes& message, BYTE tries, DWORD timeout) {
  size_t before = received.size();
  Submit(Spec(message, tries, timeout));
  // The limit covers every try plus two seconds: 3 tries of 2000 ms give 8000 ms. Anything
  // recorded after the submit ends the wait, a trap as well as a reply.
  session.RunUntil([&] { return received.size() > before; }, tries * timeout + 2000);
  return received.size() > before ? received[before] : Received{0, 0, 0, {}};
}

units::Bytes TestClient::Message(const Received& r) {
  // A failure, a trap or a unit that does not come apart gives an empty message.
  ComUnit u;
  if (r.message != SRVM_REPLY || TakeApartComUnit(r.unit, u) != ComUnitStatus::Ok) return {};
  return units::Bytes(u.message.begin(), u.message.end());
}
