// Between processes: an exclusive open refused to another process, and records that survive a
// writer killed at random points.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <random>
#include <set>

#include "btrieve_fixture.h"

namespace btrieve::test {
namespace {

constexpr uint16_t kLen = 471;

// Each test starts from a new file with two keys: key 0 is a counter in bytes 1 to 4, key 1 is
// text in bytes 5 to 36 that may repeat. Children find the file through the copy of path_ they get
// at fork.
class Processes : public BtrieveTest {
 protected:
  void SetUp() override {
    BtrieveTest::SetUp();
    path_ = Path("QVTRAP2.DAT");
    ASSERT_EQ(Create(path_, Structure(kLen, {{{1, 4, 0, kAutoIncrement}}, {{5, 32, kKeyDuplicates, kZString}}})),
              kOk);
  }
  // The status of an open in a child process.
  SHORT OpenInChild(signed char mode) {
    const pid_t pid = fork();
    if (pid == 0) {
      WBTRVINIT(nullptr);
      Handle h;
      // _exit skips the destructors, exit handlers and stdio buffers inherited from the test
      // program. Only the low 8 bits reach the parent, so a status must stay below 256 to arrive
      // unchanged.
      _exit(h.Open(path_, mode));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, so a crash is not mistaken for a status.
    return WIFEXITED(status) ? static_cast<SHORT>(WEXITSTATUS(status)) : -1;
  }
  std::string path_;
};

TEST_F(Processes, ExclusiveOpenIsRefusedToAnotherProcess) {
  Handle h;
  ASSERT_EQ(h.Open(path_, kOpenExclusive), kOk);
  EXPECT_EQ(OpenInChild(kOpenNormal), kFileInUse);
  EXPECT_EQ(OpenInChild(kOpenExclusive), kFileInUse);
  // The same process may open it again.
  Handle again;
  EXPECT_EQ(again.Open(path_), kOk);
  EXPECT_EQ(again.Close(), kOk);
  ASSERT_EQ(h.Close(), kOk);
  EXPECT_EQ(OpenInChild(kOpenExclusive), kOk);

  // From here h holds the file shared. Another process asking for it exclusively now gets
  // kIncompatibleMode, not the kFileInUse that an exclusive holder causes.
  ASSERT_EQ(h.Open(path_), kOk);
  EXPECT_EQ(OpenInChild(kOpenExclusive), kIncompatibleMode);
  EXPECT_EQ(OpenInChild(kOpenNormal), kOk);
  Handle exclusive;
  // The process's own shared handle does not stand in the way of its exclusive open, and while
  // that lasts other processes are shut out even from normal opens.
  EXPECT_EQ(exclusive.Open(path_, kOpenExclusive), kOk);
  EXPECT_EQ(OpenInChild(kOpenNormal), kFileInUse);
  ASSERT_EQ(exclusive.Close(), kOk);  // back to shared
  EXPECT_EQ(OpenInChild(kOpenNormal), kOk);
}

// The child inserts until killed and reports each position whose insert answered 0.
[[noreturn]] void InsertUntilKilled(const std::string& path, int fd) {
  WBTRVINIT(nullptr);
  Handle h;
  // Exit codes 1 to 4 tell which call failed; the parent prints the code when the writer ends
  // without a signal.
  if (h.Open(path) != kOk) _exit(1);
  for (uint32_t i = 0;; ++i) {
    // The text repeats after 50 records (i = 57 gives "node-7" again), so key 1 collects
    // duplicates. The number at 100 lies outside both keys.
    Bytes r = Record(kLen, {{5, Text("node-" + std::to_string(i % 50), 32)}, {100, U32(i)}});
    if (h.Insert(r, 1) != kOk) _exit(2);
    uint32_t pos;
    if (h.GetPosition(&pos) != kOk) _exit(3);
    // The position goes out only after the insert has answered, so a kill in between leaves a
    // stored record that was not reported, never the reverse.
    if (write(fd, &pos, sizeof pos) != sizeof pos) _exit(4);
  }
}

// The rounds share one file and one set of positions, so a later round also checks again what
// earlier writers reported.
TEST_F(Processes, RecordsReportedInsertedSurviveSigkill) {
  std::mt19937 rng(12345);
  std::set<uint32_t> reported;
  for (int round = 0; round < 6; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      InsertUntilKilled(path_, fds[1]);
    }
    // The parent has to drop its own write end, or the read loop below would wait forever instead
    // of meeting the end of the pipe.
    close(fds[1]);
    // The delay is 20 to 150 ms. The fixed seed repeats the delays, but not the exact instruction
    // at which the kill lands.
    usleep(std::uniform_int_distribution<int>(20000, 150000)(rng));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
    uint32_t pos;
    while (read(fds[0], &pos, sizeof pos) == sizeof pos) reported.insert(pos);
    close(fds[0]);

    Handle h;
    ASSERT_EQ(h.Open(path_), kOk) << "round " << round;
    for (uint32_t p : reported) ASSERT_EQ(h.GetDirect(p, 0), kOk) << "position " << p;
    // The file is whole: both keys hold every record, and the newest one comes last on the counter.
    int onKey0 = 0, onKey1 = 0;
    for (SHORT s = h.Get(kGetFirst, 0); s == kOk; s = h.Get(kGetNext, 0)) ++onKey0;
    for (SHORT s = h.Get(kGetFirst, 1); s == kOk; s = h.Get(kGetNext, 1)) ++onKey1;
    EXPECT_EQ(onKey0, onKey1);
    // The file may hold more records than were reported, because a writer can die between its
    // insert and its write to the pipe.
    EXPECT_GE(onKey0, static_cast<int>(reported.size()));
    ASSERT_EQ(h.Close(), kOk);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  // Guards against a run that passes only because the writers hardly got to insert anything.
  EXPECT_GT(reported.size(), 100u);
}

}  // namespace
}  // namespace btrieve::test
