// The request engine and the UDP transport on real sockets, run by a poll loop of the test instead of
// a desktop session: submits, replies and traps travel as units, as they do in the program.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "poll_host.h"
#include "request_engine.h"
#include "snmp_units.h"
#include "udp_transport.h"
#include "unit_port.h"

class Wire {
 public:
  // The transport binds localPort of every address (0: a port the kernel picks); requests go to
  // remotePort.
  explicit Wire(WORD remotePort, WORD localPort = 0);

  WORD LocalPort() const { return udp_->LocalPort(); }
  HWND Server() const { return server_; }
  UnitPort& Port() { return port_; }
  ClientTable& Clients() { return clients_; }
  RequestEngine& Engine() { return *engine_; }

  // Runs the loop (socket notifications and the 1 ms timer) until done() or ms pass.
  bool RunUntil(const std::function<bool()>& done, int ms);
  // Submits a request and waits for what comes back to the server window.
  UnitPort::Received Request(const units::Bytes& message, BYTE tries = 3, DWORD timeout = 1000,
                             units::Bytes to = {127, 0, 0, 1});
  // The message of a reply unit (empty for anything else).
  static units::Bytes Message(const UnitPort::Received& r);

 private:
  DWORD Ticks() const;

  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  PollHost host_;
  TransportList transports_;
  UnitPort port_{&transports_};
  ClientTable clients_{[this](HWND w) { return port_.IsWindow(w); }};
  std::unique_ptr<RequestEngine> engine_;
  UdpTransport* udp_ = nullptr;
  HWND window_ = 0;
  HWND server_ = 0;
  WORD cookie_ = 1;
};
