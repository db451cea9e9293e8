/*
 * Checks how the text of INI keys becomes transport settings. ReadTransportSettings asks a
 * callback for each key, so a map serves in place of a file, and a key that is absent reads as an
 * empty string and leaves the default. Ports and the flag fall back to their defaults when
 * unusable, but an unusable bind address stays recorded as refused.
 */
#include "transport_settings.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TransportSettings Read(std::map<std::string, std::string> ini) {
  // Checks count first because operator[] would add the missing key to the map. No problem list is
  // passed, as it is optional.
  return ReadTransportSettings([&](const char* key) { return ini.count(key) ? ini[key] : std::string(); });
}

TEST(TransportSettings, DefaultsArePorts162And161OnEveryAddress) {
  TransportSettings s = Read({});
  EXPECT_EQ(s.localPort, 162);
  EXPECT_EQ(s.remotePort, 161);
  // No value at all means every address, which differs from a value that is present but empty.
  EXPECT_FALSE(s.bindAddress);
  EXPECT_FALSE(s.matchAnyAgentAddress);
}

TEST(TransportSettings, PortsOutsideTheRangeKeepTheDefault) {
  struct Case {
    const char* text;
    // The whole text has to be a number: "16x" and " 99" are refused, not read in part. 65536 is
    // one more than a WORD holds and would wrap to 0 if it were stored unchecked.
    WORD port;
  } cases[] = {{"40162", 40162}, {"1", 1}, {"65535", 65535}, {"0", 162},   {"65536", 162},
               {"-5", 162},      {"16x", 162}, {" 99", 162},  {"", 162}};
  for (const Case& c : cases) EXPECT_EQ(Read({{"LocalPort", c.text}}).localPort, c.port) << c.text;
  EXPECT_EQ(Read({{"RemotePort", "40161"}}).remotePort, 40161);
}

// Every value that cannot be used is told with the file, key, value and what is used instead; a value
// that is used, or none at all, tells nothing.
TEST(TransportSettings, ValuesThatCannotBeUsedAreTold) {
  struct Case {
    const char* key;
    const char* value;
    const char* told;  // null: nothing
  } cases[] = {
      {"LocalPort", "abc", "TOLVEX20.INI [PORTKEP2] LocalPort=abc is not a port from 1 to 65535: 162 is used instead"},
      {"LocalPort", "0", "TOLVEX20.INI [PORTKEP2] LocalPort=0 is not a port from 1 to 65535: 162 is used instead"},
      {"LocalPort", "-1", "TOLVEX20.INI [PORTKEP2] LocalPort=-1 is not a port from 1 to 65535: 162 is used instead"},
      {"LocalPort", "70000",
       "TOLVEX20.INI [PORTKEP2] LocalPort=70000 is not a port from 1 to 65535: 162 is used instead"},
      {"RemotePort", "x1", "TOLVEX20.INI [PORTKEP2] RemotePort=x1 is not a port from 1 to 65535: 161 is used instead"},
      {"BindAddress", "10.1.2",
       "TOLVEX20.INI [PORTKEP2] BindAddress=10.1.2 is not a dotted IPv4 address: no other address is bound "
       "instead, the transport does not start"},
      {"MatchAnyAgentAddress", "yes",
       "TOLVEX20.INI [PORTKEP2] MatchAnyAgentAddress=yes is neither 0 nor 1: 0 is used instead"},
      {"LocalPort", "40162", nullptr},
      {"LocalPort", "", nullptr},
      {"BindAddress", "127.0.0.1", nullptr},
  };
  for (const Case& c : cases) {
    // Only one key is set per case, so exactly one problem also shows that the absent keys report
    // nothing.
    std::map<std::string, std::string> ini{{c.key, c.value}};
    std::vector<std::string> problems;
    ReadTransportSettings([&](const char* key) { return ini.count(key) ? ini[key] : std::string(); }, &problems);
    if (c.told) {
      ASSERT_EQ(problems.size(), 1u) << c.key << "=" << c.value;
      EXPECT_EQ(problems[0], c.told);
    } else {
      EXPECT_TRUE(problems.empty()) << c.key << "=" << c.value;
    }
  }
}

TEST(TransportSettings, ABindAddressThatDoesNotParseIsKeptAsRefused) {
  EXPECT_EQ(*Read({{"BindAddress", "127.0.0.1"}}).bindAddress, (std::vector<uint8_t>{127, 0, 0, 1}));
  // The address is set but has no bytes, so a mistyped one is not taken for "every address". A
  // host name is refused too.
  for (const char* bad : {"10.1.2", "host.example", "1.2.3.4.5", "256.1.1.1"})
    EXPECT_TRUE(Read({{"BindAddress", bad}}).bindAddress->empty()) << bad;
  EXPECT_TRUE(Read({{"MatchAnyAgentAddress", "1"}}).matchAnyAgentAddress);
  EXPECT_FALSE(Read({{"MatchAnyAgentAddress", "yes"}}).matchAnyAgentAddress);
}

}  // namespace
