/*
 * Carries out IPv4 datagram socket calls and host lookups on POSIX, with addresses and ports
 * passed as plain integers in network byte order. A socket comes from UdpSocket, which also asks
 * for the arrival addresses that RecvFrom and RecvMany later pick out of the control messages.
 * Functions with a wsaError parameter return -1 on failure and store a Windows Sockets number
 * there through Fail. The name lookups report failure by an empty result, and PrimaryAddress falls
 * back to loopback.
 */
#include "posix_net.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace winsock::posix {
namespace {

// Windows Sockets error numbers for the errno values a datagram socket can meet.
int WsaError(int e) {
  // The numbers are written out because winsock.h, which names most of them, defines its own
  // sockaddr and in_addr and would collide with the system headers here. EBADF becomes 10038
  // (WSAENOTSOCK), not WSAEBADF, and an errno not listed becomes 10022 (WSAEINVAL).
  switch (e) {
    case EWOULDBLOCK: return 10035;
    case EINTR: return 10004;
    case EBADF: return 10038;
    case EACCES: case EPERM: return 10013;
    case EFAULT: return 10014;
    case EMFILE: case ENFILE: return 10024;
    case EMSGSIZE: return 10040;
    case EPROTONOSUPPORT: return 10043;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ENOBUFS: case ENOMEM: return 10055;
    case ECONNREFUSED: return 10061;
    case EHOSTUNREACH: return 10065;
    default: return 10022;
  }
}

// Reads errno, so it must run straight after the failed call, before anything else can change it.
// wsaError may be null.
int Fail(int* wsaError) {
  if (wsaError) *wsaError = WsaError(errno);
  return -1;
}

sockaddr_in Inet(uint32_t addr, uint16_t port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = port;
  sa.sin_addr.s_addr = addr;
  return sa;
}

}  // namespace

int UdpSocket(int* wsaError) {
  // Non-blocking, so reading an empty socket fails at once with 10035 instead of stalling the
  // caller.
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP);
  if (fd < 0) return Fail(wsaError);
  int on = 1;
  // The arrival address of each datagram is read from its control message.
  ::setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
  return fd;
}

int Close(int fd) { return ::close(fd); }

int Bind(int fd, uint32_t addr, uint16_t port, int* wsaError) {
  sockaddr_in sa = Inet(addr, port);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) < 0) return Fail(wsaError);
  return 0;
}

int SendTo(int fd, const void* buf, size_t len, uint32_t addr, uint16_t port, int* wsaError) {
  sockaddr_in sa = Inet(addr, port);
  ssize_t n;
  do {
    n = ::sendto(fd, buf, len, 0, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return Fail(wsaError);
  return static_cast<int>(n);
}

int RecvFrom(int fd, void* buf, size_t len, uint32_t* fromAddr, uint16_t* fromPort, uint32_t* toAddr,
             int* wsaError) {
  sockaddr_in from{};
  iovec iov{buf, len};
  // Room for one in_pktinfo message with its header and padding, aligned because it is read
  // through cmsghdr pointers.
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
  msghdr msg{};
  msg.msg_name = &from;
  msg.msg_namelen = sizeof from;
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  ssize_t n;
  do {
    n = ::recvmsg(fd, &msg, 0);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return Fail(wsaError);
  // The datagram is already off the queue: of 100 bytes read into a 64-byte buffer, the last 36
  // are lost. The address outputs are not set in this case.
  if (msg.msg_flags & MSG_TRUNC) {
    // Windows Sockets reports a datagram longer than the buffer as WSAEMSGSIZE after filling it.
    if (wsaError) *wsaError = 10040;
    return -1;
  }
  if (fromAddr) *fromAddr = from.sin_addr.s_addr;
  if (fromPort) *fromPort = from.sin_port;
  if (toAddr) {
    *toAddr = 0;
    // ipi_addr is the destination in the datagram's IP header, so a broadcast shows the broadcast
    // address. Without such a message the result stays 0.
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
      if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
        in_pktinfo info;
        std::memcpy(&info, CMSG_DATA(c), sizeof info);
        *toAddr = info.ipi_addr.s_addr;
      }
    }
  }
  return static_cast<int>(n);
}

// Takes up to 16 waiting datagrams in one system call. With 3 waiting and a count of 16 it returns
// 3; with none waiting it returns -1 and 10035. Entries of out past the returned number are not
// written.
int RecvMany(int fd, Received* out, size_t count, int* wsaError) {
  constexpr size_t kMost = 16;
  if (count > kMost) count = kMost;
  sockaddr_in from[kMost] = {};
  iovec iov[kMost];
  alignas(cmsghdr) char control[kMost][CMSG_SPACE(sizeof(in_pktinfo))];
  mmsghdr msgs[kMost] = {};
  for (size_t i = 0; i < count; ++i) {
    iov[i] = iovec{out[i].buf, out[i].len};
    msghdr& m = msgs[i].msg_hdr;
    m.msg_name = &from[i];
    m.msg_namelen = sizeof from[i];
    m.msg_iov = &iov[i];
    m.msg_iovlen = 1;
    m.msg_control = control[i];
    m.msg_controllen = sizeof control[i];
  }
  int n;
  do {
    n = ::recvmmsg(fd, msgs, static_cast<unsigned>(count), MSG_DONTWAIT, nullptr);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return Fail(wsaError);
  for (int i = 0; i < n; ++i) {
    msghdr& m = msgs[i].msg_hdr;
    Received& r = out[i];
    // An overlong datagram marks just its own entry with -1, where RecvFrom fails the whole call,
    // so the others in the batch are kept.
    r.length = (m.msg_flags & MSG_TRUNC) ? -1 : static_cast<int>(msgs[i].msg_len);
    r.fromAddr = from[i].sin_addr.s_addr;
    r.fromPort = from[i].sin_port;
    r.toAddr = 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
      if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
        in_pktinfo info;
        std::memcpy(&info, CMSG_DATA(c), sizeof info);
        r.toAddr = info.ipi_addr.s_addr;
      }
    }
  }
  return n;
}

int BytesWaiting(int fd, int* wsaError) {
  int n = 0;
  // On Linux this is the size of the next datagram, not the sum of those queued; 0 can also mean
  // that an empty datagram is waiting.
  if (::ioctl(fd, FIONREAD, &n) < 0) return Fail(wsaError);
  return n;
}

int LocalName(int fd, uint32_t* addr, uint16_t* port, int* wsaError) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) < 0) return Fail(wsaError);
  *addr = sa.sin_addr.s_addr;
  *port = sa.sin_port;
  return 0;
}

int SetBuffer(int fd, bool receive, int bytes, int* wsaError) {
  // Linux silently caps the size at a system limit, so success does not prove that the full size
  // was granted.
  if (::setsockopt(fd, SOL_SOCKET, receive ? SO_RCVBUF : SO_SNDBUF, &bytes, sizeof bytes) < 0)
    return Fail(wsaError);
  return 0;
}

int SetBroadcast(int fd, bool on, int* wsaError) {
  int v = on ? 1 : 0;
  if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &v, sizeof v) < 0) return Fail(wsaError);
  return 0;
}

std::string HostName() {
  // One byte is held back from the call, so the zeroed array stays terminated even if the name is
  // cut.
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) < 0) return {};
  return name;
}

std::vector<uint32_t> Resolve(const std::string& name) {
  std::vector<uint32_t> out;
  in_addr literal{};
  // Dotted text is answered directly, without a lookup.
  if (::inet_pton(AF_INET, name.c_str(), &literal) == 1) {
    out.push_back(literal.s_addr);
    return out;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Naming one socket type keeps getaddrinfo from listing an address once per type. The loop below
  // drops any repeats that remain and keeps the resolver's order.
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* res = nullptr;
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &res) != 0) return out;
  for (addrinfo* a = res; a; a = a->ai_next) {
    uint32_t v = reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
    bool dup = false;
    for (uint32_t o : out) dup = dup || o == v;
    if (!dup) out.push_back(v);
  }
  ::freeaddrinfo(res);
  return out;
}

std::string NameOf(uint32_t addr) {
  sockaddr_in sa = Inet(addr, 0);
  char host[NI_MAXHOST];
  // NI_NAMEREQD makes an address without a name fail; otherwise its dotted text would come back as
  // if it were a name.
  if (::getnameinfo(reinterpret_cast<sockaddr*>(&sa), sizeof sa, host, sizeof host, nullptr, 0,
                    NI_NAMEREQD) != 0)
    return {};
  return host;
}

uint32_t PrimaryAddress() {
  // The interface of the default route, from the kernel's routing table.
  std::string iface;
  std::ifstream routes("/proc/net/route");
  std::string line;
  std::getline(routes, line);  // header
  while (std::getline(routes, line)) {
    std::istringstream in(line);
    std::string name, dest;
    // The second column is the destination in hexadecimal, all zeros for the default route. The
    // first such line wins.
    if (in >> name >> dest && dest == "00000000") {
      iface = name;
      break;
    }
  }
  uint32_t found = 0;
  ifaddrs* list = nullptr;
  if (!iface.empty() && ::getifaddrs(&list) == 0) {
    for (ifaddrs* a = list; a; a = a->ifa_next) {
      // An interface without an address has a null ifa_addr, and one name can appear several
      // times, once per address; the first IPv4 one is taken.
      if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET && iface == a->ifa_name) {
        found = reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr;
        break;
      }
    }
    ::freeifaddrs(list);
  }
  return found ? found : htonl(INADDR_LOOPBACK);
}

}  // namespace winsock::posix
