/*
 * Checks how settings in the INI file become a UserStat, with fallbacks for missing and unusable
 * values. Each test first makes an IniFixture, which points the Windows directory at a folder of
 * its own, then writes the file, and only then calls ReadSnmpSettings. The result belongs to the
 * test and is held in a unique_ptr.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ini_fixture.h"
#include "snmp_settings.h"
#include "user_stat.h"

namespace {

// A missing community gives an empty vector, so the comparison fails cleanly instead of reading
// through null.
std::vector<BYTE> Community(const UserStat& s) {
  const OctetString* c = s.GetCommunity();
  return c ? std::vector<BYTE>(c->GetData(), c->GetData() + c->GetLength()) : std::vector<BYTE>{};
}

std::vector<BYTE> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(SnmpSettings, TheTableOfValuesAndFallbacks) {
  // Timeout and polling are seconds in the file and milliseconds in the result: 65 gives 65000,
  // while a timeout of 66 would be 66000 and is held at 65535. A missing number and one out of
  // range have different fallbacks: retries 3 against 5, refresh 0 against 5. Key names match
  // without regard to case.
  struct Case {
    const char* ini;
    DWORD timeout, polling;
    BYTE retries;
    DWORD refresh;
    std::vector<BYTE> community;
  } const cases[] = {
      {"", 5000, 10000, 3, 0, Bytes("vexlor")},
      {"timeout=0", 5000, 10000, 3, 0, Bytes("vexlor")},  // 5 s, not 5 ms
      {"timeout=65", 65000, 10000, 3, 0, Bytes("vexlor")},
      {"timeout=66", 65535, 10000, 3, 0, Bytes("vexlor")},  // what a request's 16 bits carry
      {"Polling=70", 5000, 10, 3, 0, Bytes("vexlor")},      // 70000 ms does not fit: no polling
      {"polling=0", 5000, 10, 3, 0, Bytes("vexlor")},
      {"polling=65", 5000, 65000, 3, 0, Bytes("vexlor")},
      {"RetryCount=300", 5000, 10000, 5, 0, Bytes("vexlor")},
      {"retrycount=-1", 5000, 10000, 5, 0, Bytes("vexlor")},
      {"retrycount=255\nrefresh=255", 5000, 10000, 255, 255, Bytes("vexlor")},
      {"refresh=256", 5000, 10000, 3, 5, Bytes("vexlor")},
      {"Community=0a:1B:ff", 5000, 10000, 3, 0, {0x0A, 0x1B, 0xFF}},
      {"community=", 5000, 10000, 3, 0, Bytes("vexlor")},
      {"community=private", 5000, 10000, 3, 0, Bytes("private")},
      {"community=0a:zz", 5000, 10000, 3, 0, Bytes("0a:zz")},  // not hex: taken as characters
  };
  for (const auto& c : cases) {
    IniFixture ini;
    ini.WriteIni(std::string("[SNMP]\n") + c.ini + "\n");
    std::unique_ptr<UserStat> s(ReadSnmpSettings(1));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetTimeout(), c.timeout) << c.ini;
    EXPECT_EQ(s->GetPolling(), c.polling) << c.ini;
    EXPECT_EQ(s->GetRetries(), c.retries) << c.ini;
    EXPECT_EQ(s->GetRefresh(), c.refresh) << c.ini;
    EXPECT_EQ(Community(*s), c.community) << c.ini;
    EXPECT_EQ(s->GetAddress(), nullptr);
    EXPECT_EQ(s->GetName(), nullptr);
  }
}

TEST(SnmpSettings, TheCommunityComesFromTheSectionTheFlagNames) {
  IniFixture ini;
  // Both sections set a timeout, so the 7000 expected below shows that the 9 under [IP Discovery]
  // is ignored whichever flag is passed.
  ini.WriteIni("[SNMP]\ncommunity=ours\ntimeout=7\n[IP Discovery]\ncommunity=theirs\ntimeout=9\n");
  std::unique_ptr<UserStat> snmp(ReadSnmpSettings(1));
  std::unique_ptr<UserStat> discovery(ReadSnmpSettings(0));
  EXPECT_EQ(Community(*snmp), Bytes("ours"));
  EXPECT_EQ(Community(*discovery), Bytes("theirs"));
  EXPECT_EQ(discovery->GetTimeout(), 7000u);  // every other setting is [SNMP]'s
}

TEST(SnmpSettings, TheCommunityIsReadUpTo128Characters) {
  IniFixture ini;
  // 129 is one character over what is read, so the last one must be missing from the result.
  ini.WriteIni("[SNMP]\ncommunity=" + std::string(129, 'c') + "\n");
  std::unique_ptr<UserStat> s(ReadSnmpSettings(1));
  // The reader takes 128 characters of it, which fit.
  EXPECT_EQ(Community(*s), Bytes(std::string(128, 'c')));
}

}  // namespace
