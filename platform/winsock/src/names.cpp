// Host names, address text and byte order.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "posix_net.h"
#include "socket_table.h"
#include "winsock_ext.h"

namespace {

// Windows Sockets hands out one host entry per task, valid until the next call; so does this.
struct HostEntryStore {
  std::string name;
  std::vector<std::array<char, 4>> addrs;
  // Points into addrs and ends with a null pointer, so two addresses give three elements.
  std::vector<char*> addrList;
  char* noAliases[1] = {nullptr};
  hostent entry{};

  // Builds the entry over the store's own members, so its pointers hold until the next Fill. addrs
  // gets its full size before pointers into it are taken, as growing it later could move the
  // elements. The addresses are already in network byte order and are copied byte for byte.
  hostent* Fill(const std::string& n, const std::vector<uint32_t>& ips) {
    name = n;
    addrs.assign(ips.size(), {});
    for (size_t i = 0; i < ips.size(); ++i) std::memcpy(addrs[i].data(), &ips[i], 4);
    addrList.clear();
    for (auto& a : addrs) addrList.push_back(a.data());
    addrList.push_back(nullptr);
    entry.h_name = name.data();
    entry.h_aliases = noAliases;
    entry.h_addrtype = AF_INET;
    entry.h_length = 4;
    entry.h_addr_list = addrList.data();
    return &entry;
  }
};

HostEntryStore& Store() {
  static HostEntryStore store;
  return store;
}

}  // namespace

int gethostname(char* name, int namelen) {
  if (!winsock::Started()) return SOCKET_ERROR;
  std::string n = winsock::posix::HostName();
  // The terminator needs room as well: a name of 9 characters takes a namelen of at least 10. A
  // shorter buffer is refused and left untouched.
  if (!name || namelen <= 0 || static_cast<int>(n.size()) >= namelen) {
    winsock::SetError(WSAEFAULT);
    return SOCKET_ERROR;
  }
  std::memcpy(name, n.c_str(), n.size() + 1);
  return 0;
}

hostent* gethostbyname(const char* name) {
  if (!winsock::Started()) return nullptr;
  if (!name) {
    winsock::SetError(WSAEFAULT);
    return nullptr;
  }
  std::vector<uint32_t> ips = winsock::posix::Resolve(name);
  if (ips.empty()) {
    winsock::SetError(WSAHOST_NOT_FOUND);
    return nullptr;
  }
  return Store().Fill(name, ips);
}

hostent* gethostbyaddr(const char* addr, int len, int type) {
  if (!winsock::Started()) return nullptr;
  if (!addr || len != 4 || type != AF_INET) {
    winsock::SetError(WSAEFAULT);
    return nullptr;
  }
  uint32_t ip;
  // Copied rather than cast, as a char pointer need not be aligned for a uint32_t.
  std::memcpy(&ip, addr, 4);
  std::string n = winsock::posix::NameOf(ip);
  if (n.empty()) {
    winsock::SetError(WSAHOST_NOT_FOUND);
    return nullptr;
  }
  return Store().Fill(n, {ip});
}

uint32_t inet_addr(const char* cp) {
  // Dotted decimal only, four parts of 0..255: anything else is INADDR_NONE.
  if (!cp) return INADDR_NONE;
  unsigned parts[4];
  int used = 0;
  if (std::sscanf(cp, "%3u.%3u.%3u.%3u%n", &parts[0], &parts[1], &parts[2], &parts[3], &used) != 4 ||
      cp[used] != '\0')
    return INADDR_NONE;
  for (unsigned p : parts)
    if (p > 255) return INADDR_NONE;
  for (const char* c = cp; *c; ++c)
    if (!(*c == '.' || (*c >= '0' && *c <= '9'))) return INADDR_NONE;
  uint8_t b[4] = {static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]),
                  static_cast<uint8_t>(parts[2]), static_cast<uint8_t>(parts[3])};
  uint32_t v;
  std::memcpy(&v, b, 4);
  return v;
}

char* inet_ntoa(in_addr in) {
  static char text[16];
  const auto& b = in.S_un.S_un_b;
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", b.s_b1, b.s_b2, b.s_b3, b.s_b4);
  return text;
}

u_short htons(u_short v) { return static_cast<u_short>((v >> 8) | (v << 8)); }
u_short ntohs(u_short v) { return htons(v); }
uint32_t htonl(uint32_t v) {
  // Reverses the four bytes: 0x01020304 becomes 0x04030201. Doing it twice restores the value, so
  // ntohl can use the same function.
  return ((v & 0xFF) << 24) | ((v & 0xFF00) << 8) | ((v >> 8) & 0xFF00) | (v >> 24);
}
uint32_t ntohl(uint32_t v) { return htonl(v); }

in_addr PrimaryIPv4Address() {
  in_addr a{};
  a.s_addr = winsock::posix::PrimaryAddress();
  return a;
}
