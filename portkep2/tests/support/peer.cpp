/*
 * Wraps one loopback UDP socket for tests that need a counterpart on the wire. The constructor
 * starts Windows Sockets and binds, the destructor undoes both, and Received drains what has
 * queued up in between.
 */
#include "peer.h"

#include <gtest/gtest.h>
#include <poll.h>

#include "winsock_ext.h"

namespace {

sockaddr_in To(WORD port, const char* address) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = inet_addr(address);
  return a;
}

}  // namespace

Peer::Peer() {
  WSADATA data;
  WSAStartup(MAKEWORD(1, 1), &data);
  s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  // Port 0 lets the system choose; getsockname then reads the choice back, so port is valid before
  // anyone sends here.
  sockaddr_in a = To(0, "127.0.0.1");
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  int len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
}

Peer::~Peer() {
  closesocket(s);
  WSACleanup();
}

void Peer::Send(WORD toPort, const std::vector<uint8_t>& data, const char* address) {
  sockaddr_in a = To(toPort, address);
  ASSERT_EQ(sendto(s, reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()), 0,
                   reinterpret_cast<sockaddr*>(&a), sizeof a),
            static_cast<int>(data.size()));
}

void Peer::Send(WORD toPort, const std::string& data, const char* address) {
  Send(toPort, std::vector<uint8_t>(data.begin(), data.end()), address);
}

std::vector<std::vector<uint8_t>> Peer::Received(int waitMs) {
  std::vector<std::vector<uint8_t>> out;
  pollfd p{SocketDescriptor(s), POLLIN, 0};
  poll(&p, 1, waitMs);
  // Larger than the biggest IPv4 UDP payload of 65507 bytes, so no datagram is cut.
  std::vector<char> buf(70000);
  for (;;) {
    int n = recvfrom(s, buf.data(), static_cast<int>(buf.size()), 0, nullptr, nullptr);
    // Only an error ends the loop. A zero-length datagram has n == 0 and is kept as an empty
    // vector.
    if (n == SOCKET_ERROR) break;
    out.emplace_back(buf.begin(), buf.begin() + n);
  }
  return out;
}
