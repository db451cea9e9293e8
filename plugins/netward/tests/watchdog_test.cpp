// The agent window's watchdog on the session's driven clock, with an "SNMP Server" of the test's own
// that takes every request and never answers: the request fails with the time-out (258) at the first
// check after its limit, never before the request's own time-out times its tries has passed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "agent_view_messages.h"
#include "farpool.h"
#include "gsend.h"
#include "host_desktop.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "netward_messages.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvclassobject.h"
#include "snmp_server_messages.h"
#include "view_messages.h"
#include "win_paths.h"
#include "win_session.h"
#include "window_messages.h"
#include "windows.h"

namespace {

namespace aw = om::agent_window;

// Takes each request (the block is its own once posted) and answers nothing.
class SilentServer : public QVLeaf {
 public:
  explicit SilentServer(DWORD cls) : QVLeaf(cls, 0) {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    switch (m) {
      case om::object::OM_GET_VERSION:
        return 0x20000;
      case om::snmp_server::OM_SNMP_CONNECT:
      case om::snmp_server::OM_SNMP_DISCONNECT:
        return 1;
      case om::snmp_server::OM_SNMP_SUBMIT:
        ++submitted;
        if (p2) GLOBALFREEPOINTER(reinterpret_cast<void*>(p2));
        return 1;
      default:
        return QVLeaf::OnMessage(s, m, p1, p2);
    }
  }
  static inline int submitted = 0;
};

class SilentServerClass : public QVClassObject {
 public:
  SilentServerClass() : QVClassObject(0, "SNMP Server") {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::classobj::OM_CREATE) return CreateInstance(new SilentServer(objectId_));
    return QVClassObject::OnMessage(s, m, p1, p2);
  }
};

class Watchdog : public ::testing::TestWithParam<int> {
 protected:
  void Start(int timeoutSeconds, int retries) {
    dir_ = std::filesystem::temp_directory_path() / ("netward-watchdog-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "TOLVEX20.INI") << "[SNMP]\ncommunity=public\ntimeout=" << timeoutSeconds
                                         << "\nretrycount=" << retries << "\nMIB=" << DEFAULT_BOOK
                                         << "\n[Language]\nPath=" << LANG_DIR << "\n";
    win::SetWindowsDirectoryFolder(dir_.string());
    session_ = std::make_unique<win::Session>();
    hubx::Reset();
    SilentServer::submitted = 0;
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
    serverClass_ = (new SilentServerClass)->Register(&QVLEAFGATE);
    ASSERT_TRUE(IsValidObjectId(static_cast<DWORD>(GSend(0, serverClass_, om::classobj::OM_CREATE))));
    desktop_ = std::make_unique<hostdesktop::Desktop>();
    ASSERT_TRUE(desktop_->Open(0, SW_HIDE));
    module_ = LoadLibrary(NETWARD_PATH);
    ASSERT_GT(module_, 32);
    auto registerDll = reinterpret_cast<DWORD (*)()>(reinterpret_cast<void*>(GetProcAddress(module_, "QV_REGISTERDLL")));
    ASSERT_TRUE(registerDll && IsValidObjectId(registerDll()));
    const BYTE loopback[4] = {127, 0, 0, 1};
    DWORD address = 0;
    std::memcpy(&address, loopback, 4);
    window_ = static_cast<DWORD>(GSend(0, FindClass("SNMP Manager"), om::agent_manager::OM_OPEN_AGENT, address, 1));
    ASSERT_TRUE(IsValidObjectId(window_));
    ASSERT_EQ(GSend(0, window_, om::icon::OM_MAY_OPEN), 1);
    GSend(0, window_, om::window::OM_OPEN);
    Run(100);
  }
  void TearDown() override {
    if (session_) {
      for (const char* name : {"SNMP Manager", "SNMPReport", "SNMP Server"})
        if (DWORD cls = FindClass(name)) ShutDownObject(cls);
      hubx::DispatchPosts();
      if (desktop_) desktop_->Close();
      desktop_.reset();
      if (module_ > 32) FreeLibrary(module_);
      hostobjects::ShutDownHostClasses();
      hubx::DispatchPosts();
      hubx::Reset();
      session_.reset();
    }
    std::filesystem::remove_all(dir_);
  }
  // Session time in steps, the broker's posts delivered at each.
  void Run(DWORD ms) {
    for (DWORD done = 0; done < ms; done += 100) {
      session_->RunFor(100);
      hubx::DispatchPosts();
      session_->RunUntilIdle();
    }
  }
  HWND View() {
    const auto child = static_cast<HWND>(GSend(0, window_, om::window::OM_GET_WINDOW_HANDLE));
    return child ? GetWindow(child, GW_CHILD) : 0;
  }
  bool Idle() {
    if (!GSend(0, window_, aw::OM_AW_REPORT_START, 3)) return false;
    GSend(0, window_, 139, 0, 0);
    return true;
  }
  std::string Status() {
    for (HWND child = GetWindow(View(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (GetDlgCtrlID(child) == 600) continue;
      char text[512] = "";
      GetWindowText(child, text, sizeof text);
      return text;
    }
    return "";
  }
  // Expands the MIB's nodes down to the system group, whose walk is the first request.
  void AskForSystem() {
    for (int line : {0, 2, 3, 4}) {  // internet; mgmt; mib-2; system (line numbers of the grown tree)
      PostMessage(View(), AVM_EXPAND_ITEM, line, 0);
      Run(300);
    }
  }

  std::filesystem::path dir_;
  std::unique_ptr<win::Session> session_;
  std::unique_ptr<hostdesktop::Desktop> desktop_;
  HINSTANCE module_ = 0;
  DWORD serverClass_ = 0;
  DWORD window_ = 0;
};

TEST_F(Watchdog, ALostRequestFailsWithTheTimeOutAtTheFirstCheckAfterAMinute) {
  Start(2, 2);
  AskForSystem();
  ASSERT_EQ(SilentServer::submitted, 1);
  EXPECT_FALSE(Idle()) << "the walk waits for its answer";
  Run(61000);  // the first check (after 59.95 s) finds the request within its minute
  EXPECT_FALSE(Idle());
  Run(61000);  // the second fails it
  EXPECT_TRUE(Idle());
  EXPECT_EQ(Status(), "The agent did not answer in time.");
  EXPECT_EQ(SilentServer::submitted, 1) << "the walk ends there";
}

TEST_F(Watchdog, ARequestStillWithinItsOwnTimeOutAndRetriesIsNotFailed) {
  Start(50, 2);  // 150 s in the transport before it would answer the time-out itself
  AskForSystem();
  ASSERT_EQ(SilentServer::submitted, 1);
  Run(122000);  // two checks: 60 and 120 s, both within the request's 150 s
  EXPECT_FALSE(Idle()) << "still waiting";
  Run(61000);  // the third, at 180 s
  EXPECT_TRUE(Idle());
  EXPECT_EQ(Status(), "The agent did not answer in time.");
}

}  // namespace
