// Neutral wrappers of the POSIX socket calls, so that the Windows Sockets names can be defined in
// translation units that never see the C library's declarations of the same names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace winsock::posix {

// Every call answers -1 with the Windows Sockets error in *wsaError on failure.
int UdpSocket(int* wsaError);
int Close(int fd);
// Addresses and ports are in network byte order, as they travel in sockaddr_in.
int Bind(int fd, uint32_t addr, uint16_t port, int* wsaError);
int SendTo(int fd, const void* buf, size_t len, uint32_t addr, uint16_t port, int* wsaError);
int RecvFrom(int fd, void* buf, size_t len, uint32_t* fromAddr, uint16_t* fromPort, uint32_t* toAddr,
             int* wsaError);
// One datagram of RecvMany: length -1 when it was longer than its buffer (filled nonetheless).
struct Received {
  void* buf;
  size_t len;
  int length;
  uint32_t fromAddr;
  uint16_t fromPort;
  uint32_t toAddr;
};
// As many datagrams as are waiting, up to count (at most 16), in one call: the number taken, fewer
// than count when the socket was found empty (or failed, which the next call reports); -1
// (WSAEWOULDBLOCK when it was empty at once) when none.
int RecvMany(int fd, Received* out, size_t count, int* wsaError);
int BytesWaiting(int fd, int* wsaError);
int LocalName(int fd, uint32_t* addr, uint16_t* port, int* wsaError);
int SetBuffer(int fd, bool receive, int bytes, int* wsaError);
int SetBroadcast(int fd, bool on, int* wsaError);

std::string HostName();
// IPv4 addresses (network order) of a name; empty when it does not resolve.
std::vector<uint32_t> Resolve(const std::string& name);
std::string NameOf(uint32_t addr);
uint32_t PrimaryAddress();

}  // namespace winsock::posix
