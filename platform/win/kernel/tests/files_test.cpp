/*
 * Exercises the Windows file, directory and drive calls on real files in a temporary folder, and
 * checks many results from the Linux side through std::filesystem. Each test starts in the "work"
 * folder under its Windows name, with a Windows directory of its own beside it. Handles, drive
 * mappings and the current directory belong to the process, not to the fixture, so tests have to
 * put back what they change.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "temp_dir.h"
#include "win_kernel.h"
#include "win_kernel_debug.h"

namespace {

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    win::SetWindowsDirectoryFolder(dir_.File("windows"));
    std::filesystem::create_directories(dir_.File("work/Sub"));
    // base_ is the temporary folder's Windows name; the expected paths below are built on it.
    base_ = win::WindowsPathOf(dir_.Path());
    ASSERT_EQ(_chdir((base_ + "\\work").c_str()), 0);
  }
  void TearDown() override {
    // A test that leaves an entry in the handle report fails here. The reset then keeps that entry
    // out of the next test.
    EXPECT_EQ(win::KernelHandleReport(), "");
    win::ResetKernelHandles();
    // DrivesAndCurrentDirectories expects D: to be unmapped when it starts.
    win::SetDriveFolder('D', "");
  }
  TempDir dir_;
  std::string base_;
};

TEST_F(Files, CreateWriteSeekReadClose) {
  OFSTRUCT of;
  HFILE h = OpenFile("data.bin", &of, OF_CREATE | OF_WRITE);
  ASSERT_NE(h, HFILE_ERROR);
  EXPECT_EQ(std::string(of.szPathName), base_ + "\\work\\data.bin");
  EXPECT_EQ(of.nErrCode, 0u);
  EXPECT_EQ(_lwrite(h, "hello world", 11), 11u);
  // Origin 2 counts from the end and 0 from the start; the answer is the new position, here 11 and
  // then 5.
  EXPECT_EQ(_llseek(h, 0, 2), 11);
  EXPECT_EQ(_llseek(h, 5, 0), 5);
  // The position is 5 at this point, which is why the file ends up as the five bytes of "hello".
  EXPECT_EQ(_lwrite(h, "", 0), 0u) << "a write of nothing cuts the file here";
  char buf[32] = {};
  EXPECT_EQ(_lread(h, buf, 5), HFILE_ERROR) << "opened for writing only";
  EXPECT_EQ(_lclose(h), 0);
  EXPECT_EQ(std::filesystem::file_size(dir_.File("work/data.bin")), 5u);

  h = _lopen("DATA.BIN", OF_READ);
  ASSERT_NE(h, HFILE_ERROR) << "names match without case";
  EXPECT_EQ(_lread(h, buf, sizeof buf), 5u);
  EXPECT_STREQ(buf, "hello");
  EXPECT_EQ(_lread(h, buf, sizeof buf), 0u);
  EXPECT_EQ(_lwrite(h, "x", 1), HFILE_ERROR);
  EXPECT_EQ(_llseek(h, -1, 0), HFILE_ERROR);
  EXPECT_EQ(_lclose(h), 0);
  // This second close is deliberate. It enters the handle report, so the test clears the report
  // itself before TearDown demands an empty one.
  EXPECT_EQ(_lclose(h), HFILE_ERROR);
  EXPECT_EQ(win::FileHandleReport().doubleFreed.size(), 1u);
  win::ResetKernelHandles();
}

TEST_F(Files, OpenFileModes) {
  OFSTRUCT of;
  EXPECT_EQ(OpenFile("missing.txt", &of, OF_READ), HFILE_ERROR);
  // DOS error codes: 2 is file not found, and 3 below is path not found, because the directory
  // itself is missing.
  EXPECT_EQ(of.nErrCode, 2u);
  EXPECT_EQ(OpenFile("nodir\\x.txt", &of, OF_READ), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 3u);
  dir_.Write("work/Sub/Name.TXT", "abc");
  // OF_EXIST only tests for the file and leaves nothing open, so there is no handle to close.
  EXPECT_NE(OpenFile("sub\\name.txt", &of, OF_EXIST), HFILE_ERROR);
  // OF_PARSE fills in the full name without needing the file. It resolves "." and ".." and keeps
  // the case as typed.
  EXPECT_EQ(OpenFile("sub\\name.txt", &of, OF_PARSE), 0);
  EXPECT_EQ(std::string(of.szPathName), base_ + "\\work\\sub\\name.txt");
  EXPECT_EQ(OpenFile("..\\work\\.\\sub\\..\\Sub\\x", &of, OF_PARSE), 0);
  EXPECT_EQ(std::string(of.szPathName), base_ + "\\work\\Sub\\x");
  // OF_REOPEN takes the name from szPathName, here the one left by the parse just above, so the
  // name argument may be null.
  HFILE h = OpenFile(nullptr, &of, OF_REOPEN | OF_READ);
  EXPECT_EQ(h, HFILE_ERROR) << "the parsed name does not exist";
  EXPECT_NE(OpenFile("sub/name.txt", &of, OF_DELETE), HFILE_ERROR) << "forward slashes work as well";
  EXPECT_FALSE(std::filesystem::exists(dir_.File("work/Sub/Name.TXT")));
  EXPECT_EQ(OpenFile("sub\\name.txt", &of, OF_DELETE), HFILE_ERROR);
  // A bare name is searched for in the Windows directory after the current one.
  h = OpenFile("WIN.INI", &of, OF_READ);
  ASSERT_NE(h, HFILE_ERROR);
  // SetUp's new Windows directory supplied this WIN.INI; there is none in "work".
  EXPECT_EQ(win::MapPath(of.szPathName), dir_.File("windows/WIN.INI"));
  _lclose(h);
  EXPECT_EQ(OpenFile("sub", &of, OF_READ), HFILE_ERROR) << "a directory is no file";
  EXPECT_EQ(of.nErrCode, 5u);
}

// The check runs both ways while the first handle is open: the second open's access against what
// the first denies, and what the second denies against the access the first already has. In the
// fourth case the first handle writes and denies nothing, yet the second open fails because it
// wants to deny writing.
TEST_F(Files, ShareModesBetweenHandles) {
  dir_.Write("work/log.txt", "x");
  struct Case { int first; int second; bool opens; } cases[] = {
      {OF_READWRITE | OF_SHARE_DENY_WRITE, OF_READ | OF_SHARE_DENY_NONE, true},
      {OF_READWRITE | OF_SHARE_DENY_WRITE, OF_WRITE | OF_SHARE_DENY_NONE, false},
      {OF_READ | OF_SHARE_DENY_NONE, OF_READ | OF_SHARE_DENY_WRITE, true},
      {OF_WRITE | OF_SHARE_DENY_NONE, OF_READ | OF_SHARE_DENY_WRITE, false},
      {OF_READ | OF_SHARE_EXCLUSIVE, OF_READ, false},
      {OF_READ, OF_READ | OF_SHARE_EXCLUSIVE, false},
      {OF_READ | OF_SHARE_DENY_READ, OF_WRITE, true},
      {OF_READ | OF_SHARE_DENY_READ, OF_READ, false},
      {OF_READ, OF_READWRITE, true},
  };
  for (const Case& c : cases) {
    OFSTRUCT of;
    HFILE a = OpenFile("log.txt", &of, c.first);
    ASSERT_NE(a, HFILE_ERROR);
    // The other spelling shows that sharing is judged by the file, not by the text of the name.
    HFILE b = OpenFile("LOG.TXT", &of, c.second);
    EXPECT_EQ(b != HFILE_ERROR, c.opens) << std::hex << c.first << " then " << c.second;
    if (b != HFILE_ERROR) _lclose(b);
    else EXPECT_EQ(of.nErrCode, 32u);
    _lclose(a);
  }
}

TEST_F(Files, LcreatTruncatesAndMakesReadOnlyFiles) {
  dir_.Write("work/t.txt", "old contents");
  // Attribute 0 makes an ordinary file and 1 a read-only one. The handle can read as well as
  // write.
  HFILE h = _lcreat("t.txt", 0);
  ASSERT_NE(h, HFILE_ERROR);
  EXPECT_EQ(_lwrite(h, "new", 3), 3u);
  EXPECT_EQ(_llseek(h, 0, 0), 0);
  char buf[8] = {};
  EXPECT_EQ(_lread(h, buf, 8), 3u);
  _lclose(h);
  EXPECT_EQ(dir_.Read("work/t.txt"), "new");
  h = _lcreat("ro.txt", 1);
  ASSERT_NE(h, HFILE_ERROR);
  _lclose(h);
  struct stat st;
  stat(dir_.File("work/ro.txt").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0222, 0u);
}

TEST_F(Files, MakeDirectoryByDosPath) {
  ASSERT_EQ(_mkdir("Mail"), 0) << "relative to the current directory";
  EXPECT_TRUE(std::filesystem::is_directory(dir_.File("work/Mail")));
  EXPECT_EQ(_mkdir((base_ + "\\work\\Mail\\Out").c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir_.File("work/Mail/Out")));
  // Cleared so that the EEXIST below can only come from this call.
  errno = 0;
  EXPECT_EQ(_mkdir("MAIL"), -1) << "names match without regard to case";
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(_mkdir("nosuch\\deeper"), -1) << "one level at a time";
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(_mkdir(""), -1);
  EXPECT_EQ(_mkdir("Q:\\x"), -1) << "Q: is not mapped";
}

TEST_F(Files, DrivesAndCurrentDirectories) {
  char buf[260];
  ASSERT_NE(_getcwd(buf, sizeof buf), nullptr);
  EXPECT_EQ(std::string(buf), base_ + "\\work");
  EXPECT_EQ(_getcwd(buf, 3), nullptr) << "too small";
  EXPECT_EQ(_chdir("nosuch"), -1);
  EXPECT_EQ(_chdir("sub"), 0);
  _getcwd(buf, sizeof buf);
  EXPECT_EQ(std::string(buf), base_ + "\\work\\sub");
  EXPECT_EQ(_chdir(".."), 0);

  // Drives count from 1 for A:, so 3 is C: and 4 is D:.
  EXPECT_EQ(_chdrive(4), -1) << "D: is not mapped";
  win::SetDriveFolder('D', dir_.File("work"));
  EXPECT_EQ(_chdir("D:\\Sub"), 0) << "changes D:'s directory, not the current drive";
  EXPECT_EQ(_getdrive(), 3);
  EXPECT_EQ(_chdrive(4), 0);
  EXPECT_EQ(_getdrive(), 4);
  _getcwd(buf, sizeof buf);
  EXPECT_STREQ(buf, "D:\\Sub");
  EXPECT_EQ(win::MapPath("x.txt"), dir_.File("work/Sub/x.txt"));
  // The current directory is D:\Sub, but the leading backslash starts at the root, so ".." has
  // nowhere to go.
  EXPECT_EQ(win::MapPath("\\..\\x"), "") << "nothing above a drive's root";
  EXPECT_EQ(win::MapPath("\\\\server\\share"), "") << "no network names";
  EXPECT_EQ(win::WindowsPathOf(dir_.File("work/Sub")), "D:\\Sub") << "the deepest mapping wins";
  // Goes back to C: before TearDown unmaps D:.
  EXPECT_EQ(_chdrive(3), 0);
  _getdcwd(4, buf, sizeof buf);
  EXPECT_STREQ(buf, "D:\\Sub") << "each drive keeps its directory";
}

TEST_F(Files, ErrorModeIsKept) {
  // SetErrorMode answers with the mode it replaces, so the call that restores the old mode also
  // shows that the new one was kept.
  const UINT before = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  EXPECT_EQ(SetErrorMode(before), static_cast<UINT>(SEM_NOOPENFILEERRORBOX));
}

}  // namespace
