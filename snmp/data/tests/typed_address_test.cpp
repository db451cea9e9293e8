/*
 * These tests fix TypedAddress as a flat record: the class name in bytes 0 to 31, the value in 32
 * to 63 and a little-endian origin from 64. Equality covers the whole record, so the setters must
 * leave unused bytes zero.
 */
#include "typed_address.h"

#include <gtest/gtest.h>

namespace {

const BYTE kAgent[4] = {10, 1, 2, 3};

TEST(TypedAddress, FreshAndClearedAreAllZeroAndEqual) {
  TypedAddress fresh;
  const auto* bytes = reinterpret_cast<const BYTE*>(&fresh);
  for (size_t i = 0; i < sizeof fresh; ++i) ASSERT_EQ(bytes[i], 0) << i;
  TypedAddress used;
  used.SetIpAddress(kAgent, 7);
  EXPECT_FALSE(used == fresh);
  used.Clear();
  EXPECT_TRUE(used == fresh);
}

TEST(TypedAddress, SetterWritesTheLayout) {
  TypedAddress a;
  a.SetIpAddress(kAgent, 0x01020304);
  const auto* bytes = reinterpret_cast<const BYTE*>(&a);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes), "IP Address");
  EXPECT_EQ(bytes[32], 10);
  EXPECT_EQ(bytes[35], 3);
  for (int i = 36; i < 64; ++i) EXPECT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(bytes[64], 0x04) << "little-endian origin";
  EXPECT_EQ(bytes[67], 0x01);

  TypedAddress o;
  // 0x8123 has its top bit set; a sign-extending read would give 0xFFFF8123.
  o.SetObjectId(0x8123, 0);
  EXPECT_TRUE(o.IsClass(kObjectIdAddressClass));
  EXPECT_EQ(o.ValueWord(), 0x8123u);
}

TEST(TypedAddress, EqualityIsByteForByte) {
  TypedAddress set;
  set.SetIpAddress(kAgent, 0);
  TypedAddress stray = set;
  stray.addressValue[9] = 0xFF;  // same agent, a stray byte behind the IPv4 bytes
  EXPECT_FALSE(stray == set);
  TypedAddress elsewhere;
  elsewhere.SetIpAddress(kAgent, 0x21);
  EXPECT_FALSE(elsewhere == set) << "another connection object";
  TypedAddress again;
  again.SetIpAddress(kAgent, 0);
  EXPECT_TRUE(again == set);
}

TEST(TypedAddress, LongOrUnterminatedNamesStayInTheirField) {
  TypedAddress a;
  const std::string longName(40, 'x');
  const BYTE longValue[40] = {10, 1, 2, 3};
  // The 40 characters are cut to 31, which leaves byte 31 for the NUL.
  a.Set(longName.c_str(), longValue, sizeof longValue, 0);
  EXPECT_EQ(a.ClassName(), std::string(31, 'x'));
  EXPECT_EQ(a.addressClass[31], 0);
  std::memset(a.addressClass, 'y', sizeof a.addressClass);  // a peer's record without its NUL
  // The read is bounded by the field: all 32 characters come back, and it does not run on into
  // addressValue.
  EXPECT_EQ(a.ClassName(), std::string(32, 'y'));
}

}  // namespace
