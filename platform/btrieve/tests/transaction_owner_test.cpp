// Transactions across position blocks and files, and owner names checked on open.
#include <fstream>
#include <iterator>

#include "btrieve_fixture.h"

namespace btrieve::test {
namespace {

constexpr uint16_t kLen = 16;

class TransactionsAndOwners : public BtrieveTest {
 protected:
  void SetUp() override {
    BtrieveTest::SetUp();
    path_ = Path("T.DAT");
    ASSERT_EQ(Create(path_, Structure(kLen, {{{1, 4, 0, kUnsignedBinary}}})), kOk);
  }
  // Begin, end and abort name no file: each call passes a fresh zeroed position block and no data
  // or key. The tests rely on this to cover several handles with one transaction.
  static SHORT Txn(WORD op) {
    WORD len = 0;
    uint8_t pb[kPositionBlockSize] = {};
    return BTRCALL(op, pb, nullptr, &len, nullptr, 0, 0);
  }
  // Walks the records in physical order, without a key. Any status other than kOk ends the count,
  // not just the end of the file.
  static int Count(Handle& h) {
    int n = 0;
    for (SHORT s = h.Step(kStepFirst); s == kOk; s = h.Step(kStepNext)) ++n;
    return n;
  }
  std::string path_;
};

TEST_F(TransactionsAndOwners, AbortRollsBackAndEndKeeps) {
  Handle h;
  ASSERT_EQ(h.Open(path_), kOk);
  ASSERT_EQ(h.Insert(Record(kLen, {{1, U32(1)}})), kOk);
  EXPECT_EQ(Txn(kEndTransaction), kNoTransaction);
  EXPECT_EQ(Txn(kAbortTransaction), kNoTransaction);

  ASSERT_EQ(Txn(kBeginTransaction), kOk);
  // A second begin is refused even when it asks for the other kind, and the running transaction
  // stays open for the work below.
  EXPECT_EQ(Txn(kBeginTransaction + kConcurrentTransaction), kTransactionActive);
  ASSERT_EQ(h.Insert(Record(kLen, {{1, U32(2)}})), kOk);
  // Delete takes no key: it removes the current record, which this Get sets to record 1.
  ASSERT_EQ(h.Get(kGetEqual, 0, U32(1)), kOk);
  ASSERT_EQ(h.Delete(), kOk);
  // A file opened inside the transaction joins it.
  const std::string other = Path("U.DAT");
  ASSERT_EQ(Create(other, Structure(kLen, {{{1, 4, 0, kUnsignedBinary}}})), kOk);
  Handle u;
  ASSERT_EQ(u.Open(other), kOk);
  ASSERT_EQ(u.Insert(Record(kLen, {{1, U32(9)}})), kOk);
  ASSERT_EQ(u.Close(), kOk);  // closed inside: still rolled back with the rest
  ASSERT_EQ(u.Open(other), kOk);
  ASSERT_EQ(u.Insert(Record(kLen, {{1, U32(8)}})), kOk);
  ASSERT_EQ(u.Close(), kOk);
  // One insert and one delete cancel out: 1 + 1 - 1 = 1. The count is the same before and after
  // the abort, so the two key lookups below are what show that record 1 is back and record 2 is
  // gone.
  EXPECT_EQ(Count(h), 1);
  ASSERT_EQ(Txn(kAbortTransaction), kOk);
  EXPECT_EQ(Count(h), 1);
  EXPECT_EQ(h.Get(kGetEqual, 0, U32(1)), kOk);
  EXPECT_EQ(h.Get(kGetEqual, 0, U32(2)), kKeyNotFound);
  // The file created inside the transaction still opens after the abort; what went away are its
  // records 9 and 8, inserted through two separate opens.
  ASSERT_EQ(u.Open(other), kOk);
  EXPECT_EQ(Count(u), 0);

  ASSERT_EQ(Txn(kBeginTransaction + kConcurrentTransaction), kOk);
  ASSERT_EQ(h.Insert(Record(kLen, {{1, U32(3)}})), kOk);
  EXPECT_EQ(h.Insert(Record(kLen, {{1, U32(3)}})), kDuplicateKey);  // fails alone, the transaction goes on
  ASSERT_EQ(Txn(kEndTransaction), kOk);
  ASSERT_EQ(h.Close(), kOk);
  // Reopening shows that the committed state is read back by a new open: records 1 and 3, with the
  // refused duplicate adding nothing.
  ASSERT_EQ(h.Open(path_), kOk);
  EXPECT_EQ(Count(h), 2);
}

TEST_F(TransactionsAndOwners, OwnerIsCheckedOnOpen) {
  Handle h;
  ASSERT_EQ(h.Open(path_), kOk);
  ASSERT_EQ(h.Insert(Record(kLen, {{1, U32(1)}})), kOk);
  // The refused calls must leave the file without an owner, or the valid SetOwner that follows
  // would answer kOwnerAlreadySet.
  EXPECT_EQ(h.SetOwner("secret", kOwnerRequiredEncrypted), kOperationNotAllowed);
  EXPECT_EQ(h.SetOwner("secret", kOwnerReadOnlyEncrypted), kOperationNotAllowed);
  EXPECT_EQ(h.SetOwner("", kOwnerRequired), kInvalidOwner);
  ASSERT_EQ(h.SetOwner("secret", kOwnerRequired), kOk);
  EXPECT_EQ(h.SetOwner("other", kOwnerRequired), kOwnerAlreadySet);
  ASSERT_EQ(h.Close(), kOk);

  struct Attempt {
    const char* owner;
    SHORT status;
  };
  // The name is compared exactly: a missing name, another case and a longer name with the right
  // beginning are all refused. The right name comes last so that h stays open for the steps after
  // the loop.
  for (const Attempt& a : {Attempt{"", kInvalidOwner}, Attempt{"Secret", kInvalidOwner},
                           Attempt{"secretly", kInvalidOwner}, Attempt{"secret", kOk}}) {
    EXPECT_EQ(h.Open(path_, kOpenNormal, a.owner), a.status) << a.owner;
  }
  // The name is not in the file, only its digest.
  std::ifstream f(path_, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find("secret"), std::string::npos);

  ASSERT_EQ(h.ClearOwner(), kOk);
  ASSERT_EQ(h.SetOwner("reader", kOwnerReadOnlyAllowed), kOk);
  Handle r;
  ASSERT_EQ(r.Open(path_), kOk);  // without the name: read only
  EXPECT_EQ(r.Get(kGetFirst, 0), kOk);
  EXPECT_EQ(r.Insert(Record(kLen, {{1, U32(5)}})), kAccessDenied);
  // A handle opened without the name cannot remove the owner, while h, through which the name was
  // set, can do so on the next line.
  EXPECT_EQ(r.ClearOwner(), kInvalidOwner);
  ASSERT_EQ(h.ClearOwner(), kOk);
  ASSERT_EQ(r.Close(), kOk);
  // With the owner cleared, a new open without a name may write again.
  ASSERT_EQ(r.Open(path_), kOk);
  EXPECT_EQ(r.Insert(Record(kLen, {{1, U32(5)}})), kOk);
}

// Setting an owner is part of the transaction: after the abort the file opens without a name,
// where a kept owner would give kInvalidOwner.
TEST_F(TransactionsAndOwners, AbortTakesBackAnOwnerSetInside) {
  Handle h;
  ASSERT_EQ(h.Open(path_), kOk);
  ASSERT_EQ(Txn(kBeginTransaction), kOk);
  ASSERT_EQ(h.SetOwner("inside", kOwnerRequired), kOk);
  ASSERT_EQ(Txn(kAbortTransaction), kOk);
  ASSERT_EQ(h.Close(), kOk);
  EXPECT_EQ(h.Open(path_), kOk);
}

TEST_F(TransactionsAndOwners, ReadOnlyMode) {
  Handle h;
  ASSERT_EQ(h.Open(path_, kOpenReadOnly), kOk);
  EXPECT_EQ(h.Insert(Record(kLen, {{1, U32(1)}})), kAccessDenied);
}

}  // namespace
}  // namespace btrieve::test
