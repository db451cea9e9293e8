/*
 * Connects the engine to a real UDP socket and drives both from a loop. A request enters as a unit
 * handle, leaves through the transport list, and its answer comes back through the datagram
 * callback as a post to the server window. RunUntil has to run for any of this to move, since
 * nothing here works in the background.
 */
#include "wire.h"

#include "srvm.h"

Wire::Wire(WORD remotePort, WORD localPort) {
  window_ = port_.OpenWindow();
  server_ = port_.OpenWindow();
  EngineSettings settings;
  settings.remotePort = remotePort;
  // Made before the transport, whose datagram callback uses engine_.
  engine_ = std::make_unique<RequestEngine>(port_, clients_, [this] { return Ticks(); }, settings, 0x5EED0000u);
  UdpTransport::Options o;
  o.window = window_;
  o.message = SRVM_SOCKET_EVENT;
  o.localPort = localPort;
  WORD status = 0;
  auto udp = UdpTransport::Create(o, [this](WORD id, Packet& p) { engine_->Datagram(id, p); }, &status);
  udp_ = udp.get();
  // The list takes ownership; udp_ is kept as a plain pointer for reading the port.
  if (udp) transports_.Add(std::move(udp));
}

DWORD Wire::Ticks() const {
  return static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

bool Wire::RunUntil(const std::function<bool()>& done, int ms) {
  DWORD until = Ticks() + static_cast<DWORD>(ms);
  while (!done()) {
    // The signed difference survives a wrap of the counter: with until at 0x10 and Ticks at
    // 0xFFFFFFF0 it is -32, so the loop goes on.
    if (static_cast<int32_t>(Ticks() - until) >= 0) return false;
    host_.Poll(1);
    while (!host_.posted.empty()) {
      PollHost::Posted p = host_.posted.front();
      host_.posted.pop_front();
      transports_.SocketEvent(static_cast<SOCKET>(p.wParam), WSAGETSELECTERROR(p.lParam), WSAGETSELECTEVENT(p.lParam));
    }
    // Timers run after the socket events, so an answer that has already arrived is handled before
    // its request can time out.
    engine_->Tick();
  }
  return true;
}

UnitPort::Received Wire::Request(const units::Bytes& message, BYTE tries, DWORD timeout, units::Bytes to) {
  units::RequestSpec spec;
  spec.cookie = cookie_++;
  spec.replyWindow = server_;
  spec.tries = tries;
  spec.timeout = timeout;
  spec.to = std::move(to);
  spec.message = message;
  engine_->Submit(port_.Handle(units::Unit(spec)), spec.cookie);
  std::vector<UnitPort::Received> got;
  // Take empties the window's posts on each check, so they are gathered in got. The defaults allow
  // 3 * 1000 + 2000 = 5000 ms.
  RunUntil([&] {
    for (auto& r : port_.Take(server_)) got.push_back(std::move(r));
    return !got.empty();
  }, static_cast<int>(tries) * static_cast<int>(timeout) + 2000);
  // Message 0 marks that nothing came back in time.
  return got.empty() ? UnitPort::Received{0, 0, 0, {}} : got.front();
}

units::Bytes Wire::Message(const UnitPort::Received& r) {
  ComUnit u;
  if (r.message != SRVM_REPLY || TakeApartComUnit(r.unit, u) != ComUnitStatus::Ok) return {};
  return units::Bytes(u.message.begin(), u.message.end());
}
