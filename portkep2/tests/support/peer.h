// A UDP socket of the test on an ephemeral port of 127.0.0.1: an agent that never answers, a trap
// sender, a relay.
#pragma once

#include <string>
#include <vector>

#include "winsock.h"

struct Peer {
  Peer();
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  void Send(WORD toPort, const std::string& data, const char* address = "127.0.0.1");
  void Send(WORD toPort, const std::vector<uint8_t>& data, const char* address = "127.0.0.1");
  // Every datagram waiting, after waiting up to waitMs for the first.
  std::vector<std::vector<uint8_t>> Received(int waitMs = 200);

  SOCKET s = INVALID_SOCKET;
  WORD port = 0;  // host order
};
