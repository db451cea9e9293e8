/*
 * Checks the static text conversions of MibAccess in both directions: octets and IP addresses to
 * text, and text to addresses, octets and numbers, plus the ordering of identifiers. Most tests
 * run a table of cases, with limits chosen right at the edge where a result still fits or just
 * fails. Buffers are prefilled with '#' where the test must tell an untouched byte from a written
 * one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mib_access.h"

namespace {

// Formats into a buffer one byte longer than the length it announces. The extra '#' at the end
// must survive, which shows that the formatter kept to its limit.
std::string Octets(std::vector<BYTE> bytes, UINT length, int mode) {
  std::vector<char> buffer(length + 1, '#');
  const UINT n = MibAccess::FormatOctets(bytes.data(), static_cast<UINT>(bytes.size()), buffer.data(), length, mode);
  // Below two characters nothing may be written, not even a NUL, so this returns before strlen
  // would run over an unterminated buffer.
  if (length < 2) return buffer[0] == '#' && n == 0 ? "<nothing>" : "<written>";
  // The returned count leaves out the terminating NUL.
  EXPECT_EQ(n, std::strlen(buffer.data()));
  EXPECT_EQ(buffer[length], '#') << "written past the buffer";
  return buffer.data();
}

// In hex, n bytes take 3n - 1 characters plus the NUL. Three bytes need 8 + 1 = 9, so length 9
// holds them all while length 8 drops the whole third pair rather than cutting it in half.
TEST(ValueText, OctetsInTheThreeModes) {
  struct Case {
    std::vector<BYTE> bytes;
    UINT length;
    int mode;
    const char* text;
  } const cases[] = {
      {{0x41, 0x42}, 32, 0, "AB"},
      {{0x01, 0xFF}, 32, 0, "01:ff"},
      {{0x41, 0x42}, 32, 1, "41:42"},
      {{0x41, 0x0D, 0x0A, 0x09}, 32, 0, "A\r\n\t"},  // CR, LF and TAB count as printable
      {{0x41, 0x01}, 32, 2, "A\x01"},                // mode 2 copies whatever it is
      {{0x01, 0x02, 0x03}, 6, 0, "01:02"},           // the third pair does not fit with its NUL
      {{0x01, 0x02, 0x03}, 9, 1, "01:02:03"},
      {{0x01, 0x02, 0x03}, 8, 1, "01:02"},
      {{0x41, 0x42, 0x43}, 3, 0, "AB"},              // characters: at most length - 1
      {{}, 8, 0, ""},
      {{0x41}, 1, 0, "<nothing>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Octets(c.bytes, c.length, c.mode), c.text) << c.length << "/" << c.mode;
}

TEST(ValueText, IpAddressFormatNeedsSixteenCharacters) {
  const BYTE address[4] = {255, 255, 255, 255};
  char buffer[17];
  std::memset(buffer, '#', sizeof buffer);
  MibAccess::FormatIpAddress(address, buffer, 15);
  EXPECT_EQ(buffer[0], '#');
  MibAccess::FormatIpAddress(address, buffer, 16);
  EXPECT_STREQ(buffer, "255.255.255.255");
}

TEST(ValueText, ParseIpAddress) {
  struct Case {
    const char* text;
    bool ok;
    BYTE bytes[4];
  } const cases[] = {
      {"10.0.0.7", true, {10, 0, 0, 7}},
      {"255.255.255.255", true, {255, 255, 255, 255}},
      {"256.1.1.1", false, {}},
      {"1.2.3", false, {}},
      {"1.2.3.-4", false, {}},
      {"4294967297.1.1.1", false, {}},  // wraps to 1 in a C scanf
      {"router1", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    BYTE out[4] = {};
    // The result is compared with zero first, so any nonzero BOOL counts as success.
    EXPECT_EQ(MibAccess::ParseIpAddress(c.text, out) != 0, c.ok) << c.text;
    // The bytes are compared on success alone; what a refused text leaves in the output is not
    // part of the check.
    if (c.ok) {
      EXPECT_EQ(std::memcmp(out, c.bytes, 4), 0) << c.text;
    }
  }
}

// Pairs need two digits and single colons between them, so "FF00", "FF:" and "F" are plain text.
// Lower case passes for a whole text although IsHexDigit, tested on its own below, accepts 'F' and
// refuses 'f'.
TEST(ValueText, HexColonTextIsJudgedUpperCased) {
  struct Case {
    const char* text;
    bool hex;
  } const cases[] = {
      {"FF:00", true}, {"ff", true},   {"0a:Bc:9F", true}, {"F", false},  {"FF:", false},
      {":FF", false},  {"FF00", false}, {"FG", false},     {"", false},   {"public", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MibAccess::IsHexOctetText(c.text) != 0, c.hex) << c.text;
  EXPECT_TRUE(MibAccess::IsHexDigit('F'));
  EXPECT_FALSE(MibAccess::IsHexDigit('f'));
}

TEST(ValueText, TextToOctets) {
  struct Case {
    const char* text;
    // Counts bytes produced, not characters read: "0a:bc" has five characters yet fits a maximum
    // of 2. It must not exceed the 16 bytes of out.
    UINT maximum;
    std::vector<BYTE> bytes;
  } const cases[] = {
      {"FF:00", 16, {0xFF, 0x00}},
      {"ff", 16, {0xFF}},
      {"0a:bc:9F", 16, {0x0A, 0xBC, 0x9F}},
      {"0a:bc:9F", 2, {}},  // a third byte past the maximum gives 0
      {"0a:bc", 2, {0x0A, 0xBC}},
      {"public", 16, {'p', 'u', 'b', 'l', 'i', 'c'}},
      {"public", 5, {}},    // longer than the maximum
      {"", 16, {}},
  };
  for (const auto& c : cases) {
    BYTE out[16] = {};
    const UINT n = MibAccess::TextToOctets(c.text, out, c.maximum);
    // A count of 0 stands for empty text as well as for text that is too long, so both cases
    // expect an empty vector.
    EXPECT_EQ(std::vector<BYTE>(out, out + n), c.bytes) << c.text << "/" << c.maximum;
  }
}

// The extremes of both types must be read exactly, and the first value beyond them refused rather
// than wrapped.
TEST(ValueText, NumbersThroughTheExactReaders) {
  LONG l = 0;
  EXPECT_TRUE(MibAccess::ParseLong("-2147483648", &l));
  EXPECT_EQ(l, INT32_MIN);
  EXPECT_FALSE(MibAccess::ParseLong("2147483648", &l));
  EXPECT_FALSE(MibAccess::ParseLong("x1", &l));
  DWORD u = 0;
  EXPECT_TRUE(MibAccess::ParseUnsigned("4294967295", &u));
  EXPECT_EQ(u, 0xFFFFFFFFu);
  EXPECT_FALSE(MibAccess::ParseUnsigned("-1", &u));
}

TEST(ValueText, CompareOidIsLexicographicWithoutTrailingZeros) {
  struct Case {
    std::vector<DWORD> a, b;
    int order;
  } const cases[] = {
      {{1, 3, 6}, {1, 3, 6, 1}, -1},
      {{1, 3, 6, 1, 0}, {1, 3, 6, 1}, 0},
      {{1, 3, 6, 1}, {1, 3, 6, 1, 0, 0}, 0},
      {{1, 3, 7}, {1, 3, 6, 1}, 1},
      {{0x80000000u}, {1}, 1},  // arcs compare unsigned
      {{}, {}, 0},
      {{0, 0}, {}, 0},
      {{}, {1}, -1},
      {{1}, {}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MibAccess::CompareOid(c.a.data(), static_cast<WORD>(c.a.size()), c.b.data(), static_cast<WORD>(c.b.size())),
              c.order);
    // The swapped call must give the opposite sign, which covers the cases where the second
    // identifier is the longer one.
    EXPECT_EQ(MibAccess::CompareOid(c.b.data(), static_cast<WORD>(c.b.size()), c.a.data(), static_cast<WORD>(c.a.size())),
              -c.order);
  }
}

}  // namespace
