// The trap dialogs on the running trap road, under an Xvfb of the test's own driven with xdotool: the
// operator opens "Traps..." from the File menu and disables the agent's traps, and a trap no longer
// reaches its actions; then recolours "Critical" in the severity dialog and enables the traps again,
// and the next trap's record carries the new colour.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../../platform/win/gdi/tests/xvfb_server.h"
#include "peers/peers.h"
#include "session_process.h"

#if !defined(STAND_IN_DIR) || !defined(DEFAULT_BOOK) || !defined(SHOT_DIR)
#error STAND_IN_DIR names the folder of TRAPSTND, DEFAULT_BOOK the default MIB
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class TrapDialogRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
    if (!peers::Installed("snmptrap")) GTEST_SKIP() << "snmptrap missing";
    ASSERT_TRUE(xvfb_.Start(1024, 768));
  }
  void TearDown() override {
    if (session_) {
      EXPECT_EQ(session_->Stop(), 0) << session_->err();
    }
    fs::remove(report_);
  }
  void Start() {
    port_ = FreeUdpPort();
    report_ = fs::temp_directory_path() / ("trapdlg-road-" + std::to_string(getpid()) + ".log");
    session_ = std::make_unique<SessionProcess>(std::map<std::string, std::vector<std::string>>{
        {"PORTKEP2", {"LocalPort=" + std::to_string(port_)}},
        {"Plugins", {"Load=PORTKEEP ALERTVOY EVTSINK TRAPSTND"}},
        {"SNMP", {"MIB=" DEFAULT_BOOK}},
        {"TrapStandIn", {"File=" + report_.string(), "Records=1", "Severity=2"}}});
    std::ofstream(session_->windir() + "/TOOL.INI")
        << "[Preferences]\r\nDebug=1\r\nFile=" << session_->windir() << "/DEBUGOUT.LOG\r\n";
    session_->UseDisplay();
    session_->Start({"--module-path", STAND_IN_DIR});
    ASSERT_TRUE(session_->WaitFor("tolvex-session: running", 10000)) << session_->err();
    const std::string log = session_->windir() + "/DEBUGOUT.LOG";
    for (int waited = 0; Slurp(log).find("plug-ins loaded") == std::string::npos; waited += 100) {
      ASSERT_LT(waited, 20000) << "the host did not come up: " << session_->err();
      Pause(100);
    }
    Pause(1000);
  }
  std::vector<std::string> Lines(const std::string& kind) const {
    std::ifstream in(report_);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
      if (line.rfind(kind, 0) == 0) out.push_back(line);
    return out;
  }
  // The last tick's records, beeps and trap window lines.
  std::vector<unsigned long> Counts() const {
    const std::vector<std::string> ticks = Lines("tick ");
    unsigned long ms = 0, records = 0, beeps = 0, lines = 0;
    if (!ticks.empty()) std::istringstream(ticks.back().substr(5)) >> ms >> records >> beeps >> lines;
    return {records, beeps, lines};
  }
  bool WaitCounts(const std::vector<unsigned long>& want, int ms) const {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      if (Counts() == want) return true;
      Pause(50);
    }
    return false;
  }
  void ColdStart() {
    ASSERT_EQ(peers::Run({"snmptrap", "-v", "1", "-c", "public", "127.0.0.1:" + std::to_string(port_), "", "", "0",
                          "0", ""},
                         std::chrono::seconds(10)),
              0);
  }
  void Keys(std::vector<std::string> keys, int pause = 300) {
    for (const std::string& k : keys) {
      ASSERT_TRUE(xvfb_.Xdotool({"key", k}));
      Pause(pause);
    }
  }

  XvfbServer xvfb_;
  int port_ = 0;
  fs::path report_;
  std::unique_ptr<SessionProcess> session_;
};

TEST_F(TrapDialogRoad, ADisabledTrapRunsNoActionAndANewColourReachesTheRecord) {
  Start();
  ColdStart();
  ASSERT_TRUE(WaitCounts({1, 1, 1}, 10000)) << "severity 2's three actions: " << session_->err();
  // File, Traps...: the dialog opens on the agent row; Alt+D disables all its traps, Enter is OK.
  Keys({"alt+f", "t"}, 600);
  Keys({"alt+d", "Return"});
  ColdStart();
  Pause(1500);
  EXPECT_EQ(Counts(), (std::vector<unsigned long>{1, 1, 1})) << "a disabled trap reaches no action";

  // Again: Severities..., the third row ("Critical"), its colour from the combo (Home, then four down:
  // green), OK; the traps enabled again (Alt+E), OK.
  Keys({"alt+f", "t"}, 600);
  Keys({"alt+v"}, 600);
  Keys({"Down", "Down", "alt+c", "Home", "Down", "Down", "Down", "Down"});
  xvfb_.Xdotool({"key", "Return"});
  Pause(400);
  Keys({"alt+e", "Return"});
  ColdStart();
  ASSERT_TRUE(WaitCounts({2, 2, 2}, 10000)) << "enabled again: " << session_->err();
  const std::vector<std::string> records = Lines("record|");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].rfind("record|Critical|127.0.0.1|255|", 0), 0u) << records[0];
  EXPECT_EQ(records[1].rfind("record|Critical|127.0.0.1|65280|", 0), 0u) << "green now: " << records[1];
}

}  // namespace
