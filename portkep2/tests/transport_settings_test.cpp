/*
 * Checks how settings texts become typed values, with a map in place of the settings file. The
 * tests cover absent keys, the limits of a port number, and the difference between an address that
 * is not set and one that cannot be used.
 */
#include "transport_settings.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A key missing from the map reads as an empty string, so the reader sees absent and empty alike.
TransportSettings Read(std::map<std::string, std::string> ini) {
  return ReadTransportSettings([&](const char* key) { return ini.count(key) ? ini[key] : std::string(); });
}

TEST(TransportSettings, DefaultsArePorts162And161OnEveryAddress) {
  TransportSettings s = Read({});
  EXPECT_EQ(s.localPort, 162);
  EXPECT_EQ(s.remotePort, 161);
  EXPECT_FALSE(s.bindAddress);
  EXPECT_FALSE(s.matchAnyAgentAddress);
}

TEST(TransportSettings, PortsOutsideTheRangeKeepTheDefault) {
  // A port counts only if the whole text is a number from 1 to 65535. The sign, the trailing
  // letter and the leading space each make the text fall back to 162.
  struct Case {
    const char* text;
    WORD port;
  } cases[] = {{"40162", 40162}, {"1", 1}, {"65535", 65535}, {"0", 162},   {"65536", 162},
               {"-5", 162},      {"16x", 162}, {" 99", 162},  {"", 162}};
  for (const Case& c : cases) EXPECT_EQ(Read({{"LocalPort", c.text}}).localPort, c.port) << c.text;
  EXPECT_EQ(Read({{"RemotePort", "40161"}}).remotePort, 40161);
}

TEST(TransportSettings, ABindAddressThatDoesNotParseIsKeptAsRefused) {
  EXPECT_EQ(*Read({{"BindAddress", "127.0.0.1"}}).bindAddress, (std::vector<uint8_t>{127, 0, 0, 1}));
  // The optional is set but holds no bytes, unlike the default case where it is unset. A mistyped
  // address can thus be told from none, and does not turn into listening everywhere.
  for (const char* bad : {"10.1.2", "host.example", "1.2.3.4.5", "256.1.1.1"})
    EXPECT_TRUE(Read({{"BindAddress", bad}}).bindAddress->empty()) << bad;
  EXPECT_TRUE(Read({{"MatchAnyAgentAddress", "1"}}).matchAnyAgentAddress);
  EXPECT_FALSE(Read({{"MatchAnyAgentAddress", "yes"}}).matchAnyAgentAddress);
}

}  // namespace
