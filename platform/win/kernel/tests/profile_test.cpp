/*
 * Tests reading, listing, writing and deleting profile entries, the refusal of bad writes, and the
 * replacement of the file on disk. The fixture makes a fresh Windows directory, which also brings
 * the three default profiles, and writes a TEST.INI whose odd lines are the edge cases the tests
 * look up. Reads go through the profile calls, while writes are also checked against the raw bytes
 * of the file. The last test follows a read problem to the box set with SetSettingProblemBox.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "win_kernel.h"

namespace {

// Each test gets its own Windows directory and a file in it.
class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    win::SetWindowsDirectoryFolder(dir_.Path());
    // The second [snmp] and the second dup show that the first match wins, and the comments and
    // the line without '=' must survive rewrites. Changing a key here also changes the list that
    // EnumeratesKeysAndSections expects.
    dir_.Write("TEST.INI",
               "; leading comment\r\n"
               "[SNMP]\r\n"
               "community = public \r\n"
               "Timeout=65\r\n"
               "quoted=\"  spaced  \"\r\n"
               "empty=\r\n"
               "negative=-1\r\n"
               "big=70000\r\n"
               "lead=12abc\r\n"
               "letters=abc\r\n"
               "plus=+7\r\n"
               "not a key line\r\n"
               "; comment inside\r\n"
               "dup=first\r\n"
               "DUP=second\r\n"
               "\r\n"
               "[Language]\r\n"
               "Path=C:\\TOLVEX\\LANG\r\n"
               "[snmp]\r\n"
               "later=ignored\r\n");
  }
  std::string Get(const char* section, const char* key, const char* def = "dflt", int size = 256) {
    // Filled with '#' so that the terminator found by strlen is one the call wrote, not a zero
    // that was there before.
    std::vector<char> buf(static_cast<size_t>(size) + 1, '#');
    const int n = GetPrivateProfileString(section, key, def, buf.data(), size, "TEST.INI");
    EXPECT_EQ(n, static_cast<int>(std::strlen(buf.data())));
    return buf.data();
  }
  std::string List(const char* section, int size = 256) {
    std::vector<char> buf(static_cast<size_t>(size), '#');
    const int n = GetPrivateProfileString(section, nullptr, "", buf.data(), size, "TEST.INI");
    // The list has NULs between its names, so its length must come from n; strlen would stop after
    // the first name.
    return std::string(buf.data(), static_cast<size_t>(n));
  }
  TempDir dir_;
};

// The size includes the terminator: 4 gives "pub" and 1 gives an empty string. Quotes are removed
// but the blanks inside them stay, while a default loses its trailing blanks. An empty value
// counts as found, so the default is not used.
TEST_F(Profile, StringReads) {
  struct { const char* section; const char* key; const char* def; int size; std::string expected; } cases[] = {
      {"SNMP", "community", "x", 256, "public"},
      {"snmp", "COMMUNITY", "x", 256, "public"},
      {"SNMP", "quoted", "x", 256, "  spaced  "},
      {"SNMP", "empty", "x", 256, ""},
      {"SNMP", "missing", "fallback", 256, "fallback"},
      {"SNMP", "missing", "trailing   ", 256, "trailing"},
      {"SNMP", "missing", nullptr, 256, ""},
      {"Nowhere", "community", "d", 256, "d"},
      {"SNMP", "community", "x", 4, "pub"},
      {"SNMP", "community", "x", 1, ""},
      {"SNMP", "dup", "x", 256, "first"},
      {"SNMP", "later", "x", 256, "x"},
      {"SNMP", "not a key line", "x", 256, "x"},
      {"Language", "Path", "#$%^&", 380, "C:\\TOLVEX\\LANG"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Get(c.section, c.key, c.def, c.size), c.expected) << c.section << "/" << c.key << " size " << c.size;
  char buf[8] = "kept";
  EXPECT_EQ(GetPrivateProfileString("SNMP", "community", "x", buf, 0, "TEST.INI"), 0);
  EXPECT_STREQ(buf, "kept");
}

// Results are cut to 16 bits, defaults included: -1 reads as 65535 and 70000 as 4464. Digits count
// up to the first other character, so "12abc" is 12 and "abc" is 0 rather than the default; an
// empty value does give the default.
TEST_F(Profile, IntegerReadsAre16BitUnsigned) {
  struct { const char* key; int def; UINT expected; } cases[] = {
      {"Timeout", 5, 65}, {"negative", 3, 65535}, {"big", 0, 70000 - 65536},
      {"lead", 0, 12}, {"letters", 9, 0}, {"plus", 0, 7},
      {"empty", 4, 4}, {"missing", 10, 10}, {"missing", -1, 65535},
  };
  for (const auto& c : cases) EXPECT_EQ(GetPrivateProfileInt("SNMP", c.key, c.def, "TEST.INI"), c.expected) << c.key;
}

TEST_F(Profile, EnumeratesKeysAndSections) {
  std::string keys;
  for (const char* k : {"community", "Timeout", "quoted", "empty", "negative", "big", "lead", "letters", "plus", "dup"})
    keys.append(k).push_back('\0');
  EXPECT_EQ(List("SNMP"), keys) << "each key once, in file order";
  // The length 14 is given because the text contains NULs: 4 + 1 for SNMP and 8 + 1 for Language.
  // The final NUL that closes a list is not counted.
  EXPECT_EQ(List(nullptr), std::string("SNMP\0Language\0", 14)) << "the second [snmp] is the same section";
  EXPECT_EQ(List("Missing"), "");
  // A list that does not fit is cut and ends in two NULs; the answer is size - 2.
  char buf[8];
  EXPECT_EQ(GetPrivateProfileString("SNMP", nullptr, "", buf, 8, "TEST.INI"), 6);
  // With size 8, six characters fit, "commun", followed by the two NULs.
  EXPECT_EQ(std::string(buf, 8), std::string("communi\0", 8).substr(0, 6) + std::string("\0\0", 2));
}

TEST_F(Profile, WritesKeepEverythingElse) {
  const std::string before = dir_.Read("TEST.INI");
  ASSERT_TRUE(WritePrivateProfileString("snmp", "TIMEOUT", "7", "TEST.INI"));
  std::string expected = before;
  // Ten is the length of "Timeout=65"; the rest of the file must match byte for byte.
  expected.replace(expected.find("Timeout=65"), 10, "Timeout=7");
  EXPECT_EQ(dir_.Read("TEST.INI"), expected) << "only the one line changes, its key spelling kept";

  ASSERT_TRUE(WritePrivateProfileString("Language", "New", "v", "TEST.INI"));
  EXPECT_EQ(Get("Language", "new"), "v");
  // A new key goes after the last line of its own section, not at the end of the file.
  EXPECT_NE(dir_.Read("TEST.INI").find("Path=C:\\TOLVEX\\LANG\r\nNew=v\r\n"), std::string::npos);

  ASSERT_TRUE(WritePrivateProfileString("Fresh", "a", "1", "TEST.INI"));
  EXPECT_EQ(GetPrivateProfileInt("FRESH", "A", 0, "TEST.INI"), 1u);
  EXPECT_NE(dir_.Read("TEST.INI").find("; comment inside\r\n"), std::string::npos);
  EXPECT_NE(dir_.Read("TEST.INI").find("not a key line\r\n"), std::string::npos);
}

TEST_F(Profile, NullValueDeletesKeyAndNullKeyDeletesSection) {
  // A null value removes the key, and a null key further down removes the section with its
  // comments.
  ASSERT_TRUE(WritePrivateProfileString("SNMP", "community", nullptr, "TEST.INI"));
  EXPECT_EQ(Get("SNMP", "community"), "dflt");
  EXPECT_EQ(Get("SNMP", "Timeout"), "65");
  ASSERT_TRUE(WritePrivateProfileString("SNMP", nullptr, nullptr, "TEST.INI"));
  EXPECT_EQ(Get("SNMP", "Timeout"), "dflt");
  EXPECT_EQ(Get("Language", "Path"), "C:\\TOLVEX\\LANG");
  EXPECT_EQ(dir_.Read("TEST.INI").find("comment inside"), std::string::npos) << "the section goes whole";
  EXPECT_NE(dir_.Read("TEST.INI").find("; leading comment"), std::string::npos);
  // Deleting what is not there succeeds and creates nothing.
  EXPECT_TRUE(WritePrivateProfileString("Gone", "x", nullptr, "NEW.INI"));
  struct stat st;
  EXPECT_NE(stat(dir_.File("NEW.INI").c_str(), &st), 0);
}

// Each refused text would read back as something else: '=' in a key moves the start of the value,
// a line break in a value starts a new line, ']' ends the section name early, and a key starting
// with '[' looks like a section. The last case fails because its directory does not exist.
TEST_F(Profile, RefusesWritesThatWouldBreakTheFile) {
  const std::string before = dir_.Read("TEST.INI");
  EXPECT_FALSE(WritePrivateProfileString("SNMP", "a=b", "1", "TEST.INI"));
  EXPECT_FALSE(WritePrivateProfileString("SNMP", "k", "two\r\nlines", "TEST.INI"));
  EXPECT_FALSE(WritePrivateProfileString("A]B", "k", "v", "TEST.INI"));
  EXPECT_FALSE(WritePrivateProfileString("SNMP", "[x", "v", "TEST.INI"));
  EXPECT_FALSE(WritePrivateProfileString("SNMP", "k", "v", "NODIR\\X.INI"));
  EXPECT_EQ(dir_.Read("TEST.INI"), before);
}

TEST_F(Profile, RewriteIsAtomicAndKeepsPermissions) {
  // 0640 differs from the 0644 that default profiles are created with, so the later check shows
  // that the mode was carried over.
  chmod(dir_.File("TEST.INI").c_str(), 0640);
  struct stat before;
  stat(dir_.File("TEST.INI").c_str(), &before);
  ASSERT_TRUE(WritePrivateProfileString("SNMP", "Timeout", "9", "TEST.INI"));
  struct stat after;
  stat(dir_.File("TEST.INI").c_str(), &after);
  // The old and the new file exist side by side until the rename, so their inode numbers must
  // differ.
  EXPECT_NE(before.st_ino, after.st_ino) << "a new file was renamed over the old one";
  EXPECT_EQ(after.st_mode & 0777, 0640u);
  // No temporary file is left behind.
  int files = 0;
  // Counting only regular files leaves out the SYSTEM and LANG folders.
  for (const auto& e : std::filesystem::directory_iterator(dir_.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 4) << "TEST.INI and the three default profiles";
}

TEST_F(Profile, FailedRewriteLeavesTheOldFile) {
  const std::string before = dir_.Read("TEST.INI");
  // In a child whose files may not grow past 100 bytes, the temporary file cannot be written.
  const pid_t child = fork();
  if (child == 0) {
    // By default SIGXFSZ would kill the child at the limit. Ignored, it lets the write fail with
    // an error that the call can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit small{100, 100};
    setrlimit(RLIMIT_FSIZE, &small);
    // The exit status is the verdict: 0 when the write was refused, 1 when it claimed success.
    // _exit skips the exit handlers inherited from the test program.
    _exit(WritePrivateProfileString("SNMP", "Timeout", std::string(200, '9').c_str(), "TEST.INI") ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write reports failure";
  EXPECT_EQ(dir_.Read("TEST.INI"), before);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 4) << "no temporary file is left";
}

TEST_F(Profile, PathsAndWinIni) {
  // A file with a directory is found through the drive mapping, whatever the case.
  dir_.Write("other.ini", "[A]\nk=v\n");
  // The upper-case name has to find the other.ini written just above.
  const std::string win = win::WindowsPathOf(dir_.Path()) + "\\OTHER.INI";
  char buf[32];
  GetPrivateProfileString("a", "K", "", buf, sizeof buf, win.c_str());
  EXPECT_STREQ(buf, "v");
  ASSERT_TRUE(WritePrivateProfileString("A", "n", "1", win.c_str()));
  EXPECT_EQ(dir_.Read("other.ini"), "[A]\nk=v\nn=1\n") << "a file with LF line ends keeps them";
  // WIN.INI comes from the defaults of a new Windows directory.
  GetProfileString("intl", "sDecimal", "", buf, 2);
  // A size of 2 is just enough for "." and its terminator.
  EXPECT_STREQ(buf, ".");
  // The stored 0 differs from the default 5, so the answer shows that the file was read.
  EXPECT_EQ(GetProfileInt("intl", "iCurrency", 5), 0u);
  ASSERT_TRUE(WriteProfileString("intl", "sCurrency", "EUR"));
  GetProfileString("intl", "sCurrency", "$", buf, 10);
  EXPECT_STREQ(buf, "EUR");
  GetPrivateProfileString("Preferences", "File", "", buf, sizeof buf, "TOOL.INI");
  EXPECT_STREQ(buf, "DEBUGOUT.LOG");
  GetPrivateProfileString("Language", "Path", "#$%^&", buf, sizeof buf, "tolvex20.ini");
  // The odd default marks a missing key; a different answer means that Path was found in the
  // provisioned file.
  EXPECT_STRNE(buf, "#$%^&");
}

TEST_F(Profile, WindowsAndSystemDirectory) {
  char buf[512];
  const UINT n = GetWindowsDirectory(buf, sizeof buf);
  EXPECT_EQ(n, std::strlen(buf));
  EXPECT_EQ(buf, win::WindowsPathOf(dir_.Path()));
  // Mapping the drive-letter name back must lead to the same Linux folder.
  EXPECT_EQ(win::MapPath(buf), dir_.Path());
  char tiny[4];
  // A buffer that fits gives the length without the terminator; one that is too small gives the
  // size to allocate, one more.
  EXPECT_EQ(GetWindowsDirectory(tiny, sizeof tiny), n + 1) << "too small: the size needed";
  GetSystemDirectory(buf, sizeof buf);
  EXPECT_EQ(win::MapPath(buf), dir_.Path() + "/SYSTEM");
}

}  // namespace

namespace {

// A profile too large to read is not read, and that is told once, naming the file, with what is used
// instead; a file that reads tells nothing.
TEST_F(Profile, AProfileTooLargeToReadIsTold) {
  std::vector<std::string> told;
  // The box holds a reference to the local vector, so it has to be taken away again before the
  // test returns.
  win::SetSettingProblemBox([&](const std::string& text) { told.push_back(text); });
  char value[32];
  GetPrivateProfileString("SNMP", "community", "none", value, sizeof value, "TEST.INI");
  EXPECT_TRUE(told.empty());
  // 4u << 20 is 4194304, so the filler alone is one byte over 4 MB. It is a single comment line,
  // which leaves size as the only reason to refuse the file; if it were read, the answer would be
  // "private".
  dir_.Write("HUGE.INI", "[SNMP]\r\ncommunity=private\r\n" + std::string((4u << 20) + 1, ';'));
  GetPrivateProfileString("SNMP", "community", "none", value, sizeof value, "HUGE.INI");
  EXPECT_STREQ(value, "none");
  GetPrivateProfileInt("SNMP", "timeout", 5, "HUGE.INI");
  // Two reads met the same problem, but ReportSettingProblem passes on an identical text only
  // once.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(dir_.Path() + "/HUGE.INI is larger than 4 MB"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("every key takes its default"), std::string::npos) << told[0];
  win::SetSettingProblemBox(nullptr);
}

}  // namespace
