/*
 * These tests cover the four value classes: comparing and appending identifiers, copying, and
 * storing in the archive. Lengths are explicit throughout, so zero bytes and zero arcs count as
 * data, except in Compare, which ignores trailing zeros. The archive tests check both reloaded
 * objects and the exact bytes written.
 */
#include <gtest/gtest.h>

#include <vector>

#include "archive_helpers.h"
#include "snmp_values.h"

namespace {

ObjectIdentifier Oid(std::vector<DWORD> arcs) { return ObjectIdentifier(arcs.data(), static_cast<int>(arcs.size())); }

TEST(ObjectIdentifier, CompareTable) {
  struct Case {
    std::vector<DWORD> a, b;
    int want;
  };
  // Trailing zeros go first, then the shared arcs decide, and a shorter identifier equals a longer
  // one that begins with it. Empty is the exception: {} sorts below {1} though it is a prefix of
  // it, and {1} sorts above {0} because {0} counts as empty.
  const Case cases[] = {
      {{1, 3, 6, 1}, {1, 3, 6, 1, 0, 0}, 0},  // trailing zeros do not count
      {{1, 3, 6}, {1, 3, 6, 1}, 0},           // a proper prefix compares equal
      {{1, 3, 7}, {1, 3, 6, 1}, 1},
      {{1, 3, 6, 1}, {1, 3, 7}, -1},
      {{0x80000000u}, {1}, 1},  // arcs compare unsigned
      {{1}, {0xFFFFFFFFu}, -1},
      {{}, {}, 0},
      {{0, 0}, {}, 0},  // all zeros is empty
      {{}, {1}, -1},
      {{1}, {0}, 1},
      {{1, 3, 6, 1, 2}, {1, 3, 6, 1, 2}, 0},
  };
  for (const Case& c : cases) {
    ObjectIdentifier a = Oid(c.a), b = Oid(c.b);
    EXPECT_EQ(ObjectIdentifier::Compare(a, b), c.want) << ::testing::PrintToString(c.a) << " vs "
                                                       << ::testing::PrintToString(c.b);
    // The operators must agree with the sign of Compare, so a == b also holds for a prefix and
    // does not prove equal lengths.
    EXPECT_EQ(a == b, c.want == 0);
    EXPECT_EQ(a < b, c.want < 0);
    EXPECT_EQ(a > b, c.want > 0);
    EXPECT_EQ(a <= b, c.want <= 0);
    EXPECT_EQ(a >= b, c.want >= 0);
  }
}

TEST(ObjectIdentifier, CopyAssignAndAppend) {
  ObjectIdentifier a = Oid({1, 3, 6});
  ObjectIdentifier b(a);
  b += Oid({1, 2});
  // Growing the copy must leave the original at three arcs.
  EXPECT_EQ(a.GetLength(), 3);
  ASSERT_EQ(b.GetLength(), 5);
  EXPECT_EQ(b.GetData()[4], 2u);
  b += b;  // appending to itself reads the arcs before growing
  ASSERT_EQ(b.GetLength(), 10);
  // Index 5 is the first arc of the second half and index 9 its last, so 1 and 2 show that all
  // five arcs were repeated.
  EXPECT_EQ(b.GetData()[5], 1u);
  EXPECT_EQ(b.GetData()[9], 2u);
  ObjectIdentifier& same = a;
  a = b;
  a = same;
  EXPECT_EQ(a.GetLength(), 10);
  a = ObjectIdentifier();
  EXPECT_EQ(a.GetLength(), 0);
}

TEST(OctetString, CopyAssignAndEmptyData) {
  // The zero in the middle shows that the length, not a terminator, ends the data.
  const BYTE bytes[] = {'a', 0, 'b'};
  OctetString s(bytes, 3), t(s), empty;
  EXPECT_EQ(t.GetLength(), 3);
  EXPECT_EQ(t.GetData()[1], 0);
  OctetString& same = t;
  t = same;
  EXPECT_EQ(t.GetLength(), 3);
  EXPECT_EQ(t.GetData()[2], 'b');
  t = empty;
  EXPECT_EQ(t.GetLength(), 0);
  // Empty strings and identifiers still answer a valid buffer.
  EXPECT_NE(empty.GetData(), nullptr);
  EXPECT_NE(ObjectIdentifier().GetData(), nullptr);
  // A null source overrides the stated length: 5 becomes 0.
  EXPECT_NE(OctetString(nullptr, 5).GetData(), nullptr);
  EXPECT_EQ(OctetString(nullptr, 5).GetLength(), 0);
}

TEST(Values, IntegerAndUnsignedKeepTheirWidth) {
  Integer i(-5), j(7);
  j = i;
  EXPECT_EQ(j.GetValue(), -5);
  Unsigned u(0xFFFFFFFFu), v;
  v = u;
  EXPECT_EQ(v.GetValue(), 0xFFFFFFFFu);
}

TEST(Values, EveryValueClassRoundTripsThroughTheArchive) {
  auto i = RoundTrip(Integer(INT32_MIN));
  ASSERT_TRUE(i);
  EXPECT_EQ(i->GetValue(), INT32_MIN);
  auto u = RoundTrip(Unsigned(0xFFFFFFFFu));
  ASSERT_TRUE(u);
  EXPECT_EQ(u->GetValue(), 0xFFFFFFFFu);
  const BYTE bytes[] = {0, 0xFF, 'x', 0x80};
  auto s = RoundTrip(OctetString(bytes, 4));
  ASSERT_TRUE(s);
  EXPECT_EQ(std::vector<BYTE>(s->GetData(), s->GetData() + s->GetLength()), std::vector<BYTE>(bytes, bytes + 4));
  auto o = RoundTrip(Oid({1, 3, 6, 1, 4, 1, 0xFFFFFFFFu, 0}));
  ASSERT_TRUE(o);
  // The trailing zero arc has to survive storing; operator== would not notice its loss, so the
  // length and the arcs are checked directly.
  ASSERT_EQ(o->GetLength(), 8);
  EXPECT_EQ(o->GetData()[6], 0xFFFFFFFFu);
  EXPECT_EQ(o->GetData()[7], 0u);
}

// Disabled until the class library's CArchive::Write accepts an empty buffer: storing an empty
// CByteArray passes a null pointer to memcpy there, which the sanitizer build stops on.
TEST(Values, EmptyOctetStringRoundTripsThroughTheArchive) {
  auto e = RoundTrip(OctetString());
  ASSERT_TRUE(e);
  EXPECT_EQ(e->GetLength(), 0);
}

TEST(Values, ArchivedIntegersAreFourBytesLittleEndian) {
  ThroughArchive(
      [](CArchive& ar) {
        // Calling Serialize directly writes the bare value without class information, so two
        // values fill exactly 8 bytes: -2 is 0xFFFFFFFE and is stored as FE FF FF FF.
        Integer(-2).Serialize(ar);
        Unsigned(0x01020304).Serialize(ar);
      },
      [](CArchive& ar) {
        BYTE b[8];
        ASSERT_EQ(ar.Read(b, 8), 8u);
        EXPECT_EQ(std::vector<BYTE>(b, b + 8), (std::vector<BYTE>{0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
      });
}

}  // namespace
