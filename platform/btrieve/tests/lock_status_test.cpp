// The statuses of stale positions and of lock bookkeeping between two position blocks of a process:
// 80 (the current record was deleted through another block), 81 (unlocking a lock not held) and 93
// (single- and multiple-record locks mixed on one block).
#include <functional>

#include "btrieve_fixture.h"

namespace btrieve::test {
namespace {

constexpr uint16_t kLen = 16;

class LockStatuses : public BtrieveTest {};

TEST_F(LockStatuses, TableOfStaleAndLockStatuses) {
  struct Case {
    const char* name;
    std::function<SHORT(Handle& a, Handle& b)> run;
    SHORT status;
  } cases[] = {
      {"Update of a record the other block deleted",
       [](Handle& a, Handle& b) {
         a.Get(kGetEqual, 0, I32(2));
         b.Get(kGetEqual, 0, I32(2));
         b.Delete();
         return a.Update(Record(kLen, {{1, I32(2)}, {5, U32(7)}}));
       },
       kConflict},
      {"Delete of a record the other block deleted",
       [](Handle& a, Handle& b) {
         a.Get(kGetEqual, 0, I32(3));
         b.Get(kGetEqual, 0, I32(3));
         b.Delete();
         return a.Delete();
       },
       kConflict},
      {"Unlock of a multiple lock never taken",
       [](Handle& a, Handle&) {
         Bytes position = U32(1);
         return a.Raw(kUnlock, &position, -1);
       },
       kLockError},
      {"Unlock of a multiple lock already given back",
       [](Handle& a, Handle&) {
         a.Get(kGetEqual + kMultipleNoWaitLock, 0, I32(1));
         uint32_t p = 0;
         a.GetPosition(&p);
         Bytes position = U32(p);
         a.Raw(kUnlock, &position, -1);
         position = U32(p);
         return a.Raw(kUnlock, &position, -1);
       },
       kLockError},
      {"multiple lock on a block holding a single lock",
       [](Handle& a, Handle&) {
         a.Get(kGetEqual + kSingleNoWaitLock, 0, I32(1));
         return a.Get(kGetEqual + kMultipleNoWaitLock, 0, I32(2));
       },
       kIncompatibleLockType},
      {"single lock on a block holding multiple locks",
       [](Handle& a, Handle&) {
         a.Get(kGetEqual + kMultipleNoWaitLock, 0, I32(1));
         return a.Step(kStepFirst + kSingleNoWaitLock);
       },
       kIncompatibleLockType},
  };
  int n = 0;
  for (Case& c : cases) {
    // A file of three records, open on two position blocks.
    const std::string path = Path("LOCKS" + std::to_string(++n) + ".DAT");
    ASSERT_EQ(Create(path, Structure(kLen, {{{1, 4, 0, kInteger}}})), kOk);
    Handle a, b;
    ASSERT_EQ(a.Open(path), kOk);
    ASSERT_EQ(b.Open(path), kOk);
    for (int32_t i = 1; i <= 3; ++i) ASSERT_EQ(a.Insert(Record(kLen, {{1, I32(i)}})), kOk);
    EXPECT_EQ(c.run(a, b), c.status) << c.name;
    EXPECT_EQ(a.Close(), kOk);
    EXPECT_EQ(b.Close(), kOk);
  }
}

}  // namespace
}  // namespace btrieve::test
