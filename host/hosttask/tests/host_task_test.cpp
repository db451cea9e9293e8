// The real host task in a test desktop session, loading the test plug-ins from the INI's list.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gsend.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"
#include "plugin_list.h"
#include "qvleaf.h"
#include "win_kernel_debug.h"
#include "win_paths.h"
#include "win_session.h"
#include "windows.h"

namespace {

using namespace om;

constexpr const char* kHostTask = HOST_TASK_DIR "/tolvex.so";

class HostTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hosttask-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    log_ = dir_ + "/DEBUG.LOG";
    unsetenv("TOLVEX_MODULE_PATH");
    hubx::Reset();
    win::SetWindowsDirectoryFolder(dir_ + "/WINDOWS");
    ASSERT_TRUE(WritePrivateProfileString("Preferences", "Debug", "1", "TOOL.INI"));
    ASSERT_TRUE(WritePrivateProfileString("Preferences", "File", log_.c_str(), "TOOL.INI"));
  }
  void TearDown() override {
    if (session_) session_->Shutdown(1000);
    EXPECT_EQ(hubx::PostsPending(), 0u);
    hubx::Report report = hubx::GetReport();
    EXPECT_EQ(report.registeredObjects, 0u) << "the host destroyed every object, sheets included";
    EXPECT_EQ(report.registeredClasses, 0u) << "and shut every class down, its own too";
    EXPECT_EQ(report.outstandingParamStructs, 0u);
    if (session_) {
      win::user::UnregisterStandardClasses();  // a box registered them for the session
      for (const std::string& leak : session_->LeakReport()) ADD_FAILURE() << leak;
    }
    session_.reset();
    EXPECT_EQ(win::KernelHandleReport(), "");
    hubx::Reset();
    std::filesystem::remove_all(dir_);
  }

  // Starts the host task as the session starts programs; `load` is the INI's [Plugins] Load.
  void StartHost(std::optional<std::string> load) {
    if (load) {
      ASSERT_TRUE(WritePrivateProfileString("Plugins", "Load", load->c_str(), "TOLVEX20.INI"));
    }
    win::SessionOptions options;
    options.modulePath = {HOST_TASK_DIR, TEST_PLUGIN_DIR};
    session_ = std::make_unique<win::Session>(options);
    // KERNEL's path mapping takes a bare module name for a file in the current directory, so the
    // module path is not searched for it: until the session searches it again, the plug-ins are
    // found there and the host by its path.
    ASSERT_EQ(_chdir(TEST_PLUGIN_DIR), 0);
    testing::internal::CaptureStderr();
    ASSERT_GT(WinExec(kHostTask, SW_SHOWNORMAL), 32u);
    session_->RunUntilIdle();
    AnswerBoxes();
    stderr_ = testing::internal::GetCapturedStderr();
  }
  // A plug-in that cannot load tells the operator in a box, which holds the host's loading until it
  // is answered: each box up is read (caption, then its items' texts) and answered with Enter.
  void AnswerBoxes() {
    for (HWND box; (box = GetActiveWindow()) != 0;) {
      char text[600] = "";
      GetClassName(box, text, sizeof text);
      if (std::string(text) != "#32770") break;
      GetWindowText(box, text, sizeof text);
      std::string seen = text;
      for (HWND item = GetWindow(box, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) {
        GetWindowText(item, text, sizeof text);
        seen += std::string("|") + text;
      }
      boxes_.push_back(seen);
      session_->KeyDown(VK_RETURN);
      session_->KeyUp(VK_RETURN);
      session_->RunUntilIdle();
    }
  }
  // The host task, as the base test plug-in saw it at its registration.
  HTASK HostTaskOfBase() {
    auto registeredIn = reinterpret_cast<HTASK (*)()>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandle("TPBASE"), "HOSTTEST_REGISTEREDIN")));
    return registeredIn ? registeredIn() : 0;
  }
  void Quit(HTASK host) {
    ASSERT_TRUE(PostAppMessage(host, WM_QUIT, 0, 0));
    ASSERT_TRUE(session_->RunUntil([&] { return !session_->TaskAlive(host); }, 10000));
    EXPECT_EQ(session_->TaskExitCode(host), 0);
  }
  std::vector<std::string> Log() const {
    std::ifstream in(log_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // True when `wanted` appear in the log in this order (other lines between them).
  ::testing::AssertionResult LogHasInOrder(const std::vector<std::string>& wanted) const {
    std::vector<std::string> lines = Log();
    size_t next = 0;
    for (const std::string& line : lines)
      if (next < wanted.size() && line == wanted[next]) ++next;
    if (next == wanted.size()) return ::testing::AssertionSuccess();
    std::ostringstream all;
    for (const std::string& line : lines) all << "\n  " << line;
    return ::testing::AssertionFailure() << "missing \"" << wanted[next] << "\" in order; the log:" << all.str();
  }

  std::string dir_, log_, stderr_;
  std::vector<std::string> boxes_;  // what AnswerBoxes saw
  std::unique_ptr<win::Session> session_;
};

TEST_F(HostTaskTest, LoadsTheListedPlugInsAndDeliversTheirPostsFromItsLoop) {
  StartHost("TPBASE, NOSUCH, ../plugins/tpuser.so, TPUSER");
  EXPECT_NE(stderr_.find("NOSUCH: not found on the module path; skipped"), std::string::npos) << stderr_;
  EXPECT_NE(stderr_.find("\"../plugins/tpuser.so\" in [Plugins] Load is not a module name; skipped"),
            std::string::npos)
      << stderr_;
  DWORD base = FindClass("Host Test Base");
  ASSERT_TRUE(base);
  ASSERT_TRUE(FindClass("Host Test User")) << "the second plug-in found the first one's class";
  HTASK host = HostTaskOfBase();
  ASSERT_TRUE(host);
  EXPECT_NE(host, session_->MainTask()) << "registered inside the host task";

  auto a = static_cast<DWORD>(GSend(0, base, classobj::OM_CREATE));
  auto b = static_cast<DWORD>(GSend(0, base, classobj::OM_CREATE));
  ASSERT_TRUE(IsValidObjectId(a) && IsValidObjectId(b));
  GSend(0, a, 302, b);
  GSend(0, b, 302, a);
  // A relay of six posts: each is posted by the previous one's handler, so each needs a turn of
  // the host's loop, which must not wait for window messages meanwhile.
  ASSERT_EQ(GSend(0, a, 310, 6), 1);
  EXPECT_EQ(hubx::PostsPending(), 1u);
  ASSERT_TRUE(PostAppMessage(host, WM_NULL, 0, 0));  // the host sleeps until something wakes it
  session_->RunUntilIdle();
  EXPECT_EQ(hubx::PostsPending(), 0u);
  EXPECT_EQ(GSend(0, a, 303), 3);
  EXPECT_EQ(GSend(0, b, 303), 3);

  GSend(0, a, 305, 3);  // busy for the first three shut-down attempts: "Class ShutDown" retries
  Quit(host);
  EXPECT_TRUE(LogHasInOrder({"TOLVEX: loading TPBASE", "TPBASE: registered (restore 0)",
                             "TOLVEX: loading NOSUCH", "TOLVEX: NOSUCH: not found on the module path; skipped",
                             "TOLVEX: loading TPUSER", "TPUSER: registered (restore 0)",
                             "TOLVEX: 2 plug-ins loaded",
                             // last loaded, first unloaded; WEP before the module goes
                             "TPUSER: class shut down", "TOLVEX: TPUSER: classes shut down", "TPUSER: WEP 0",
                             "TOLVEX: TPUSER: unloaded", "TPBASE: busy", "TPBASE: busy", "TPBASE: busy",
                             "TPBASE: class shut down",
                             "TOLVEX: TPBASE: classes shut down", "TPBASE: WEP 0", "TOLVEX: TPBASE: unloaded",
                             "TOLVEX: host task ends"}));
  EXPECT_EQ(GetModuleHandle("TPBASE"), 0);
}

TEST_F(HostTaskTest, APlugInThatFindsNotWhatItNeedsIsSkippedAndUnloadedAtOnce) {
  StartHost("TPUSER TPBASE");
  EXPECT_NE(stderr_.find("TPUSER: registration failed; skipped"), std::string::npos) << stderr_;
  EXPECT_EQ(FindClass("Host Test User"), 0u);
  EXPECT_EQ(GetModuleHandle("TPUSER"), 0) << "unloaded";
  ASSERT_TRUE(FindClass("Host Test Base"));
  // The session stops: the host gets WM_QUIT like every task and unloads what it holds.
  session_->Shutdown(2000);
  EXPECT_TRUE(LogHasInOrder({"TPUSER: no \"Host Test Base\" class; registration refused", "TPUSER: WEP 0",
                             "TOLVEX: TPUSER: unloaded", "TPBASE: registered (restore 0)",
                             "TOLVEX: 1 plug-ins loaded", "TPBASE: WEP 0", "TOLVEX: host task ends"}));
}

TEST_F(HostTaskTest, WithoutAListTheSystemsPlugInsAreTriedInTheirOrderAndOneHostRuns) {
  StartHost(std::nullopt);
  std::vector<std::string> tried;
  for (const std::string& name : hosttask::ParsePluginList(hosttask::kDefaultPlugins).names)
    tried.push_back("TOLVEX: loading " + name);
  EXPECT_TRUE(LogHasInOrder(tried));
  EXPECT_TRUE(IsValidObjectId(FindClass("Tolvex"))) << "the host classes are up";
  // The system's plug-ins built so far lie beside the host, but the default language folder holds no
  // library of theirs: each says so in a box, in list order.
  ASSERT_GE(boxes_.size(), 1u);
  for (const std::string& box : boxes_) {
    EXPECT_NE(box.find("Tolvex Error|"), std::string::npos) << box;
    EXPECT_NE(box.find("Cannot load language library for module "), std::string::npos) << box;
  }
  EXPECT_NE(boxes_[0].find("Cannot load language library for module PORTKEEP !"), std::string::npos) << boxes_[0];

  testing::internal::CaptureStderr();
  EXPECT_GT(WinExec(kHostTask, SW_SHOWNORMAL), 32u);
  session_->RunUntilIdle();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the host task runs already; this one ends"),
            std::string::npos);
  EXPECT_TRUE(IsValidObjectId(FindClass("Tolvex"))) << "the second one touched nothing";
  session_->Shutdown(2000);
  EXPECT_TRUE(LogHasInOrder({"TOLVEX: host task ends"}));
}

TEST_F(HostTaskTest, APlugInThatNeverClosesStaysLoadedUntilTheSessionEnds) {
  StartHost("TPBASE");
  DWORD base = FindClass("Host Test Base");
  ASSERT_TRUE(base);
  auto stubborn = static_cast<DWORD>(GSend(0, base, classobj::OM_CREATE));
  GSend(0, stubborn, 305, 1000000);
  HTASK host = HostTaskOfBase();
  testing::internal::CaptureStderr();
  Quit(host);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "TPBASE: still busy after its shut-down; left loaded until the session ends"),
            std::string::npos);
  EXPECT_EQ(FindClass("Host Test Base"), base) << "its gate still leads into loaded code";
  EXPECT_TRUE(LogHasInOrder({"TPBASE: busy", "TOLVEX: host task ends"}));
  EXPECT_FALSE(LogHasInOrder({"TPBASE: WEP 0"}));
  // Once it gives in, what is left can go; the session's end then unloads the module.
  GSend(0, stubborn, 305, 0);
  GSend(0, base, classobj::OM_SHUT_DOWN_CLASS);
  hubx::DispatchPosts();  // the class object's deletion waits for a turn of the loop
  session_.reset();
  EXPECT_TRUE(LogHasInOrder({"TOLVEX: host task ends", "TPBASE: class shut down", "TPBASE: WEP 1"}));
}

}  // namespace
