/*
 * Carries packets over one datagram socket whose arrivals are announced to a window. Create
 * constructs and then opens; when Open fails, the destructor releases what was taken, going by
 * socket_ and started_. SocketEvent then drains the socket into buffer_ and hands the datagrams to
 * the receiver as packets, while Send uses the same socket and reports through the packet's
 * completion. The start count and datagram limit are shared between transports without a lock.
 */
#include "udp_transport.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "winsock_ext.h"

namespace {

// Windows Sockets is started for the first transport and cleaned up after the last one.
int startCount = 0;
// Kept from the first transport's WSAStartup, because later ones skip that call and have no
// WSADATA to ask.
WORD maxUdpDatagram = 0;

std::vector<uint8_t> AddressBytes(in_addr a) {
  std::vector<uint8_t> b(4);
  std::memcpy(b.data(), &a.s_addr, 4);
  return b;
}

}  // namespace

UdpTransport::UdpTransport(const Options& options, Receiver receiver)
    : Transport(options.kind, options.id, options.window), receiver_(std::move(receiver)) {}

std::unique_ptr<UdpTransport> UdpTransport::Create(const Options& options, Receiver receiver, WORD* status,
                                                   int* socketError) {
  std::unique_ptr<UdpTransport> t(new (std::nothrow) UdpTransport(options, std::move(receiver)));
  WORD s = t ? t->Open(options) : UDP_NO_MEMORY;
  if (status) *status = s;
  if (socketError) *socketError = t ? t->socketError_ : 0;
  // Comes after the status and socket error are copied out, as the reset destroys the object that
  // holds the error.
  if (s != UDP_OK) t.reset();
  return t;
}

WORD UdpTransport::Open(const Options& options) {
  if (startCount == 0) {
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) return UDP_NO_WINSOCK;
    if (data.wVersion != MAKEWORD(1, 1)) {
      // This start succeeded but is not counted yet, so the destructor would not undo it.
      WSACleanup();
      return UDP_NO_WINSOCK;
    }
    maxUdpDatagram = data.iMaxUdpDg;
  }
  // Counted before the steps that can still fail, so that the destructor balances the start
  // whichever of them returns.
  ++startCount;
  started_ = true;

  // With a reported limit of 0 the size is 8192, and buffer_ takes 4 * 8192 = 32768 bytes.
  maxDatagram_ = maxUdpDatagram ? maxUdpDatagram : 8192;
  try {
    buffer_.resize(maxDatagram_ * kReadsPerCall);
  } catch (const std::bad_alloc&) {
    return UDP_NO_MEMORY;
  }
  if (options.kind != TRANSPORT_KIND_UDP) return UDP_WRONG_KIND;
  if (options.bindAddress && options.bindAddress->size() != 4) return UDP_BAD_BIND_ADDRESS;
  socket_ = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (socket_ == INVALID_SOCKET) {
    socketError_ = WSAGetLastError();
    return UDP_NO_SOCKET;
  }

  // Every local address by default: the host name's address may be a loopback alias (127.0.1.1 on
  // Debian) that no agent can answer to.
  local_.sin_family = AF_INET;
  local_.sin_port = htons(options.localPort);
  local_.sin_addr.s_addr = INADDR_ANY;
  if (options.bindAddress) std::memcpy(&local_.sin_addr.s_addr, options.bindAddress->data(), 4);
  if (bind(socket_, reinterpret_cast<sockaddr*>(&local_), sizeof local_) == SOCKET_ERROR) {
    socketError_ = WSAGetLastError();
    return UDP_BIND_FAILED;
  }
  // For local port 0 the system picks the port; asking for it here lets LocalPort() answer the
  // real one.
  sockaddr_in bound{};
  int len = sizeof bound;
  if (getsockname(socket_, reinterpret_cast<sockaddr*>(&bound), &len) == 0) local_.sin_port = bound.sin_port;
  if (WSAAsyncSelect(socket_, Window(), options.message, FD_READ) == SOCKET_ERROR) return UDP_NO_NOTIFICATION;
  return UDP_OK;
}

UdpTransport::~UdpTransport() {
  if (socket_ != INVALID_SOCKET) {
    WSAAsyncSelect(socket_, Window(), 0, 0);
    closesocket(socket_);
  }
  if (started_ && --startCount == 0) WSACleanup();
}

WORD UdpTransport::LocalPort() const { return ntohs(local_.sin_port); }

std::vector<uint8_t> UdpTransport::LocalAddress() const {
  // Bound to every address: the one the machine is known by, never 0.0.0.0.
  return AddressBytes(local_.sin_addr.s_addr == INADDR_ANY ? PrimaryIPv4Address() : local_.sin_addr);
}

// Refused and failed packets reach the completion as well, so the sender hears of each outcome.
// PACKET_SENT means that sendto took the datagram, not that it arrived.
void UdpTransport::Send(Packet& packet) {
  WORD status = PACKET_SENT;
  if (packet.transportType != Kind()) {
    status = PACKET_WRONG_TYPE;
  } else if (packet.toAddress.size() != 4) {
    status = PACKET_BAD_ADDRESS;
  } else if (packet.data.size() > maxDatagram_) {
    status = PACKET_NOT_SENT;
  } else {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(packet.port);
    std::memcpy(&to.sin_addr.s_addr, packet.toAddress.data(), 4);
    int n = sendto(socket_, reinterpret_cast<const char*>(packet.data.data()), static_cast<int>(packet.data.size()),
                   0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    if (n == SOCKET_ERROR) status = PACKET_NOT_SENT;
  }
  if (packet.completion) packet.completion(packet.tag, status);
}

// Reads until the socket is empty: a zero-length or oversize datagram is skipped, not taken for the end.
void UdpTransport::SocketEvent(WORD error, WORD event) {
  if (error) return;
  ReceivedDatagram got[kReadsPerCall];
  for (int read = 0; read < kReadsPerEvent;) {
    // At most 1024 / 4 = 256 full calls are made for one event.
    const int want = std::min(kReadsPerCall, kReadsPerEvent - read);
    for (int i = 0; i < want; ++i) {
      got[i] = ReceivedDatagram{};
      got[i].buf = reinterpret_cast<char*>(buffer_.data() + static_cast<size_t>(i) * maxDatagram_);
      got[i].len = static_cast<int>(maxDatagram_);
    }
    int n = recvmanyfromto(socket_, got, want);
    if (n == SOCKET_ERROR) break;
    read += n;
    bool noMemory = false;
    for (int i = 0; i < n; ++i) {
      if (got[i].length <= 0) continue;
      Packet packet;
      try {
        packet.fromAddress = AddressBytes(got[i].from.sin_addr);
        packet.toAddress = got[i].to.s_addr ? AddressBytes(got[i].to) : LocalAddress();
        // Copied, because the next batch overwrites buffer_.
        packet.data.assign(got[i].buf, got[i].buf + got[i].length);
      } catch (const std::bad_alloc&) {
        noMemory = true;  // this one is lost; the rest of the socket waits for the next notification
        continue;
      }
      packet.transportType = Id();
      // A received packet carries this end's port, not the sender's, whereas Send reads the same
      // field as the destination port.
      packet.port = LocalPort();
      receiver_(Id(), packet);
    }
    if (noMemory || n < want) break;  // n < want: the socket was found empty
  }
}
