// Keyed gets at their boundaries, steps after deletes, Get Position and Get Direct currency, the short
// data buffer, auto-increment keys, updates and record locks.
#include "btrieve_fixture.h"

namespace btrieve::test {
namespace {

constexpr uint16_t kLen = 16;

// Key 0: unsigned 2 at position 3, duplicates; key 1: string 4 at position 5, unique and modifiable.
class Navigation : public BtrieveTest {
 protected:
  void SetUp() override {
    BtrieveTest::SetUp();
    path_ = Path("NAV.DAT");
    ASSERT_EQ(Create(path_, Structure(kLen, {{{3, 2, kKeyDuplicates | kKeyModifiable, kUnsignedBinary}},
                                              {{5, 4, kKeyModifiable, kString}}})),
              kOk);
    ASSERT_EQ(h_.Open(path_), kOk);
    const uint16_t values[] = {20, 10, 30, 20};
    const char* names[] = {"d", "a", "c", "b"};
    for (uint16_t i = 0; i < 4; ++i) ASSERT_EQ(h_.Insert(Row(i, values[i], names[i])), kOk);
  }
  static Bytes Row(uint16_t tag, uint16_t value, const std::string& name) {
    return Record(kLen, {{1, U16(tag)}, {3, U16(value)}, {5, Text(name, 4)}});
  }
  std::string path_;
  Handle h_;
};

struct Boundary {
  WORD op;
  uint16_t value;
  SHORT status;
  int tag;  // -1 when no record
};

TEST_F(Navigation, KeyedGetBoundaries) {
  const Boundary cases[] = {
      {kGetEqual, 20, kOk, 0},          {kGetEqual, 25, kKeyNotFound, -1}, {kGetGreater, 20, kOk, 2},
      {kGetGreater, 30, kEndOfFile, -1}, {kGetGreaterOrEqual, 20, kOk, 0}, {kGetGreaterOrEqual, 31, kEndOfFile, -1},
      {kGetLess, 20, kOk, 1},            {kGetLess, 10, kEndOfFile, -1},   {kGetLessOrEqual, 20, kOk, 3},
      {kGetLessOrEqual, 9, kEndOfFile, -1}, {kGetFirst, 0, kOk, 1},        {kGetLast, 0, kOk, 2},
  };
  for (const Boundary& c : cases) {
    SCOPED_TRACE(::testing::Message() << "op " << c.op << " value " << c.value);
    ASSERT_EQ(h_.Get(c.op, 0, U16(c.value)), c.status);
    if (c.tag >= 0) {
      EXPECT_EQ(h_.record()[0], c.tag);
      EXPECT_EQ(h_.keyValue()[0] | (h_.keyValue()[1] << 8), h_.record()[2] | (h_.record()[3] << 8));
    }
  }
  // Past either end, and back again from there.
  ASSERT_EQ(h_.Get(kGetLast, 0), kOk);
  EXPECT_EQ(h_.Get(kGetNext, 0), kEndOfFile);
  ASSERT_EQ(h_.Get(kGetPrevious, 0), kOk);
  EXPECT_EQ(h_.record()[0], 2);
  ASSERT_EQ(h_.Get(kGetFirst, 0), kOk);
  EXPECT_EQ(h_.Get(kGetPrevious, 0), kEndOfFile);
  uint32_t pos;
  EXPECT_EQ(h_.GetPosition(&pos), kInvalidPositioning);
  ASSERT_EQ(h_.Get(kGetNext, 0), kOk);
  EXPECT_EQ(h_.record()[0], 1);
  // A miss of Get Greater leaves the place after the end.
  ASSERT_EQ(h_.Get(kGetGreater, 0, U16(99)), kEndOfFile);
  ASSERT_EQ(h_.Get(kGetPrevious, 0), kOk);
  EXPECT_EQ(h_.record()[0], 2);
}

TEST_F(Navigation, KeyNumberAndCurrencyStatuses) {
  Handle fresh;
  ASSERT_EQ(fresh.Open(path_), kOk);
  EXPECT_EQ(fresh.Get(kGetNext, 0), kInvalidPositioning);
  EXPECT_EQ(fresh.Get(kGetFirst, 2), kInvalidKeyNumber);
  EXPECT_EQ(fresh.Get(kGetFirst, -3), kInvalidKeyNumber);
  ASSERT_EQ(fresh.Get(kGetFirst, 0), kOk);
  EXPECT_EQ(fresh.Get(kGetNext, 1), kDifferentKeyNumber);
  EXPECT_EQ(fresh.Update(fresh.record(), 1), kDifferentKeyNumber);
  Handle closed;
  EXPECT_EQ(closed.Get(kGetFirst, 0), kFileNotOpen);
  EXPECT_EQ(fresh.Close(), kOk);
  EXPECT_EQ(fresh.Get(kGetFirst, 0), kFileNotOpen);
  // Several position blocks keep their own currency on one file.
  ASSERT_EQ(fresh.Open(path_), kOk);
  ASSERT_EQ(fresh.Get(kGetLast, 1), kOk);
  ASSERT_EQ(h_.Get(kGetFirst, 1), kOk);
  EXPECT_EQ(fresh.record()[0], 0);  // "d"
  EXPECT_EQ(h_.record()[0], 1);     // "a"
}

TEST_F(Navigation, MissingBuffersAnswerStatuses) {
  WORD len = 100;
  uint8_t key[255] = {};
  EXPECT_EQ(BTRCALL(kGetFirst, h_.block(), nullptr, &len, key, 255, 0), kDataBufferTooShort);
  EXPECT_EQ(len, 0);
  len = 100;
  EXPECT_EQ(BTRCALL(kGetEqual, h_.block(), nullptr, &len, nullptr, 0, 0), kKeyBufferTooShort);
  EXPECT_EQ(BTRCALL(kGetEqual, h_.block(), nullptr, &len, key, 1, 0), kKeyBufferTooShort);
  EXPECT_EQ(BTRCALL(kGetFirst, nullptr, nullptr, &len, key, 255, 0), kFileNotOpen);
  EXPECT_EQ(BTRCALL(kGetFirst, h_.block(), key, nullptr, key, 255, 0), kDataBufferTooShort);
  EXPECT_EQ(BTRCALL(kInsert, h_.block(), nullptr, &len, key, 255, 0), kDataBufferTooShort);
  EXPECT_EQ(BTRCALL(kOpen, nullptr, nullptr, &len, key, 255, 0), kFileNotOpen);
}

TEST_F(Navigation, KeyOnlyGetsReturnTheKeyAlone) {
  ASSERT_EQ(h_.Get(kGetEqual + kKeyOnlyBias, 1, Text("c", 4)), kOk);
  EXPECT_TRUE(h_.record().empty());
  EXPECT_EQ(h_.keyValue()[0], 'c');
  uint32_t pos;
  EXPECT_EQ(h_.GetPosition(&pos), kInvalidPositioning);
  ASSERT_EQ(h_.Get(kGetNext + kKeyOnlyBias, 1), kOk);
  EXPECT_EQ(h_.keyValue()[0], 'd');
  ASSERT_EQ(h_.Get(kGetPrevious, 1), kOk);
  EXPECT_EQ(h_.record()[0], 2);
}

TEST_F(Navigation, StepOrderAfterDeletes) {
  ASSERT_EQ(h_.Get(kGetEqual, 1, Text("a", 4)), kOk);  // second inserted
  ASSERT_EQ(h_.Delete(), kOk);
  EXPECT_EQ(h_.Delete(), kInvalidPositioning);
  // The place stays where the record was.
  ASSERT_EQ(h_.Get(kGetNext, 1), kOk);
  EXPECT_EQ(h_.record()[0], 3);  // "b"
  ASSERT_EQ(h_.Insert(Row(4, 40, "e")), kOk);
  std::vector<int> forward, backward;
  for (SHORT s = h_.Step(kStepFirst); s == kOk; s = h_.Step(kStepNext)) forward.push_back(h_.record()[0]);
  for (SHORT s = h_.Step(kStepLast); s == kOk; s = h_.Step(kStepPrevious)) backward.insert(backward.begin(), h_.record()[0]);
  EXPECT_EQ(forward, (std::vector<int>{0, 2, 3, 4}));
  EXPECT_EQ(backward, forward);
  // The new record's position is past every earlier one, the deleted one's included.
  uint32_t positions[4];
  int i = 0;
  for (SHORT s = h_.Step(kStepFirst); s == kOk; s = h_.Step(kStepNext)) ASSERT_EQ(h_.GetPosition(&positions[i++]), kOk);
  EXPECT_EQ(positions[3], 5u);
  Handle fresh;
  ASSERT_EQ(fresh.Open(path_), kOk);
  EXPECT_EQ(fresh.Step(kStepNext), kInvalidPositioning);
}

TEST_F(Navigation, GetPositionAndGetDirectCurrency) {
  uint32_t pos = 0;
  EXPECT_EQ(h_.GetPosition(&pos), kOk);  // the insert made the new record current
  Handle h;
  ASSERT_EQ(h.Open(path_), kOk);
  EXPECT_EQ(h.GetPosition(&pos), kInvalidPositioning);
  ASSERT_EQ(h.Get(kGetEqual, 1, Text("c", 4)), kOk);
  ASSERT_EQ(h.GetPosition(&pos), kOk);
  EXPECT_EQ(pos, 3u);
  // Get Direct on key 0 (value 30, the last), then on key 1 ("c": next is "d").
  ASSERT_EQ(h.GetDirect(pos, 0), kOk);
  EXPECT_EQ(h.record()[0], 2);
  EXPECT_EQ(h.keyValue()[0], 30);
  EXPECT_EQ(h.Get(kGetNext, 0), kEndOfFile);
  ASSERT_EQ(h.GetDirect(pos, 1), kOk);
  ASSERT_EQ(h.Get(kGetNext, 1), kOk);
  EXPECT_EQ(h.record()[0], 0);
  EXPECT_EQ(h.GetDirect(99, 0), kInvalidRecordAddress);
  EXPECT_EQ(h.GetDirect(pos, 5), kInvalidKeyNumber);
}

TEST_F(Navigation, ShortDataBufferCutsTheRecord) {
  ASSERT_EQ(h_.Get(kGetFirst, 0, {}, 6), kDataBufferTooShort);
  ASSERT_EQ(h_.record().size(), 6u);
  EXPECT_EQ(h_.record()[0], 1);
  uint32_t pos;
  EXPECT_EQ(h_.GetPosition(&pos), kOk);
  EXPECT_EQ(h_.Step(kStepNext, 3), kDataBufferTooShort);
  EXPECT_EQ(h_.Insert(Bytes(kLen - 1, 0)), kDataBufferTooShort);
}

TEST_F(Navigation, UpdateKeepsOrMovesDuplicates) {
  // Record "d" (20, first of the two 20s) changes only its name: it stays first among the 20s.
  ASSERT_EQ(h_.Get(kGetEqual, 0, U16(20)), kOk);
  Bytes r = h_.record();
  r[4] = 'z';
  ASSERT_EQ(h_.Update(r, 0), kOk);
  ASSERT_EQ(h_.Get(kGetEqual, 0, U16(20)), kOk);
  EXPECT_EQ(h_.record()[0], 0);
  // Record "a" (10) moves to 20: behind both.
  ASSERT_EQ(h_.Get(kGetEqual, 0, U16(10)), kOk);
  r = h_.record();
  r[2] = 20;
  ASSERT_EQ(h_.Update(r, 0), kOk);
  std::vector<int> order;
  for (SHORT s = h_.Get(kGetEqual, 0, U16(20)); s == kOk && h_.record()[2] == 20; s = h_.Get(kGetNext, 0)) {
    order.push_back(h_.record()[0]);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 3, 1}));
  // A duplicate on the unique key is refused and changes nothing.
  ASSERT_EQ(h_.Get(kGetEqual, 1, Text("a", 4)), kOk);
  r = h_.record();
  r[4] = 'c';
  EXPECT_EQ(h_.Update(r, 1), kDuplicateKey);
  EXPECT_EQ(h_.Get(kGetEqual, 1, Text("a", 4)), kOk);
}

TEST_F(Navigation, RecordLocks) {
  Handle other;
  ASSERT_EQ(other.Open(path_), kOk);
  ASSERT_EQ(h_.Get(kGetFirst + kSingleNoWaitLock, 0), kOk);
  EXPECT_EQ(other.Get(kGetFirst + kSingleNoWaitLock, 0), kRecordInUse);
  ASSERT_EQ(other.Get(kGetFirst, 0), kOk);  // reading without a lock is allowed
  EXPECT_EQ(other.Update(other.record(), 0), kRecordInUse);
  EXPECT_EQ(h_.Get(kGetNext + kMultipleNoWaitLock, 0), kIncompatibleLockType);
  Bytes none;
  EXPECT_EQ(h_.Raw(kUnlock, &none, 0), kOk);
  EXPECT_EQ(other.Get(kGetFirst + kSingleWaitLock, 0), kOk);
  EXPECT_EQ(other.Update(other.record(), 0), kOk);
  // Multiple locks stay until unlocked.
  ASSERT_EQ(h_.Get(kGetFirst + kMultipleNoWaitLock, 0), kOk);
  ASSERT_EQ(h_.Get(kGetNext + kMultipleNoWaitLock, 0), kOk);
  EXPECT_EQ(other.Get(kGetFirst + kSingleNoWaitLock, 0), kRecordInUse);
  Bytes all;
  EXPECT_EQ(h_.Raw(kUnlock, &all, -2), kOk);
  EXPECT_EQ(other.Get(kGetFirst + kSingleNoWaitLock, 0), kOk);
  // Delete releases the deleting position block's single lock, wherever it was.
  ASSERT_EQ(other.Get(kGetLast + kSingleNoWaitLock, 0), kOk);
  ASSERT_EQ(other.Get(kGetFirst, 0), kOk);
  ASSERT_EQ(other.Delete(), kOk);
  EXPECT_EQ(h_.Get(kGetLast + kSingleNoWaitLock, 0), kOk);
}

class AutoIncrement : public BtrieveTest {};

TEST_F(AutoIncrement, ZeroTakesTheNextValueAndGetLastGivesTheNewest) {
  const std::string path = Path("AUTO.DAT");
  ASSERT_EQ(Create(path, Structure(kLen, {{{1, 4, 0, kAutoIncrement}}, {{5, 4, kKeyDuplicates, kString}}})), kOk);
  Handle h;
  ASSERT_EQ(h.Open(path), kOk);
  const int32_t given[] = {0, 0, 10, 0};
  const int32_t expected[] = {1, 2, 10, 11};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(h.Insert(Record(kLen, {{1, I32(given[i])}, {5, Text("t", 4)}}), 1), kOk);
    EXPECT_EQ(h.record()[0], expected[i]);  // the value comes back in the data buffer
    ASSERT_EQ(h.Get(kGetLast, 0), kOk);
    EXPECT_EQ(h.record()[0], expected[i]);
  }
  EXPECT_EQ(h.Insert(Record(kLen, {{1, I32(10)}})), kDuplicateKey);
}

}  // namespace
}  // namespace btrieve::test
