// A full disk: a small tmpfs of the test's own (in a mount namespace of its own, so nothing outlives
// the test) fills while the record manager writes. Skipped where mounting is not allowed.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "btrieve_fixture.h"

namespace btrieve::test {
namespace {

constexpr uint16_t kLen = 4000;  // about a page a record, so a transaction outgrows the page cache soon

Bytes Numbered(uint32_t i) { return Record(kLen, {{5, Text("node-" + std::to_string(i % 7), 32)}, {200, U32(i)}}); }

class DiskFull : public BtrieveTest {
 protected:
  void SetUp() override {
    BtrieveTest::SetUp();
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      GTEST_SKIP() << "no mount namespace for a small tmpfs: " << std::strerror(errno);
    }
    mnt_ = Path("tmpfs");
    ASSERT_EQ(mkdir(mnt_.c_str(), 0700), 0);
    if (mount("tmpfs", mnt_.c_str(), "tmpfs", 0, "size=8m") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
    }
    mounted_ = true;
    path_ = mnt_ + "/QVTRAP2.DAT";
    ASSERT_EQ(Create(path_, Structure(kLen, {{{1, 4, 0, kAutoIncrement}}, {{5, 32, kKeyDuplicates, kZString}}})),
              kOk);
  }
  void TearDown() override {
    WBTRVSTOP();
    if (mounted_) umount2(mnt_.c_str(), MNT_DETACH);
    BtrieveTest::TearDown();
  }

  // Takes the rest of the tmpfs but `leave` bytes.
  void Fill(size_t leave) {
    const std::string ballast = mnt_ + "/ballast";
    const int fd = ::open(ballast.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    std::vector<char> chunk(4096, 'b');
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ASSERT_EQ(::ftruncate(fd, size > static_cast<off_t>(leave) ? size - static_cast<off_t>(leave) : 0), 0);
    ::close(fd);
  }
  void Free() { ::unlink((mnt_ + "/ballast").c_str()); }

  // Records in the file as another connection sees it (through SQLite's default VFS).
  int CommittedRecords() {
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT count(*) FROM records", -1, &st, nullptr) == SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW) {
        n = sqlite3_column_int(st, 0);
      }
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
  }

  // Inserts until an insert fails; its status, and how many went in.
  SHORT InsertUntilFull(Handle& h, uint32_t from, uint32_t* inserted) {
    for (uint32_t i = from; i < from + 20000; ++i) {
      const SHORT s = h.Insert(Numbered(i), 1);
      if (s != kOk) return s;
      ++*inserted;
    }
    return kOk;
  }

  std::string mnt_, path_;
  bool mounted_ = false;
};

TEST_F(DiskFull, TransactionStaysOneAndAbortRestores) {
  Handle h;
  ASSERT_EQ(h.Open(path_), kOk);
  for (uint32_t i = 0; i < 5; ++i) ASSERT_EQ(h.Insert(Numbered(i), 1), kOk);
  Fill(256 * 1024);
  ASSERT_EQ(BTRCALL(kBeginTransaction, nullptr, nullptr, nullptr, nullptr, 0, 0), kOk);
  uint32_t inserted = 0;
  EXPECT_EQ(InsertUntilFull(h, 100, &inserted), kDiskFull);
  EXPECT_GT(inserted, 0u);
  Free();
  // Space is back; the transaction is still the caller's: nothing of it reaches the file.
  const SHORT after = h.Insert(Numbered(99999), 1);
  EXPECT_EQ(after, kDiskFull);
  EXPECT_EQ(CommittedRecords(), 5);
  EXPECT_EQ(BTRCALL(kAbortTransaction, nullptr, nullptr, nullptr, nullptr, 0, 0), kOk);
  EXPECT_EQ(CommittedRecords(), 5);
  int n = 0;
  for (SHORT s = h.Get(kGetFirst, 0, {}, 4096); s == kOk; s = h.Get(kGetNext, 0, {}, 4096)) ++n;
  EXPECT_EQ(n, 5);
  // The file works as before: a new insert goes in and is committed.
  EXPECT_EQ(h.Insert(Numbered(6), 1), kOk);
  EXPECT_EQ(CommittedRecords(), 6);
}

TEST_F(DiskFull, EndOfALostTransactionAnswersDiskFullAndCommitsNothing) {
  Handle h;
  ASSERT_EQ(h.Open(path_), kOk);
  for (uint32_t i = 0; i < 5; ++i) ASSERT_EQ(h.Insert(Numbered(i), 1), kOk);
  Fill(256 * 1024);
  ASSERT_EQ(BTRCALL(kBeginTransaction, nullptr, nullptr, nullptr, nullptr, 0, 0), kOk);
  uint32_t inserted = 0;
  EXPECT_EQ(InsertUntilFull(h, 100, &inserted), kDiskFull);
  Free();
  h.Insert(Numbered(99999), 1);
  EXPECT_EQ(BTRCALL(kEndTransaction, nullptr, nullptr, nullptr, nullptr, 0, 0), kDiskFull);
  EXPECT_EQ(CommittedRecords(), 5);
  EXPECT_EQ(BTRCALL(kEndTransaction, nullptr, nullptr, nullptr, nullptr, 0, 0), kNoTransaction);
}

// The commit of a transaction too big for the space left fails whole, and it stays failed.
TEST_F(DiskFull, EndThatCannotBeWrittenAnswersDiskFull) {
  Handle h;
  ASSERT_EQ(h.Open(path_), kOk);
  ASSERT_EQ(h.Insert(Numbered(0), 1), kOk);
  Fill(96 * 1024);
  ASSERT_EQ(BTRCALL(kBeginTransaction, nullptr, nullptr, nullptr, nullptr, 0, 0), kOk);
  for (uint32_t i = 1; i <= 60; ++i) ASSERT_EQ(h.Insert(Numbered(i), 1), kOk);
  EXPECT_EQ(BTRCALL(kEndTransaction, nullptr, nullptr, nullptr, nullptr, 0, 0), kDiskFull);
  Free();
  EXPECT_EQ(CommittedRecords(), 1);
  EXPECT_EQ(h.Insert(Numbered(61), 1), kOk);
  EXPECT_EQ(CommittedRecords(), 2);
}

// Reads go on while the disk is full; writes answer 18 until space returns.
TEST_F(DiskFull, ReadsWorkAfterAFailedWrite) {
  Handle h;
  ASSERT_EQ(h.Open(path_), kOk);
  for (uint32_t i = 0; i < 3; ++i) ASSERT_EQ(h.Insert(Numbered(i), 1), kOk);
  Fill(0);
  uint32_t inserted = 0;
  ASSERT_EQ(InsertUntilFull(h, 10, &inserted), kDiskFull);
  const int records = 3 + static_cast<int>(inserted);
  EXPECT_EQ(h.Get(kGetFirst, 0, {}, 4096), kOk);
  EXPECT_EQ(h.Step(kStepFirst, 4096), kOk);
  Bytes block;
  EXPECT_EQ(h.Stat(&block), kOk);
  int n = 0;
  for (SHORT s = h.Get(kGetFirst, 1, {}, 4096); s == kOk; s = h.Get(kGetNext, 1, {}, 4096)) ++n;
  EXPECT_EQ(n, records);
  EXPECT_EQ(h.Insert(Numbered(50), 1), kDiskFull);
  Free();
  EXPECT_EQ(h.Insert(Numbered(51), 1), kOk);
  EXPECT_EQ(CommittedRecords(), records + 1);
}

// An insert that answered 18 is not in the file after the process is killed once space is back.
TEST_F(DiskFull, FailedInsertNeverComesBackAfterAKill) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    WBTRVINIT(nullptr);
    Handle h;
    if (h.Open(path_) != kOk) _exit(1);
    for (uint32_t i = 0; i < 3; ++i) {
      if (h.Insert(Numbered(i), 1) != kOk) _exit(2);
    }
    Fill(0);
    uint32_t inserted = 0;
    // The failed insert carries a number of its own.
    const SHORT s = InsertUntilFull(h, 1000, &inserted);
    Free();
    const uint32_t report[2] = {static_cast<uint32_t>(s), 3 + inserted};
    if (write(fds[1], report, sizeof report) != sizeof report) _exit(3);
    // Space is back: whatever the write layer still held would go out with the next lock or read.
    Bytes block;
    h.Stat(&block);
    h.Get(kGetFirst, 0, {}, 4096);
    pause();
    _exit(0);
  }
  close(fds[1]);
  uint32_t report[2] = {};
  ASSERT_EQ(read(fds[0], report, sizeof report), static_cast<ssize_t>(sizeof report));
  close(fds[0]);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  ASSERT_EQ(report[0], kDiskFull);
  EXPECT_EQ(CommittedRecords(), static_cast<int>(report[1]));
  Handle h;
  ASSERT_EQ(h.Open(path_), kOk);
  int n = 0;
  for (SHORT s = h.Get(kGetFirst, 0, {}, 4096); s == kOk; s = h.Get(kGetNext, 0, {}, 4096)) ++n;
  EXPECT_EQ(n, static_cast<int>(report[1]));
}

}  // namespace
}  // namespace btrieve::test
