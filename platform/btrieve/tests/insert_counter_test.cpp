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

TEST_F(InsertCounters, ProcessesInsertingAtOnceTakeDifferentValues) {
  constexpr int kEach = 2000;
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t pids[2];
  for (int child = 0; child < 2; ++child) {
    pids[child] = fork();
    if (pids[child] == 0) {
      close(start[1]);
      WBTRVINIT(nullptr);
      Handle mine;
      if (mine.Open(path_) != kOk) _exit(1);
      char c;
      (void)read(start[0], &c, 1);  // both start when the pipe closes
      for (int i = 0; i < kEach; ++i) {
        if (mine.Insert(Record(kLen, {{5, Text(std::to_string(child) + "." + std::to_string(i), 8)}})) != kOk) {
          _exit(2);
        }
      }
      _exit(0);
    }
  }
  close(start[0]);
  close(start[1]);
  for (pid_t pid : pids) {
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
  }
  // The values are 1 to 4000 without a gap, in the order of the positions.
  int32_t expected = 1;
  uint32_t last = 0;
  for (SHORT s = h_.Get(kGetFirst, 0); s == kOk; s = h_.Get(kGetNext, 0), ++expected) {
    EXPECT_EQ(h_.record()[0] | h_.record()[1] << 8, expected);
    uint32_t p;
    ASSERT_EQ(h_.GetPosition(&p), kOk);
    EXPECT_GT(p, last);
    last = p;
  }
  EXPECT_EQ(expected, 2 * kEach + 1);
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
