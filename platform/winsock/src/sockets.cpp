// Windows Sockets start-up, errors and the datagram socket calls.
#include <cstring>

#include "posix_net.h"
#include "socket_table.h"
#include "winsock_ext.h"

namespace winsock {
namespace {

// One error cell for the whole process, not one per thread. Calls that succeed leave the old value
// in place, so it means something only right after a failure.
int lastError = 0;
// Successful WSAStartup calls not yet matched by WSACleanup; the socket calls work only while it
// is above zero.
int startCount = 0;
// Zero stands for the default answer of 1.1.
WORD answeredVersion = 0;
// Bursts of traps must not be dropped by the kernel before the message loop reads them.
constexpr int kReceiveBuffer = 4 * 1024 * 1024;

// Copies the caller's address out instead of reading it through a cast, so the sockaddr may have
// any alignment. On failure the error is set and neither output is written. Address and port stay
// in network order, as the posix calls take them.
bool ReadAddress(const sockaddr* addr, int len, uint32_t* ip, uint16_t* port) {
  if (!addr || len < static_cast<int>(sizeof(sockaddr_in))) {
    SetError(WSAEFAULT);
    return false;
  }
  sockaddr_in sa;
  std::memcpy(&sa, addr, sizeof sa);
  if (sa.sin_family != AF_INET) {
    SetError(WSAEAFNOSUPPORT);
    return false;
  }
  *ip = sa.sin_addr.s_addr;
  *port = sa.sin_port;
  return true;
}

// Does nothing when the caller gave no buffer or one too short, and reports no error. Callers that
// must fail in that case check the length first.
void WriteAddress(sockaddr* addr, int* len, uint32_t ip, uint16_t port) {
  if (!addr || !len || *len < static_cast<int>(sizeof(sockaddr_in))) return;
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = port;
  sa.sin_addr.s_addr = ip;
  std::memcpy(addr, &sa, sizeof sa);
  *len = sizeof sa;
}

}  // namespace

win::HandleTable<SocketEntry>& Sockets() {
  static win::HandleTable<SocketEntry> table("socket");
  return table;
}

void SetError(int wsaError) { lastError = wsaError; }

bool Started() {
  if (startCount > 0) return true;
  SetError(WSANOTINITIALISED);
  return false;
}

// The start-up check comes first, so before WSAStartup even a bad number gives WSANOTINITIALISED
// rather than WSAENOTSOCK. The table keeps the entry; the pointer must not be used after the
// socket is removed.
SocketEntry* FindSocket(SOCKET s) {
  if (!Started()) return nullptr;
  SocketEntry* e = Sockets().Get(s);
  if (!e) SetError(WSAENOTSOCK);
  return e;
}

}  // namespace winsock

using namespace winsock;

// Failures are returned directly and leave the last error alone. The data is filled in before the
// version check, so a refused caller still learns the version on offer. The major version is the
// low byte: MAKEWORD(2, 0) is accepted, MAKEWORD(0, 1) is refused and not counted.
int WSAStartup(WORD wVersionRequired, LPWSADATA data) {
  if (!data) return WSAEFAULT;
  WORD version = answeredVersion ? answeredVersion : MAKEWORD(1, 1);
  std::memset(data, 0, sizeof *data);
  data->wVersion = version;
  data->wHighVersion = version;
  std::strcpy(data->szDescription, "Tolvex Windows Sockets over POSIX");
  std::strcpy(data->szSystemStatus, "Running");
  data->iMaxSockets = 256;
  data->iMaxUdpDg = WINSOCK_MAX_UDP_DATAGRAM;
  // Only 1.1 is offered; a request below it cannot be served.
  if (LOBYTE(wVersionRequired) < 1 || (LOBYTE(wVersionRequired) == 1 && HIBYTE(wVersionRequired) < 1))
    return WSAVERNOTSUPPORTED;
  ++startCount;
  return 0;
}

// Start-ups nest: after two WSAStartup calls the first cleanup only lowers the count to 1. One
// call too many fails with WSANOTINITIALISED and leaves the count at zero.
int WSACleanup() {
  if (!Started()) return SOCKET_ERROR;
  if (--startCount == 0) {
    std::vector<SOCKET> open;
    Sockets().ForEach([&](uint16_t h, const SocketEntry&) { open.push_back(h); });
    for (SOCKET s : open) closesocket(s);
  }
  return 0;
}

int WSAGetLastError() { return lastError; }
void WSASetLastError(int e) { lastError = e; }
void WinsockAnswerVersion(WORD version) { answeredVersion = version; }

SOCKET socket(int af, int type, int protocol) {
  if (!Started()) return INVALID_SOCKET;
  if (af != AF_INET) {
    SetError(WSAEAFNOSUPPORT);
    return INVALID_SOCKET;
  }
  if (type != SOCK_DGRAM || (protocol != 0 && protocol != IPPROTO_UDP)) {
    SetError(WSAESOCKTNOSUPPORT);
    return INVALID_SOCKET;
  }
  int err = 0;
  int fd = posix::UdpSocket(&err);
  if (fd < 0) {
    SetError(err);
    return INVALID_SOCKET;
  }
  // The result is dropped: a socket whose buffer could not be enlarged is still usable.
  posix::SetBuffer(fd, true, kReceiveBuffer, nullptr);
  auto entry = std::make_unique<SocketEntry>();
  entry->fd = fd;
  SOCKET s = Sockets().Add(std::move(entry));
  // Both values mean failure to callers, so neither may be handed out as a socket. An entry stored
  // under INVALID_SOCKET is taken out again, and the descriptor is closed here because the caller
  // gets no number to close it with.
  if (s == 0 || s == INVALID_SOCKET) {
    if (s) Sockets().Remove(s);
    posix::Close(fd);
    SetError(WSAEMFILE);
    return INVALID_SOCKET;
  }
  return s;
}

int bind(SOCKET s, const sockaddr* addr, int namelen) {
  SocketEntry* e = FindSocket(s);
  uint32_t ip;
  uint16_t port;
  // The socket is checked first, and a failure there skips ReadAddress, so its error is not
  // overwritten.
  if (!e || !ReadAddress(addr, namelen, &ip, &port)) return SOCKET_ERROR;
  int err = 0;
  if (posix::Bind(e->fd, ip, port, &err) < 0) {
    SetError(err);
    return SOCKET_ERROR;
  }
  return 0;
}

int closesocket(SOCKET s) {
  SocketEntry* e = FindSocket(s);
  if (!e) return SOCKET_ERROR;
  // The watch must go before the descriptor is closed, since the system may give the same
  // descriptor number to the next file opened. The entry is removed last because both steps read
  // it.
  CancelAsyncSelect(*e);
  posix::Close(e->fd);
  Sockets().Remove(s);
  return 0;
}

int ioctlsocket(SOCKET s, long cmd, u_long* argp) {
  SocketEntry* e = FindSocket(s);
  if (!e) return SOCKET_ERROR;
  if (!argp) {
    SetError(WSAEFAULT);
    return SOCKET_ERROR;
  }
  if (cmd == FIONBIO) return 0;  // every socket is non-blocking already
  if (cmd != static_cast<long>(FIONREAD)) {
    SetError(WSAEINVAL);
    return SOCKET_ERROR;
  }
  int err = 0;
  int n = posix::BytesWaiting(e->fd, &err);
  if (n < 0) {
    SetError(err);
    return SOCKET_ERROR;
  }
  *argp = static_cast<u_long>(n);
  return 0;
}

int sendto(SOCKET s, const char* buf, int len, int flags, const sockaddr* to, int tolen) {
  SocketEntry* e = FindSocket(s);
  uint32_t ip;
  uint16_t port;
  if (!e || !ReadAddress(to, tolen, &ip, &port)) return SOCKET_ERROR;
  // A null buffer is accepted with length 0, since an empty datagram can be sent.
  if (len < 0 || (len > 0 && !buf)) {
    SetError(WSAEFAULT);
    return SOCKET_ERROR;
  }
  if (len > WINSOCK_MAX_UDP_DATAGRAM) {
    SetError(WSAEMSGSIZE);
    return SOCKET_ERROR;
  }
  int err = 0;
  int n = posix::SendTo(e->fd, buf, static_cast<size_t>(len), ip, port, &err);
  if (n < 0) {
    SetError(err);
    return SOCKET_ERROR;
  }
  return n;
}

int recvfromto(SOCKET s, char* buf, int len, sockaddr* from, int* fromlen, in_addr* to) {
  SocketEntry* e = FindSocket(s);
  if (!e) return SOCKET_ERROR;
  // The sender's address is optional, but once asked for it needs a buffer that holds a whole
  // sockaddr_in. This is checked before the receive, so a bad argument does not cost a datagram.
  if (len < 0 || (len > 0 && !buf) || (from && (!fromlen || *fromlen < (int)sizeof(sockaddr_in)))) {
    SetError(WSAEFAULT);
    return SOCKET_ERROR;
  }
  // Done before the receive and whatever its outcome, so a call that finds the socket empty also
  // allows the next FD_READ.
  ReenableRead(*e);
  uint32_t ip = 0, local = 0;
  uint16_t port = 0;
  int err = 0;
  int n = posix::RecvFrom(e->fd, buf, static_cast<size_t>(len), &ip, &port, &local, &err);
  if (n < 0) {
    SetError(err);
    return SOCKET_ERROR;
  }
  WriteAddress(from, fromlen, ip, port);
  if (to) to->s_addr = local;
  return n;
}

// Translates the caller's array to posix::Received and back. All entries are checked before
// anything is read, so one bad buffer fails the call with the waiting datagrams untouched.
int recvmanyfromto(SOCKET s, ReceivedDatagram* datagrams, int count) {
  SocketEntry* e = FindSocket(s);
  if (!e) return SOCKET_ERROR;
  constexpr int kMost = 16;
  if (count <= 0 || count > kMost || !datagrams) {
    SetError(WSAEFAULT);
    return SOCKET_ERROR;
  }
  posix::Received got[kMost];
  for (int i = 0; i < count; ++i) {
    if (datagrams[i].len < 0 || (datagrams[i].len > 0 && !datagrams[i].buf)) {
      SetError(WSAEFAULT);
      return SOCKET_ERROR;
    }
    got[i] = posix::Received{datagrams[i].buf, static_cast<size_t>(datagrams[i].len), 0, 0, 0, 0};
  }
  ReenableRead(*e);
  int err = 0;
  int n = posix::RecvMany(e->fd, got, static_cast<size_t>(count), &err);
  if (n < 0) {
    SetError(err);
    return SOCKET_ERROR;
  }
  // Only the first n entries were filled; the rest of the caller's array stays as it was. With
  // count 4 and one datagram waiting, n is 1 and entries 1 to 3 are not written.
  for (int i = 0; i < n; ++i) {
    ReceivedDatagram& d = datagrams[i];
    d.length = got[i].length;
    int fromlen = sizeof d.from;
    WriteAddress(reinterpret_cast<sockaddr*>(&d.from), &fromlen, got[i].fromAddr, got[i].fromPort);
    d.to.s_addr = got[i].toAddr;
  }
  return n;
}

int recvfrom(SOCKET s, char* buf, int len, int flags, sockaddr* from, int* fromlen) {
  return recvfromto(s, buf, len, from, fromlen, nullptr);
}

int getsockname(SOCKET s, sockaddr* name, int* namelen) {
  SocketEntry* e = FindSocket(s);
  if (!e) return SOCKET_ERROR;
  // Checked here because WriteAddress would skip a short buffer silently and the call would seem
  // to succeed.
  if (!name || !namelen || *namelen < static_cast<int>(sizeof(sockaddr_in))) {
    SetError(WSAEFAULT);
    return SOCKET_ERROR;
  }
  uint32_t ip;
  uint16_t port;
  int err = 0;
  if (posix::LocalName(e->fd, &ip, &port, &err) < 0) {
    SetError(err);
    return SOCKET_ERROR;
  }
  WriteAddress(name, namelen, ip, port);
  return 0;
}

int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen) {
  SocketEntry* e = FindSocket(s);
  if (!e) return SOCKET_ERROR;
  if (level != SOL_SOCKET || !optval || optlen < static_cast<int>(sizeof(int))) {
    SetError(WSAEINVAL);
    return SOCKET_ERROR;
  }
  int v;
  std::memcpy(&v, optval, sizeof v);
  int err = 0, rc;
  switch (optname) {
    case SO_RCVBUF: rc = posix::SetBuffer(e->fd, true, v, &err); break;
    case SO_SNDBUF: rc = posix::SetBuffer(e->fd, false, v, &err); break;
    case SO_BROADCAST: rc = posix::SetBroadcast(e->fd, v != 0, &err); break;
    default: SetError(WSAEINVAL); return SOCKET_ERROR;
  }
  if (rc < 0) {
    SetError(err);
    return SOCKET_ERROR;
  }
  return 0;
}

// Reads the table directly rather than through FindSocket, so an unknown number answers -1 without
// changing the last error.
int SocketDescriptor(SOCKET s) {
  SocketEntry* e = Sockets().Get(s);
  return e ? e->fd : -1;
}
