/*
 * Turns the texts of four keys into settings, with the default kept wherever a port text is
 * missing or unusable.
 */
#include "transport_settings.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>

namespace {

// A port from 1 to 65535; anything else leaves the default.
WORD Port(const std::string& text, WORD fallback) {
  unsigned value = 0;
  const char* end = text.data() + text.size();
  // The whole text must be digits: an empty text, " 162" and "162x" fall back, as does "70000",
  // which parses but exceeds 65535.
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || p != end || value == 0 || value > 0xFFFF) return fallback;
  return static_cast<WORD>(value);
}

}  // namespace

TransportSettings ReadTransportSettings(const std::function<std::string(const char* key)>& read) {
  TransportSettings s;
  s.localPort = Port(read("LocalPort"), s.localPort);
  s.remotePort = Port(read("RemotePort"), s.remotePort);
  std::string bind = read("BindAddress");
  if (!bind.empty()) {
    in_addr a{};
    s.bindAddress.emplace();
    if (inet_pton(AF_INET, bind.c_str(), &a) == 1) {
      // inet_pton already wrote network order, so the bytes are copied unchanged.
      s.bindAddress->resize(4);
      std::memcpy(s.bindAddress->data(), &a.s_addr, 4);
    }
  }
  s.matchAnyAgentAddress = read("MatchAnyAgentAddress") == "1";
  return s;
}
