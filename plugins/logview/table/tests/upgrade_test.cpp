// The upgrade when it cannot finish: a disk that fills on the way, a process killed on the way. The
// old file stays whole and usable, and no partial new file is left as the trap file.
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstring>
#include <thread>

#include "table_fixture.h"
#include "trap_file.h"
#include "upgrade_fixture.h"

namespace btr_test {
namespace {

namespace fs = std::filesystem;

class Upgrade : public TableTest {};

TEST_F(Upgrade, ADiskThatFillsKeepsTheOldFileWhole) {
  const auto old = WriteOldFile(*this, 3000);
  const uintmax_t size = fs::file_size(TrapFile());
  const std::string saved = root_ + "/saved.DAT";
  fs::rename(TrapFile(), saved);
  // A file system with room for the old file and a little more, not for a copy beside it.
  const std::string options = "size=" + std::to_string(size + 256 * 1024);
  if (mount("tmpfs", LinuxData().c_str(), "tmpfs", 0, options.c_str()) != 0) {
    GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << "): the disk-full case is not run";
  }
  struct Unmount {
    std::string path;
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{LinuxData()};
  fs::copy_file(saved, TrapFile());
  const std::string before = Read(TrapFile());

  EXPECT_FALSE(btr::CheckTrapFile(0));
  EXPECT_EQ(Read(TrapFile()), before);
  EXPECT_EQ(RecordsOf(TrapFile()), old);
  // The partial new file is gone.
  for (const auto& entry : fs::directory_iterator(LinuxData()))
    EXPECT_EQ(entry.path().filename().string().substr(0, 11), "QVTRAP2.DAT") << entry.path();
  bool diskFull = false;
  for (const SeenBox& box : Boxes()) diskFull = diskFull || box.text.find("The disk is full") != std::string::npos;
  EXPECT_TRUE(diskFull);
}

TEST_F(Upgrade, AKilledUpgradeLeavesTheOldFileUsable) {
  const auto old = WriteOldFile(*this, 20000);
  const std::string before = Read(TrapFile());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    btr::StartBtrieve("/m:40");
    _exit(btr::CheckTrapFile(0) ? 0 : 1);
  }
  // Killed once the new file has records in it.
  bool copying = false;
  for (int i = 0; i < 20000 && !copying; ++i) {
    for (const auto& entry : fs::directory_iterator(LinuxData())) {
      std::error_code ec;
      if (entry.path().filename() != "QVTRAP2.DAT" && entry.path().extension() != ".DAT-wal" &&
          fs::file_size(entry.path(), ec) > 256 * 1024) {
        copying = true;
      }
    }
    if (!copying) std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(copying) << "the upgrade never began copying";
  ASSERT_TRUE(WIFSIGNALED(status)) << "the upgrade ended before it could be killed";

  EXPECT_EQ(Read(TrapFile()), before);
  EXPECT_EQ(RecordsOf(TrapFile()).size(), old.size());
  EXPECT_TRUE(IntegrityOk(TrapFile()));
  // Usable: the next start upgrades it.
  ASSERT_TRUE(btr::CheckTrapFile(0));
  EXPECT_TRUE(IntegrityOk(TrapFile()));
  EXPECT_EQ(RecordsOf(TrapFile()).size(), old.size());
}

}  // namespace
}  // namespace btr_test
