#include "startup_cause.h"

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "udp_transport.h"
#include "winsock.h"

namespace {

// The inodes of the sockets bound to port in one of /proc/net/udp's tables.
void BoundInodes(const char* table, WORD port, std::set<std::string>* inodes) {
  std::ifstream in(table);
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
    fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
    const size_t colon = local.rfind(':');
    if (colon == std::string::npos || inode.empty() || inode == "0") continue;
    if (std::strtoul(local.c_str() + colon + 1, nullptr, 16) == port) inodes->insert(inode);
  }
}

std::string SocketError(int error) {
  switch (error) {
    case WSAEADDRINUSE: return "the port is in use";
    case WSAEADDRNOTAVAIL: return "the address is not one of this machine's";
    case WSAEACCES: return "permission denied (ports below 1024 need privilege)";
    case 0: return "no error given";
    default: return "Windows Sockets error " + std::to_string(error);
  }
}

std::string Address(const TransportSettings& s) {
  if (!s.bindAddress) return "every local address";
  if (s.bindAddress->size() != 4) return "no address";
  const std::vector<uint8_t>& a = *s.bindAddress;
  return std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." + std::to_string(a[3]);
}

}  // namespace

std::string UdpPortHolders(WORD port) {
  std::set<std::string> inodes;
  BoundInodes("/proc/net/udp", port, &inodes);
  BoundInodes("/proc/net/udp6", port, &inodes);
  if (inodes.empty()) return "";
  std::string holders;
  DIR* proc = opendir("/proc");
  if (!proc) return "";
  while (dirent* e = readdir(proc)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    const std::string base = std::string("/proc/") + e->d_name;
    DIR* fds = opendir((base + "/fd").c_str());
    if (!fds) continue;
    bool holds = false;
    while (dirent* fd = readdir(fds)) {
      char target[PATH_MAX];
      const ssize_t n = readlink((base + "/fd/" + fd->d_name).c_str(), target, sizeof target - 1);
      if (n <= 8) continue;
      const std::string link(target, static_cast<size_t>(n));
      if (link.rfind("socket:[", 0) == 0 && inodes.count(link.substr(8, link.size() - 9))) holds = true;
    }
    closedir(fds);
    if (!holds) continue;
    std::string name;
    std::getline(std::ifstream(base + "/comm"), name);
    holders += (holders.empty() ? "" : ", ") + std::string("process ") + e->d_name + " (" + name + ")";
  }
  closedir(proc);
  return holders;
}

std::string TransportFailureCause(WORD status, int socketError, const TransportSettings& s) {
  const std::string port = std::to_string(s.localPort);
  switch (status) {
    case UDP_BAD_BIND_ADDRESS:
      return "TOLVEX20.INI [PORTKEP2] BindAddress=" + s.bindAddressText + " is not an IPv4 address: no socket is bound";
    case UDP_BIND_FAILED: {
      std::string cause = "cannot bind UDP port " + port + " on " + Address(s) + ": " + SocketError(socketError);
      if (socketError == WSAEADDRINUSE) {
        const std::string holders = UdpPortHolders(s.localPort);
        cause += holders.empty() ? " (its holder cannot be seen)" : " (held by " + holders + ")";
      }
      return cause;
    }
    case UDP_NO_SOCKET: return "no UDP socket: " + SocketError(socketError);
    case UDP_NO_WINSOCK: return "Windows Sockets 1.1 could not be started";
    case UDP_NO_MEMORY: return "no memory for the receive buffer";
    case UDP_NO_NOTIFICATION: return "socket notifications could not be had";
    default: return "transport status " + std::to_string(status);
  }
}
