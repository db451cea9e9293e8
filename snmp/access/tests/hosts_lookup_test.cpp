/*
 * Tests the lookups that read a hosts file: key to line, host name to IPv4 address, and address to
 * host name. Before each test the fixture writes a small hosts file into a temporary directory,
 * and the tests pass paths explicitly, so the machine's own hosts file plays no part. Tables run
 * the matches and near misses; separate calls cover short buffers, oversized files and paths that
 * give no file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "hosts_lookup.h"

namespace {

class HostsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("hosts-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "hosts").string();
    // Debian's layout, with CR LF on one line and names that only look alike, the longer first.
    Write(
        "127.0.0.1\tlocalhost\n"
        "127.0.1.1\tdebian.example.org\tdebian\n"
        "# 10.0.0.9 commented-out\n"
        "10.0.0.70 router10\n"  // before the shorter names it begins with, so a prefix match shows
        "10.0.0.7 router1 # the core router\r\n"
        "\n"
        "::1     localhost ip6-localhost ip6-loopback\n"
        "10.0.0.8  printer  lp   # two names\n");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The temporary stream closes at the end of the statement, so the text is written out before a
  // lookup opens the file; binary mode keeps the CR LF as it stands. A second call replaces the
  // contents.
  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(HostsFile, WholeWordsWithoutCaseAndWithoutComments) {
  struct Case {
    const char* key;
    const char* line;  // null: no match
  } const cases[] = {
      {"ROUTER1", "10.0.0.7 router1 "},
      {"router", nullptr},
      {"router10", "10.0.0.70 router10"},
      {"10.0.0.7", "10.0.0.7 router1 "},
      {"10.0.0.70", "10.0.0.70 router10"},
      {"commented-out", nullptr},
      {"lp", "10.0.0.8  printer  lp   "},
      {"ip6-localhost", "::1     localhost ip6-localhost ip6-loopback"},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    std::string line = "untouched";
    const BOOL found = LookupHostsFile(c.key, path_.c_str(), line);
    EXPECT_EQ(found != 0, c.line != nullptr) << c.key;
    // The expected line stops before the # but keeps the blank in front of it, so the router1 line
    // ends in a space.
    if (c.line) {
      EXPECT_EQ(line, c.line) << c.key;
    }
  }
}

TEST_F(HostsFile, NamesToAddresses) {
  struct Case {
    const char* name;
    bool found;
    BYTE address[4];
  } const cases[] = {
      {"ROUTER1", true, {10, 0, 0, 7}},
      {"printer", true, {10, 0, 0, 8}},
      {"localhost", true, {127, 0, 0, 1}},  // the IPv4 line comes first
      {"ip6-loopback", false, {}},         // an IPv6 line gives no IPv4 address
      {"router", false, {}},
      {"192.168.1.2", true, {192, 168, 1, 2}},  // dotted text needs no file
  };
  for (const auto& c : cases) {
    BYTE out[4] = {};
    EXPECT_EQ(HostNameToAddress(c.name, out, path_.c_str()) != 0, c.found) << c.name;
    if (c.found) {
      EXPECT_EQ(std::memcmp(out, c.address, 4), 0) << c.name;
    }
  }
  BYTE out[4];
  EXPECT_TRUE(HostNameToAddress("10.1.2.3", out, nullptr));
  EXPECT_FALSE(HostNameToAddress("router1", out, (dir_ / "missing").c_str()));
}

TEST_F(HostsFile, AddressesToNames) {
  struct Case {
    BYTE address[4];
    UINT length;
    BOOL lookUp;
    const char* text;
  } const cases[] = {
      {{10, 0, 0, 7}, 64, TRUE, "router1"},
      {{10, 0, 0, 8}, 64, TRUE, "printer"},
      {{10, 0, 0, 7}, 64, FALSE, "10.0.0.7"},
      {{10, 0, 0, 9}, 64, TRUE, "10.0.0.9"},          // only in a comment
      {{10, 0, 0, 7}, 8, TRUE, "router1"},            // seven characters and the NUL fit
      {{127, 0, 1, 1}, 64, TRUE, "debian.example.org"},
  };
  for (const auto& c : cases) {
    char buffer[64];
    // The filler leaves no NUL in the buffer, so a text left unterminated cannot pass by luck.
    std::memset(buffer, '#', sizeof buffer);
    AddressToHostName(c.address, buffer, c.length, path_.c_str(), c.lookUp);
    EXPECT_STREQ(buffer, c.text);
  }
  // A name that does not fit falls back to the dotted address, which needs 16 characters.
  char small[16];
  // debian.example.org needs 19 characters with its NUL and small holds 16, so the dotted form is
  // expected.
  const BYTE debian[4] = {127, 0, 1, 1};
  AddressToHostName(debian, small, sizeof small, path_.c_str(), TRUE);
  EXPECT_STREQ(small, "127.0.1.1");
  char tiny[8];
  // With 7 characters neither form fits, and the result is an empty string, not a cut-off address.
  AddressToHostName(debian, tiny, 7, path_.c_str(), TRUE);
  EXPECT_STREQ(tiny, "");
}

TEST_F(HostsFile, AFileOverTheLimitIsNotRead) {
  // The matching line comes first and the total is 17 characters over the limit, so a lookup that
  // read just the part within the limit would find router1 and fail the test.
  Write("10.0.0.7 router1\n" + std::string(kHostsFileLimit, '#'));
  std::string line;
  EXPECT_FALSE(LookupHostsFile("router1", path_.c_str(), line));
}

TEST_F(HostsFile, ADirectoryOrAMissingFileIsNoMatch) {
  std::string line;
  EXPECT_FALSE(LookupHostsFile("router1", dir_.c_str(), line));
  EXPECT_FALSE(LookupHostsFile("router1", (dir_ / "none").c_str(), line));
  EXPECT_FALSE(LookupHostsFile("router1", nullptr, line));
}

}  // namespace
