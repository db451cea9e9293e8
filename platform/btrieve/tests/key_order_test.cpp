// Order of records on one key, per key type and flag: read forwards and backwards.
#include <cstring>

#include "btrieve_fixture.h"

namespace btrieve::test {
namespace {

// Copies the float's bytes in the machine's own order, which is how the key field holds them.
Bytes F32(float f) {
  Bytes b(4);
  std::memcpy(b.data(), &f, 4);
  return b;
}
Bytes F64(double d) {
  Bytes b(8);
  std::memcpy(b.data(), &d, 8);
  return b;
}
// The first byte holds the length and the rest is zero padding: "ab" in width 5 becomes 2, 'a',
// 'b', 0, 0. The text must be at most width - 1 bytes, or the copy runs past the buffer.
Bytes LStr(const std::string& s, size_t width) {
  Bytes b(width, 0);
  b[0] = static_cast<uint8_t>(s.size());
  std::memcpy(&b[1], s.data(), s.size());
  return b;
}

// A collating sequence that reverses the byte order.
Bytes ReversingCollation() {
  Bytes acs(265, 0);
  acs[0] = 0xAC;
  std::memcpy(&acs[1], "REVERSE ", 8);
  // 'a' (97) weighs 158 and 'b' (98) weighs 157, so "b" sorts before "a".
  for (int i = 0; i < 256; ++i) acs[9 + i] = static_cast<uint8_t>(255 - i);
  return acs;
}

struct OrderCase {
  const char* name;
  // Several specs here are segments of one key, not several keys.
  std::vector<SegmentSpec> key;  // the key field starts at position 3, after a 2-byte tag
  std::vector<Bytes> values;     // inserted in this order, tagged 0, 1, ...
  std::vector<int> expected;     // tags in key order
  Bytes collation = {};
};

constexpr uint16_t kLen = 20;

// Expected tags follow from the values. In the segments case the rows are b1, a1, a9 and b5;
// letters rise and numbers fall, giving a9, a1, b5, b1, or tags 2, 1, 3, 0. In the null key case
// tag 1 is all spaces, so it is stored but missing from the expected order.
std::vector<OrderCase> Cases() {
  // Cases with equal keys need this flag, or the second insert would be refused. Equal keys keep
  // insertion order: in the zstring case tags 1 and 2 both read as "ab", so 1 comes first.
  const uint16_t dup = kKeyDuplicates;
  return {
      {"string bytes", {{3, 4, 0, kString}}, {Text("b", 4), Text("a", 4), Text("ab", 4), Text("B", 4)}, {3, 1, 2, 0}},
      {"zstring ends at NUL",
       {{3, 6, dup, kZString}},
       {Text("abc", 6), Bytes{'a', 'b', 0, 'z', 'z', 'z'}, Text("ab", 6), Bytes{'a', 'b', 'c', 0, 'A', 'A'}},
       {1, 2, 0, 3}},
      {"unsigned binary is little-endian",
       {{3, 2, 0, kUnsignedBinary}},
       {U16(256), U16(1), U16(65535), U16(0)},
       {3, 1, 0, 2}},
      {"integer is signed", {{3, 4, 0, kInteger}}, {I32(-1), I32(5), I32(-100), I32(0)}, {2, 0, 3, 1}},
      {"float 4", {{3, 4, 0, kFloat}}, {F32(1.5f), F32(-2.0f), F32(0.0f), F32(-0.5f)}, {1, 3, 2, 0}},
      {"float 8 with -0 equal to 0",
       {{3, 8, dup, kFloat}},
       {F64(1e10), F64(-0.0), F64(-1e-10), F64(0.0)},
       {2, 1, 3, 0}},
      {"descending", {{3, 2, kKeyDescending, kUnsignedBinary}}, {U16(1), U16(3), U16(2)}, {1, 2, 0}},
      {"duplicates in insertion order",
       {{3, 4, dup, kString}},
       {Text("x", 4), Text("a", 4), Text("x", 4), Text("x", 4)},
       {1, 0, 2, 3}},
      {"null key leaves records out",
       {{3, 4, dup | kKeyNullAll, kString, ' '}},
       {Text("b", 4), Bytes{' ', ' ', ' ', ' '}, Text("a", 4)},
       {2, 0}},
      {"case insensitive",
       {{3, 4, dup | kKeyCaseInsensitive, kString}},
       {Text("b", 4), Text("A", 4), Text("a", 4)},
       {1, 2, 0}},
      {"collating sequence", {{3, 2, kKeyAlternateSequence, kString}}, {Text("a", 2), Text("c", 2), Text("b", 2)},
       {1, 2, 0}, ReversingCollation()},
      {"lstring orders a prefix first",
       {{3, 5, 0, kLString}},
       {LStr("abc", 5), LStr("ab", 5), LStr("b", 5), LStr("", 5)},
       {3, 1, 0, 2}},
      {"segments: string up, number down",
       {{3, 1, dup, kString}, {4, 2, dup | kKeyDescending, kUnsignedBinary}},
       {Bytes{'b', 1, 0}, Bytes{'a', 1, 0}, Bytes{'a', 9, 0}, Bytes{'b', 5, 0}},
       {2, 1, 3, 0}},
  };
}

class KeyOrder : public BtrieveTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(KeyOrder, ForwardAndBackward) {
  const OrderCase& c = GetParam();
  const std::string path = Path("ORDER.DAT");
  ASSERT_EQ(Create(path, Structure(kLen, {c.key}, 0, 4096, c.collation)), kOk);
  Handle h;
  ASSERT_EQ(h.Open(path), kOk);
  for (size_t i = 0; i < c.values.size(); ++i) {
    // The tag lies outside the key, so it identifies a record without affecting its order.
    ASSERT_EQ(h.Insert(Record(kLen, {{1, U16(static_cast<uint16_t>(i))}, {3, c.values[i]}})), kOk) << i;
  }
  std::vector<int> forward, backward;
  // Only the tag's low byte is read, which is enough for fewer than 256 values.
  for (SHORT s = h.Get(kGetFirst, 0); s == kOk; s = h.Get(kGetNext, 0)) forward.push_back(h.record()[0]);
  // Each record goes in at the front, so a correct backward read rebuilds the forward order,
  // duplicates included, and both match one expected list.
  for (SHORT s = h.Get(kGetLast, 0); s == kOk; s = h.Get(kGetPrevious, 0)) backward.insert(backward.begin(), h.record()[0]);
  EXPECT_EQ(forward, c.expected);
  EXPECT_EQ(backward, c.expected);
  EXPECT_EQ(h.Close(), kOk);
}

INSTANTIATE_TEST_SUITE_P(Types, KeyOrder, ::testing::ValuesIn(Cases()), [](const auto& info) {
  // GoogleTest accepts only letters, digits and underscores in these names, so "float 4" becomes
  // "float_4". Case names must still differ after this.
  std::string n = info.param.name;
  for (char& ch : n) {
    // The cast matters because isalnum is undefined for negative char values.
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return n;
});

}  // namespace
}  // namespace btrieve::test
