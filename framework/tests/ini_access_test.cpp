#include "ini_access.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "qvl_container.h"
#include "temp_dir.h"
#include "windows.h"

namespace {

namespace fs = std::filesystem;

class IniFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    win::SetWindowsDirectoryFolder(root_ + "/WINDOWS");
    SetIniFileName("TOLVEX20.INI");
    qv::SetResourceModule(0);
    qv::ResetDebugLog();
  }
  void TearDown() override {
    win::DetachModuleResources(kModule);
    qv::SetResourceModule(0);
    SetIniFileName("TOLVEX20.INI");
  }
  static std::string Read(const std::string& path) { return TempDir::Read(path); }
  static constexpr HINSTANCE kModule = 0x4321;
  TempDir dir_{"iniaccess"};
  // Must stay below dir_: members are initialised in the order of declaration, and this one asks
  // dir_ for its path.
  const std::string root_ = dir_.Path();
};

TEST_F(IniFiles, ReadsAndWritesGoToTheProductIniFile) {
  EXPECT_STREQ(GetIniFileName(), "TOLVEX20.INI");
  EXPECT_TRUE(WriteIniString("SNMP", "retries", "3"));
  char buffer[32];
  EXPECT_EQ(ReadIniString("SNMP", "retries", "x", buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "3");
  EXPECT_EQ(ReadIniInt("snmp", "RETRIES", 9), 3u) << "sections and keys without case";
  EXPECT_EQ(ReadIniInt("SNMP", "noSuchKey", 9), 9u);
  EXPECT_NE(Read(root_ + "/WINDOWS/TOLVEX20.INI").find("retries=3"), std::string::npos);

  EXPECT_FALSE(SetIniFileName(nullptr));
  std::string longName(200, 'A');
  EXPECT_TRUE(SetIniFileName(longName.c_str()));
  // A name that is too long is accepted but cut: of the 200 characters given, 127 are kept.
  EXPECT_EQ(std::string(GetIniFileName()), longName.substr(0, 127));
}

TEST_F(IniFiles, TheModuleCanNameItsOwnIniFile) {
  qv::SetResourceModule(kModule);
  WriteIniString("A", "k", "before");  // no resource yet: the default name, looked up again next time
  // Type 10 is RT_RCDATA; the data is the file name's characters with their closing zero.
  std::vector<win::qvl::Entry> entries{{{10, ""}, {0, "INIACCESS_INI_FILE_NAME"}, {'M', 'Y', '.', 'I', 'N', 'I', 0}}};
  std::vector<uint8_t> image = win::qvl::Write(entries);
  std::string error;
  ASSERT_TRUE(win::AttachModuleResources(kModule, image.data(), image.size(), &error)) << error;
  EXPECT_TRUE(WriteIniString("A", "k", "after"));
  // The module's resource wins over the name that SetUp set.
  EXPECT_STREQ(GetIniFileName(), "MY.INI");
  EXPECT_NE(Read(root_ + "/WINDOWS/MY.INI").find("k=after"), std::string::npos);
  EXPECT_NE(Read(root_ + "/WINDOWS/TOLVEX20.INI").find("k=before"), std::string::npos);
}

TEST_F(IniFiles, ChangeToIniDirectory) {
  fs::create_directories(root_ + "/maps");
  WriteIniString("Paths", "maps", (root_ + "/maps").c_str());
  WriteIniString("Paths", "gone", (root_ + "/nowhere").c_str());
  char before[260];
  _getcwd(before, sizeof before);
  EXPECT_TRUE(ChangeToIniDirectory("Paths", "empty")) << "no value: nothing to do";
  EXPECT_FALSE(ChangeToIniDirectory("Paths", "gone"));
  char now[260];
  _getcwd(now, sizeof now);
  // A failed change leaves the working directory where it was.
  EXPECT_STREQ(now, before);
  EXPECT_TRUE(ChangeToIniDirectory("Paths", "maps"));
  _getcwd(now, sizeof now);
  EXPECT_EQ(win::MapPath(now), root_ + "/maps");
  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow.
  _chdir(before);
}

class DebugLog : public IniFiles {
 protected:
  // The reset comes last, so that the new entries count and not settings taken up earlier.
  void Configure(const std::string& file, const char* on = "1") {
    WritePrivateProfileString("Preferences", "Debug", on, "TOOL.INI");
    WritePrivateProfileString("Preferences", "File", file.c_str(), "TOOL.INI");
    qv::ResetDebugLog();
  }
};

TEST_F(DebugLog, TextsAreAppendedAndAClosingCtrlZIsWrittenOver) {
  std::string log = root_ + "/DEBUG.LOG";
  std::ofstream(log, std::ios::binary) << "old\x1A";
  Configure(log);
  EXPECT_EQ(IsDebugOn(), 1);
  DebugOut("first", TRUE);
  DebugOut("second", FALSE);
  // The Ctrl-Z at offset 3 is replaced by the "f" of the first text. TRUE ends a text with CR LF,
  // FALSE adds nothing.
  EXPECT_EQ(Read(log), "oldfirst\r\nsecond");
}

TEST_F(DebugLog, ANewOrEmptyFileIsWrittenFromItsStart) {
  std::string created = root_ + "/NEW.LOG";
  Configure(created);
  DebugOut("line", TRUE);
  EXPECT_EQ(Read(created), "line\r\n");
  std::string empty = root_ + "/EMPTY.LOG";
  // A file of zero bytes has no last byte that could be a Ctrl-Z, so the text has to start at
  // offset 0.
  std::ofstream(empty, std::ios::binary).flush();
  Configure(empty);
  DebugOut("x", FALSE);
  EXPECT_EQ(IsDebugOn(), 1) << "an empty file does not switch tracing off";
  EXPECT_EQ(Read(empty), "x");
}

TEST_F(DebugLog, AFileThatCannotBeWrittenSwitchesTracingOff) {
  std::string log = root_ + "/missing/DEBUG.LOG";
  Configure(log);
  DebugOut("lost", TRUE);
  EXPECT_EQ(IsDebugOn(), 0);
  // From here on the path could be written. That the file still does not appear shows that tracing
  // stayed off, not that a second open failed.
  fs::create_directories(root_ + "/missing");
  DebugOut("still lost", TRUE);
  EXPECT_FALSE(fs::exists(log)) << "later calls write nothing";

  std::string off = root_ + "/OFF.LOG";
  Configure(off, "0");
  DebugOut("nothing", TRUE);
  EXPECT_EQ(IsDebugOn(), 0);
  EXPECT_FALSE(fs::exists(off));
}

}  // namespace

namespace {

// The default name lies in the Windows directory, whatever directory is current.
TEST_F(DebugLog, ABareNameIsWrittenInTheWindowsDirectory) {
  Configure("DEBUGOUT.LOG");
  fs::create_directories(root_ + "/elsewhere");
  char before[512];
  _getcwd(before, sizeof before);
  ASSERT_EQ(_chdir((root_ + "/elsewhere").c_str()), 0);
  DebugOut("here", TRUE);
  _chdir(before);
  EXPECT_EQ(Read(root_ + "/WINDOWS/DEBUGOUT.LOG"), "here\r\n");
  EXPECT_FALSE(fs::exists(root_ + "/elsewhere/DEBUGOUT.LOG"));
}

// A symbolic link at the log's name is not followed: its target is left alone and tracing stops.
TEST_F(DebugLog, ASymbolicLinkAtTheNameIsNotFollowed) {
  const std::string target = root_ + "/precious.txt";
  std::ofstream(target, std::ios::binary) << "keep";
  fs::create_symlink(target, root_ + "/WINDOWS/DEBUGOUT.LOG");
  Configure("DEBUGOUT.LOG");
  DebugOut("appended", TRUE);
  EXPECT_EQ(Read(target), "keep");
  EXPECT_EQ(IsDebugOn(), 0);
}

}  // namespace
