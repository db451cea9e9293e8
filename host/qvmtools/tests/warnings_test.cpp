#include "qvmtools.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"
#include "windows.h"

namespace {

namespace fs = std::filesystem;

// The boxes show up in the debug log that TOOL.INI names (QVMTOOLS reads the setting once).
class Warnings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("qvmtools-" + std::to_string(::getpid()));
    fs::create_directories(root_);
    win::SetWindowsDirectoryFolder((root_ / "WINDOWS").string());
    WritePrivateProfileString("Preferences", "Debug", "1", "TOOL.INI");
    WritePrivateProfileString("Preferences", "File", Log().c_str(), "TOOL.INI");
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }
  void SetUp() override {
    hubx::Reset();
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
    fs::remove(Log());
  }
  void TearDown() override {
    for (const char* name : {"DLL Sheet", "Help Manager Class", "Class ShutDown", "HWND Map", "Tolvex"})
      if (DWORD cls = FindClass(name)) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
    hubx::DispatchPosts();
    hubx::Reset();
  }
  static std::string Log() { return (root_ / "DEBUGOUT.LOG").string(); }
  static std::string Logged() {
    std::ifstream in(Log(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static inline fs::path root_;
};

TEST_F(Warnings, TheLevelChoosesTheCaption) {
  struct Case {
    WORD level;
    const char* caption;
  } cases[] = {{0, "Tolvex Information"}, {1, "WARNING"}, {2, "Tolvex Error"}, {7, "Tolvex Error"}};
  for (const Case& c : cases) {
    fs::remove(Log());
    EXPECT_EQ(WARNINGMESSAGE(c.level, "No trap manager."), 1);
    EXPECT_EQ(Logged(), std::string(c.caption) + ": No trap manager.\r\n") << c.level;
  }
  fs::remove(Log());
  WARNINGMESSAGE(1, nullptr);  // a language text that is missing
  EXPECT_EQ(Logged(), "WARNING: \r\n");
}

TEST_F(Warnings, AWarningWithHelpPutsTheOperatorsHelpPairBack) {
  DWORD help = GetInstanceOfClass("Help Manager Class", 0);
  GSend(0, help, om::help::OM_HELP_SET_CONTEXT, 3, 99);
  EXPECT_EQ(WARNINGMESSAGEEX(5, 0xC022, "The trap manager is not running.", 1), 1);
  EXPECT_EQ(Logged(), "WARNING: The trap manager is not running.\r\n");
  EXPECT_EQ(hostobjects::Help().helpId, 3u);
  EXPECT_EQ(hostobjects::Help().context, 99u);
}

TEST_F(Warnings, AnInternalErrorNamesModuleAndCodeAndShowsTheTextAsItStands) {
  EXPECT_EQ(INTERNALERROR("NETWARD", 8452, "Status %s out of range"), 1);
  EXPECT_EQ(Logged(), "Tolvex Internal Error: Internal error 8452 in module NETWARD.\n\n"
                      "Status %s out of range\r\n");

  fs::remove(Log());
  std::string longText(2000, 'x');
  INTERNALERROR(nullptr, 3, longText.c_str());
  std::string logged = Logged();
  const std::string head = "Tolvex Internal Error: Internal error 3 in module ?.\n\n";
  ASSERT_EQ(logged.compare(0, head.size(), head), 0) << logged.substr(0, 80);
  EXPECT_EQ(logged.size(), std::string("Tolvex Internal Error: ").size() + 511 + 2) << "cut at 511 characters";
}

}  // namespace
