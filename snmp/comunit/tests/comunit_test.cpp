/*
 * Pins down the packed form of the ComUnit, the refusals on both ways through it, the in-place
 * header helpers and the numbers of the window messages. Most of the tests pack one sample unit of
 * 44 bytes and then compare, lengthen, shorten or damage the result. Expected bytes are written
 * out as hex and not computed, so an error made alike in packing and taking apart would still
 * show.
 */
#include <gtest/gtest.h>

#include <string>

#include "comunit.h"
#include "hex.h"
#include "srvm.h"

namespace {

// At namespace scope because the unit returned by Sample only points at these arrays; local ones
// would be gone by then.
const uint8_t kTo[4] = {10, 1, 2, 3};
const uint8_t kFrom[4] = {127, 0, 0, 1};
const uint8_t kMessage[3] = {0x30, 0x01, 0x00};

// The field values have unequal bytes where order matters, and 70000 needs more than 16 bits, so
// swapped bytes or a field stored too narrow would change the result.
ComUnit Sample() {
  ComUnit u;
  u.userValue = 0x11223344;
  u.transportType = COMUNIT_TRANSPORT_UDP;
  u.flags = COMUNIT_KEEP_OPEN | COMUNIT_IN_TRANSMISSION;
  u.replyWindow = 0x0000ABCD;
  u.requesterId = 0x00C0FFEE;
  u.cookie = 0x1234;
  u.status = 258;
  u.timeout = 70000;
  u.tries = 3;
  u.toAddress = kTo;
  u.fromAddress = kFrom;
  u.message = kMessage;
  return u;
}

TEST(ComUnit, LayoutByteForByte) {
  std::vector<uint8_t> b;
  ASSERT_EQ(PackComUnit(Sample(), b), ComUnitStatus::Ok);
  ASSERT_EQ(b.size(), 33u + 4 + 4 + 3);
  EXPECT_EQ(ToHex(b),
            "44332211"   // userValue
            "0100"       // transportType
            "01000080"   // flags: in transmission, keepOpen
            "cdab0000"   // replyWindow
            "eeffc000"   // requesterId
            "3412"       // cookie
            "0201"       // status 258
            "70110100"   // timeout 70000
            "03"         // tries
            "04000a010203"
            "04007f000001"
            "0300300100");
}

TEST(ComUnit, ThreeEmptyPartsMake33Bytes) {
  ComUnit u;
  std::vector<uint8_t> b;
  ASSERT_EQ(PackComUnit(u, b), ComUnitStatus::Ok);
  // 27 header bytes and three 2-byte lengths of zero.
  EXPECT_EQ(b.size(), kComUnitMinSize);
  EXPECT_EQ(kComUnitMinSize, 33u);
  ComUnit back;
  size_t size = 0;
  ASSERT_EQ(TakeApartComUnit(b, back, &size), ComUnitStatus::Ok);
  EXPECT_EQ(size, 33u);
  EXPECT_TRUE(back.toAddress.empty() && back.fromAddress.empty() && back.message.empty());
}

TEST(ComUnit, TakeApartGivesBackEveryFieldAndTheUnitsOwnExtent) {
  std::vector<uint8_t> b;
  ASSERT_EQ(PackComUnit(Sample(), b), ComUnitStatus::Ok);
  // Taken before the block grows, to compare with the extent reported below.
  size_t unitSize = b.size();
  // The added bytes belong to no part and must not count towards the extent.
  b.resize(unitSize + 100, 0xEE);  // a global block larger than the unit
  ComUnit u;
  size_t size = 0;
  ASSERT_EQ(TakeApartComUnit(b, u, &size), ComUnitStatus::Ok);
  EXPECT_EQ(size, unitSize);
  ComUnit want = Sample();
  EXPECT_EQ(u.userValue, want.userValue);
  EXPECT_EQ(u.transportType, want.transportType);
  EXPECT_EQ(u.flags, want.flags);
  EXPECT_EQ(u.replyWindow, want.replyWindow);
  EXPECT_EQ(u.requesterId, want.requesterId);
  EXPECT_EQ(u.cookie, want.cookie);
  EXPECT_EQ(u.status, want.status);
  EXPECT_EQ(u.timeout, want.timeout);
  EXPECT_EQ(u.tries, want.tries);
  EXPECT_EQ(ToHex(u.toAddress), "0a010203");
  EXPECT_EQ(ToHex(u.fromAddress), "7f000001");
  EXPECT_EQ(ToHex(u.message), "300100");
}

TEST(ComUnit, EveryBlockShorterThanItsUnitIsRefused) {
  std::vector<uint8_t> b;
  ASSERT_EQ(PackComUnit(Sample(), b), ComUnitStatus::Ok);
  for (size_t n = 0; n < b.size(); ++n) {
    // Starts filled, so the check for empty fields below proves that a refusal clears the unit.
    ComUnit u = Sample();
    ComUnitStatus s = TakeApartComUnit(std::span<const uint8_t>(b.data(), n), u);
    // The block ends inside the header or a length, or a part runs past it.
    bool inLength = n < 27 || n == 27 || n == 28 || n == 33 || n == 34 || n == 39 || n == 40;
    // The three lengths stand at 27, 33 and 39, and a block ending at or one byte after such an
    // offset lacks a whole length. At n = 29 the first length can be read as 4, but no byte
    // follows, so the part is what runs past.
    EXPECT_EQ(s, inLength ? ComUnitStatus::HeaderPastBlock : ComUnitStatus::PartPastBlock) << n;
    EXPECT_TRUE(u.message.empty() && u.toAddress.empty() && u.cookie == 0) << n;
  }
}

TEST(ComUnit, PartLengthRunningPastTheBlockIsRefused) {
  std::vector<uint8_t> b;
  ASSERT_EQ(PackComUnit(Sample(), b), ComUnitStatus::Ok);
  // After this length 15 of the 44 bytes remain, far fewer than claimed.
  b[27] = 0xFF;  // toAddress claims 65,535 bytes
  b[28] = 0xFF;
  ComUnit u;
  EXPECT_EQ(TakeApartComUnit(b, u), ComUnitStatus::PartPastBlock);
}

TEST(ComUnit, PackingRefusesAPartLongerThanItsLengthField) {
  // 65,536 bytes, one more than a 16-bit length can express.
  std::vector<uint8_t> big(0x10000);
  ComUnit u;
  u.message = big;
  // Not empty at the start, so that b.empty() afterwards shows the vector was cleared.
  std::vector<uint8_t> b{1};
  EXPECT_EQ(PackComUnit(u, b), ComUnitStatus::PartTooLong);
  EXPECT_TRUE(b.empty());
  // Four bytes short of the sample's 44.
  uint8_t small[40];
  EXPECT_EQ(PackComUnit(Sample(), std::span<uint8_t>(small, sizeof small)), ComUnitStatus::PartPastBlock);
}

TEST(ComUnit, HeaderHelpersReadAndWriteTheirOffsetsOnly) {
  std::vector<uint8_t> b;
  // Starts from an all-zero unit, so a store at a wrong offset or of a wrong width shows up in the
  // hex below.
  ASSERT_EQ(PackComUnit(ComUnit{}, b), ComUnitStatus::Ok);
  EXPECT_EQ(SetUnitStatus(b.data(), 263), 1);
  EXPECT_EQ(SetUnitFlags(b.data(), 0x80000003), 1);
  EXPECT_EQ(SetUnitReplyWindow(b.data(), 0x1234), 1);
  EXPECT_EQ(SetUnitRequesterId(b.data(), 0xDEADBEEF), 1);
  EXPECT_EQ(SetUnitCookie(b.data(), 0xBEEF), 1);
  EXPECT_EQ(SetUnitUserValue(b.data(), 0xCAFE0001), 1);
  // Timeout, tries and the three part lengths have to stay zero, as no helper here writes them.
  EXPECT_EQ(ToHex(b), "0100feca" "0000" "03000080" "34120000" "efbeadde" "efbe" "0701" "00000000" "00" "0000" "0000" "0000");
  WORD w = 0;
  DWORD d = 0;
  EXPECT_EQ(GetUnitStatus(b.data(), &w), 1);
  EXPECT_EQ(w, 263);
  EXPECT_EQ(GetUnitCookie(b.data(), &w), 1);
  EXPECT_EQ(w, 0xBEEF);
  EXPECT_EQ(GetUnitFlags(b.data(), &d), 1);
  EXPECT_EQ(d, 0x80000003u);
  EXPECT_EQ(GetUnitReplyWindow(b.data(), &d), 1);
  EXPECT_EQ(d, 0x1234u);
  EXPECT_EQ(GetUnitRequesterId(b.data(), &d), 1);
  EXPECT_EQ(d, 0xDEADBEEFu);
  EXPECT_EQ(GetUnitUserValue(b.data(), &d), 1);
  EXPECT_EQ(d, 0xCAFE0001u);
}

TEST(ComUnit, HeaderHelpersOnANullUnitAnswer0AndWriteNothing) {
  // Non-zero markers: a getter that wrote 0 for a null unit would be noticed at the end.
  WORD w = 7;
  DWORD d = 9;
  EXPECT_EQ(SetUnitStatus(nullptr, 1), 0);
  EXPECT_EQ(SetUnitFlags(nullptr, 1), 0);
  EXPECT_EQ(SetUnitReplyWindow(nullptr, 1), 0);
  EXPECT_EQ(SetUnitRequesterId(nullptr, 1), 0);
  EXPECT_EQ(SetUnitCookie(nullptr, 1), 0);
  EXPECT_EQ(SetUnitUserValue(nullptr, 1), 0);
  EXPECT_EQ(GetUnitStatus(nullptr, &w), 0);
  EXPECT_EQ(GetUnitCookie(nullptr, &w), 0);
  EXPECT_EQ(GetUnitFlags(nullptr, &d), 0);
  EXPECT_EQ(GetUnitReplyWindow(nullptr, &d), 0);
  EXPECT_EQ(GetUnitRequesterId(nullptr, &d), 0);
  EXPECT_EQ(GetUnitUserValue(nullptr, &d), 0);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(d, 9u);
  // Here the unit is real and only the out-argument is null, which takes the other half of the
  // getter's check.
  uint8_t unit[kComUnitMinSize] = {};
  EXPECT_EQ(GetUnitStatus(unit, nullptr), 0);
}

TEST(ComUnit, WindowMessageValues) {
  // The numbers are spelled out because they pass between separate programs, where a changed
  // offset would make one side misread the other. WM_USER is 0x400, so offset 101 (0x65) gives
  // 0x465.
  const std::pair<UINT, UINT> values[] = {
      {SRVM_REPLY, 0x402},         {SRVM_FAILED, 0x403},           {SRVM_REPLY_LOST, 0x404},
      {SRVM_SUBMIT, 0x406},        {SRVM_REGISTER_CLIENT, 0x407},  {SRVM_UNREGISTER_CLIENT, 0x408},
      {SRVM_QUERY, 0x40A},         {SRVM_TRAP, 0x40B},             {SRVM_SEND_PACKET, 0x465},
      {SRVM_DATAGRAM, 0x466},      {SRVM_GET_LOCAL_ADDRESS, 0x467}, {SRVM_GET_DEFAULT_ADDRESS, 0x468},
      {SRVM_PING, 0x469},          {SRVM_SOCKET_EVENT, 0x46A},
  };
  for (auto [got, want] : values) EXPECT_EQ(got, want);
  EXPECT_EQ(SRVM_QUERY_ANSWER, 512);
}

}  // namespace
