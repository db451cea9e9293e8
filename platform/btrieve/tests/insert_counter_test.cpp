// The auto-increment value and position an Insert takes after what the process does not see coming:
// another process's inserts, deletes, failed inserts and aborted transactions.
#include <sys/wait.h>
#include <unistd.h>

#include "btrieve_fixture.h"

namespace btrieve::test {
namespace {

constexpr uint16_t kLen = 40;

class InsertCounters : public BtrieveTest {
 protected:
  void SetUp() override {
    BtrieveTest::SetUp();
    path_ = Path("COUNT.DAT");
    ASSERT_EQ(Create(path_, Structure(kLen, {{{1, 4, 0, kAutoIncrement}}, {{5, 8, 0, kString}}})), kOk);
    ASSERT_EQ(h_.Open(path_), kOk);
  }
  // Inserts with the auto-increment value left to the file; answers the value and the position taken.
  SHORT Insert(const std::string& name, int32_t* value, uint32_t* position) {
    const SHORT s = h_.Insert(Record(kLen, {{5, Text(name, 8)}}));
    if (s != kOk) return s;
    *value = static_cast<int32_t>(h_.record()[0] | h_.record()[1] << 8 | h_.record()[2] << 16 | h_.record()[3] << 24);
    return h_.GetPosition(position);
  }
  static SHORT Txn(WORD op) {
    WORD len = 0;
    uint8_t pb[kPositionBlockSize] = {};
    return BTRCALL(op, pb, nullptr, &len, nullptr, 0, 0);
  }
  std::string path_;
  Handle h_;
};

TEST_F(InsertCounters, AnotherProcessesInsertsAreCountedIn) {
  int32_t v;
  uint32_t p;
  ASSERT_EQ(Insert("a", &v, &p), kOk);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(p, 1u);
  const pid_t pid = fork();
  if (pid == 0) {
    WBTRVINIT(nullptr);
    Handle other;
    if (other.Open(path_) != kOk) _exit(1);
    for (const char* name : {"b", "c"}) {
      if (other.Insert(Record(kLen, {{5, Text(name, 8)}})) != kOk) _exit(2);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(Insert("d", &v, &p), kOk);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(p, 4u);
}

TEST_F(InsertCounters, DeletingTheHighestValueGivesItBackButNotItsPosition) {
  int32_t v;
  uint32_t p;
  for (const char* name : {"a", "b", "c"}) ASSERT_EQ(Insert(name, &v, &p), kOk);
  ASSERT_EQ(h_.Get(kGetLast, 0), kOk);
  ASSERT_EQ(h_.Delete(), kOk);
  ASSERT_EQ(Insert("d", &v, &p), kOk);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(p, 4u);

  // The same inside a transaction, where nothing is committed between the calls.
  ASSERT_EQ(Txn(kBeginTransaction), kOk);
  ASSERT_EQ(Insert("e", &v, &p), kOk);
  ASSERT_EQ(h_.Get(kGetLast, 0), kOk);
  ASSERT_EQ(h_.Delete(), kOk);
  ASSERT_EQ(Insert("f", &v, &p), kOk);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(p, 6u);
  ASSERT_EQ(Txn(kEndTransaction), kOk);
}

TEST_F(InsertCounters, AFailedInsertTakesNothing) {
  int32_t v;
  uint32_t p;
  ASSERT_EQ(Insert("a", &v, &p), kOk);
  EXPECT_EQ(Insert("a", &v, &p), kDuplicateKey);
  // A value given by the caller counts, even when the insert after it leaves the value to the file.
  ASSERT_EQ(h_.Insert(Record(kLen, {{1, I32(7)}, {5, Text("b", 8)}})), kOk);
  ASSERT_EQ(Insert("c", &v, &p), kOk);
  EXPECT_EQ(v, 8);
  EXPECT_EQ(p, 3u);
}

TEST_F(InsertCounters, AnAbortedTransactionTakesItsValuesBack) {
  int32_t v;
  uint32_t p;
  ASSERT_EQ(Insert("a", &v, &p), kOk);
  ASSERT_EQ(Txn(kBeginTransaction), kOk);
  ASSERT_EQ(Insert("b", &v, &p), kOk);
  ASSERT_EQ(Insert("c", &v, &p), kOk);
  EXPECT_EQ(v, 3);
  ASSERT_EQ(Txn(kAbortTransaction), kOk);
  ASSERT_EQ(Insert("d", &v, &p), kOk);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(p, 2u);

  ASSERT_EQ(Txn(kBeginTransaction), kOk);
  ASSERT_EQ(Insert("e", &v, &p), kOk);
  ASSERT_EQ(Txn(kEndTransaction), kOk);
  ASSERT_EQ(Insert("f", &v, &p), kOk);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(p, 4u);
}

}  // namespace
}  // namespace btrieve::test
