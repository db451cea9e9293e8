// UDP over IPv4 through Windows Sockets: one datagram socket bound to the local port (every local
// address unless a bind address is given), notified of arrivals by WSAAsyncSelect, sending to the
// remote port of each packet.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "transport.h"

// Creation statuses.
inline constexpr WORD UDP_OK = 0;
inline constexpr WORD UDP_NO_SOCKET = 257;
inline constexpr WORD UDP_BAD_BIND_ADDRESS = 258;
inline constexpr WORD UDP_NO_WINSOCK = 259;
inline constexpr WORD UDP_BIND_FAILED = 260;
inline constexpr WORD UDP_WRONG_KIND = 264;
inline constexpr WORD UDP_NO_MEMORY = 265;
inline constexpr WORD UDP_NO_NOTIFICATION = 267;

inline constexpr WORD TRANSPORT_KIND_UDP = 1;

class UdpTransport : public Transport {
 public:
  // Each received datagram, with the id of the transport; the receiver may take its buffers.
  using Receiver = std::function<void(WORD transportId, Packet& packet)>;

  struct Options {
    WORD kind = TRANSPORT_KIND_UDP;
    WORD id = 1;
    HWND window = 0;        // receives the socket notifications
    UINT message = 0;       // ... as this message
    WORD localPort = 162;   // host order
    std::optional<std::vector<uint8_t>> bindAddress;  // 4 bytes in network order; none: every address
  };

  // The transport, or null with the status and, when a socket call failed, its Windows Sockets error;
  // on failure everything taken is released again.
  static std::unique_ptr<UdpTransport> Create(const Options& options, Receiver receiver, WORD* status,
                                              int* socketError = nullptr);
  ~UdpTransport() override;

  void Send(Packet& packet) override;
  void SocketEvent(WORD error, WORD event) override;
  SOCKET Socket() const override { return socket_; }
  std::vector<uint8_t> LocalAddress() const override;

  WORD LocalPort() const;  // host order, as bound
  size_t MaxDatagram() const { return maxDatagram_; }

  // Datagrams taken from the socket in one notification at most; more stay for the next one, so a
  // flood cannot hold the message loop.
  static constexpr int kReadsPerEvent = 1024;
  // Datagrams taken by one call: a call that takes fewer found the socket empty, so the usual single
  // answer costs one call, not a second one that finds nothing.
  static constexpr int kReadsPerCall = 4;

 private:
  UdpTransport(const Options& options, Receiver receiver);
  WORD Open(const Options& options);

  Receiver receiver_;
  SOCKET socket_ = INVALID_SOCKET;
  sockaddr_in local_{};
  size_t maxDatagram_ = 0;
  std::vector<uint8_t> buffer_;  // kReadsPerCall datagrams of maxDatagram_ bytes
  bool started_ = false;
  int socketError_ = 0;  // of the call that failed the creation
};
