/*
 * Turns setting texts into typed values through a caller-supplied reader, so the parsing itself
 * opens no file. Empty text leaves the default in TransportSettings. Unusable text adds one line
 * to problems, if a list is given, and the remaining keys are still read.
 */
#include "transport_settings.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>

namespace {

std::string Named(const char* key, const std::string& value) {
  return std::string(kSettingsFile) + " [" + kSettingsSection + "] " + key + "=" + value;
}

// A port from 1 to 65535; anything else leaves the default, and is told.
WORD Port(const char* key, const std::string& text, WORD fallback, std::vector<std::string>* problems) {
  if (text.empty()) return fallback;
  unsigned value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  // The test of p refuses trailing characters: for "16x", from_chars takes 16 and reports no
  // error, so ec alone would let 16 through. For 70000 the parse succeeds and the range test
  // refuses it before the cast could cut it to 4464.
  if (ec != std::errc() || p != end || value == 0 || value > 0xFFFF) {
    if (problems) {
      problems->push_back(Named(key, text) + " is not a port from 1 to 65535: " + std::to_string(fallback) +
                          " is used instead");
    }
    return fallback;
  }
  return static_cast<WORD>(value);
}

}  // namespace

TransportSettings ReadTransportSettings(const std::function<std::string(const char* key)>& read,
                                        std::vector<std::string>* problems) {
  TransportSettings s;
  s.localPort = Port("LocalPort", read("LocalPort"), s.localPort, problems);
  s.remotePort = Port("RemotePort", read("RemotePort"), s.remotePort, problems);
  std::string bind = read("BindAddress");
  if (!bind.empty()) {
    in_addr a{};
    s.bindAddress.emplace();
    s.bindAddressText = bind;
    if (inet_pton(AF_INET, bind.c_str(), &a) == 1) {
      s.bindAddress->resize(4);
      std::memcpy(s.bindAddress->data(), &a.s_addr, 4);
    } else if (problems) {
      problems->push_back(Named("BindAddress", bind) +
                          " is not a dotted IPv4 address: no other address is bound instead, the transport does "
                          "not start");
    }
  }
  const std::string any = read("MatchAnyAgentAddress");
  s.matchAnyAgentAddress = any == "1";
  if (!any.empty() && any != "0" && any != "1" && problems) {
    problems->push_back(Named("MatchAnyAgentAddress", any) + " is neither 0 nor 1: 0 is used instead");
  }
  return s;
}
