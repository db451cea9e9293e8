// The transport's settings, from section "PORTKEP2" of the product INI file:
//   LocalPort=162            port the socket binds (responses and traps arrive there)
//   RemotePort=161           port of the agents that requests go to
//   BindAddress=             one local IPv4 address to bind; empty: every local address
//   MatchAnyAgentAddress=0   1: take a response from whichever address it comes (multi-homed agents)
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "wintypes.h"

inline constexpr char kSettingsSection[] = "PORTKEP2";
inline constexpr char kSettingsFile[] = "TOLVEX20.INI";

struct TransportSettings {
  WORD localPort = 162;
  WORD remotePort = 161;
  // 4 bytes in network order. An address that does not parse is kept as an empty one, so that the
  // transport refuses it instead of silently binding another.
  std::optional<std::vector<uint8_t>> bindAddress;
  std::string bindAddressText;  // as written
  bool matchAnyAgentAddress = false;
};

// read(key) answers the key's text, empty when it is not set. A value that cannot be used is told in
// problems, naming the file, key and value and what is used instead.
TransportSettings ReadTransportSettings(const std::function<std::string(const char* key)>& read,
                                        std::vector<std::string>* problems = nullptr);
