// The threshold road in the desktop session as an operator runs it, under Xvfb: a snmpd of the test's own
// serves three Counter32 values that the test writes (agent/counters.sh, through pass); THRSTND stands in
// for the window they are dragged from: the operator holds the mouse button down on the control room,
// THRSTND starts a drag through the host's drag agent, and the button comes up there, so the control room
// takes the drop and asks THRSTND for three "Snmp Var" objects. The operator sets each new threshold up in
// its customize dialog with xdotool (a level "crossing upward 50" on
// the first, whose trap the trap dialog gives the severity "Warning"). The test raises the first counter
// across the level: the crossing reaches the trap manager as a trap event, and with its severity's
// actions a line appears in the trap window and a record in QVTRAP2.DAT, as sqlite3 reads it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "peers/peers.h"
#include "session_process.h"
#include "xvfb_server.h"

#if !defined(MODULE_DIR) || !defined(DEFAULT_BOOK) || !defined(SHOT_DIR) || !defined(COUNTERS_AGENT)
#error MODULE_DIR names the folder of THRSTND, DEFAULT_BOOK the default MIB, COUNTERS_AGENT the pass script
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kBase[] = "1.3.6.1.4.1.8072.9999.1";

// What THRSTND last wrote.
struct Screen {
  std::string active;
  int roomX = 0, roomY = 0, roomWidth = 0, roomHeight = 0, roomIconic = -1;
  int dragging = 0, ended = 0;
  int thresholds = -1;
  std::vector<std::string> rows;  // "NAME|ALARM"
  std::vector<std::string> trapLines;
};

class ThresholdRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
    for (const char* p : {"snmpd", "snmpget"})
      if (!peers::Installed(p)) GTEST_SKIP() << p << " missing";
    dir_ = fs::temp_directory_path() / ("threshold-road-" + std::to_string(getpid()));
    fs::create_directories(dir_ / "data");
    for (int n = 1; n <= 3; ++n) SetCounter(n, 10 * n);
    agentPort_ = FreeUdpPort();
    std::ofstream(dir_ / "snmpd.conf") << "rocommunity public 127.0.0.1\n"
                                       << "pass ." << kBase << " /bin/sh " COUNTERS_AGENT " " << dir_.string() << " ."
                                       << kBase << "\n";
    StartChild(snmpd_, {"snmpd", "-f", "-C", "-c", (dir_ / "snmpd.conf").string(), "-Lf", (dir_ / "snmpd.log").string(),
                        "-I", "-smux", "udp:127.0.0.1:" + std::to_string(agentPort_)});
    ASSERT_TRUE(xvfb_.Start(1024, 768));
  }
  void TearDown() override {
    if (session_) session_->Stop();
    session_.reset();
    if (snmpd_ > 0) {
      kill(snmpd_, SIGTERM);
      waitpid(snmpd_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }
  static void StartChild(pid_t& pid, const std::vector<std::string>& args) {
    pid = fork();
    if (pid == 0) {
      setenv("MIBS", "", 1);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
  }
  void SetCounter(int n, long value) {
    const fs::path file = dir_ / ("value" + std::to_string(n));
    std::ofstream(file.string() + ".new") << value << "\n";
    fs::rename(file.string() + ".new", file);
  }
  std::string Oid(int n) const { return std::string(kBase) + "." + std::to_string(n); }
  void StartSession(const std::string& shot) {
    report_ = dir_ / "stand-in.log";
    session_ = std::make_unique<SessionProcess>(std::map<std::string, std::vector<std::string>>{
        {"PORTKEP2", {"LocalPort=" + std::to_string(FreeUdpPort()), "RemotePort=" + std::to_string(agentPort_)}},
        {"Plugins", {"Load=PORTKEEP ALERTVOY THRESH OIDSCOPE LOGVIEW THRSTND"}},
        {"SNMP", {"MIB=" DEFAULT_BOOK}},
        {"Threshold", {"Period=1", "Delta=0", "Min=0", "Max=100"}},
        {"LOGVIEW", {"DBPath=" + (dir_ / "data").string()}},
        {"ThresholdRoad",
         {"File=" + report_.string(), "Show=" + (dir_ / "show").string(), "Drag=" + (dir_ / "drag").string(),
          "Oids=" + Oid(1) + " " + Oid(2) + " " + Oid(3)}}});
    session_->UseDisplay();
    session_->Start({"--module-path", MODULE_DIR, "--screenshot", shot});
    ASSERT_TRUE(session_->WaitFor("tolvex-session: running", 10000)) << session_->err();
  }
  Screen Last() const {
    std::ifstream in(report_);
    Screen s;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("active ", 0) == 0) s.active = line.substr(7);
      else if (line.rfind("room ", 0) == 0) {
        std::istringstream in(line.substr(5));
        in >> s.roomX >> s.roomY >> s.roomWidth >> s.roomHeight >> s.roomIconic;
      } else if (line.rfind("dragging ", 0) == 0) s.dragging = std::stoi(line.substr(9));
      else if (line.rfind("ended ", 0) == 0) s.ended = std::stoi(line.substr(6));
      else if (line.rfind("thresholds ", 0) == 0) s.thresholds = std::stoi(line.substr(11));
      else if (line.rfind("threshold ", 0) == 0) s.rows.push_back(line.substr(10));
      else if (line.rfind("trapline ", 0) == 0) s.trapLines.push_back(line.substr(9));
    }
    return s;
  }
  bool WaitScreen(const std::function<bool(const Screen&)>& done, int ms) const {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      if (done(Last())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done(Last());
  }
  // Waits for the window of that caption to be the active one (with `thresholds` in the control room).
  bool WaitActive(const std::string& caption, int thresholds = -1) const {
    return WaitScreen(
        [&](const Screen& s) { return s.active == caption && (thresholds < 0 || s.thresholds == thresholds); }, 20000);
  }
  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) {
      ASSERT_TRUE(xvfb_.Xdotool({"key", k})) << k;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
  // The trap file's records as sqlite3 reads them (LOGVIEW's table "TRAPS").
  struct Record {
    std::string addressName, event, severity;
  };
  std::vector<Record> Records() const {
    std::vector<Record> out;
    sqlite3* db = nullptr;
    const fs::path file = dir_ / "data" / "QVTRAP2.DAT";
    if (fs::exists(file) && sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 2000);
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT data FROM records ORDER BY position", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
          const auto* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
          if (sqlite3_column_bytes(st, 0) != 479) continue;
          out.push_back({std::string(p + 72, strnlen(p + 72, 32)), std::string(p + 188, strnlen(p + 188, 255)),
                         std::string(p + 443, strnlen(p + 443, 32))});
        }
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
  }
  std::string Tail() const {
    std::ifstream in(report_);
    std::stringstream all;
    all << in.rdbuf();
    return all.str() + "\n" + session_->err();
  }

  fs::path dir_, report_;
  int agentPort_ = 0;
  pid_t snmpd_ = -1;
  XvfbServer xvfb_;
  std::unique_ptr<SessionProcess> session_;
};

TEST_F(ThresholdRoad, ALevelCrossedOnASnmpdCounterReachesTheTrapWindowAndTheTrapFile) {
  // The agent serves the counters the test writes.
  const std::string got = (dir_ / "snmpget.out").string();
  bool answered = false;
  for (int i = 0; i < 50 && !answered; ++i) {
    answered = peers::Run({"snmpget", "-v1", "-c", "public", "-On", "127.0.0.1:" + std::to_string(agentPort_), Oid(1)},
                          std::chrono::seconds(5), got) == 0;
    if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(answered);
  std::ifstream gotIn(got);
  const std::string reply((std::istreambuf_iterator<char>(gotIn)), {});
  ASSERT_NE(reply.find("Counter32: 10"), std::string::npos) << reply;

  const std::string shot = SHOT_DIR "/thresh-control-room.png";
  fs::remove(shot);
  StartSession(shot);
  // The operator brings the control room up and drags the three variables onto it.
  std::ofstream(dir_ / "show") << "1\n";
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.roomIconic == 0 && s.roomWidth > 600; }, 10000)) << Tail();
  const Screen room = Last();
  const std::string x = std::to_string(room.roomX + room.roomWidth - 100),
                    y = std::to_string(room.roomY + room.roomHeight - 100);
  ASSERT_TRUE(xvfb_.Xdotool({"mousemove", x, y}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(xvfb_.Xdotool({"mousedown", "1"}));
  std::ofstream(dir_ / "drag") << "1\n";
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.dragging == 1; }, 10000)) << Tail();
  ASSERT_TRUE(xvfb_.Xdotool({"mousemove", std::to_string(room.roomX + room.roomWidth - 90), y}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(xvfb_.Xdotool({"mouseup", "1"}));

  // The first threshold: a level crossing upward at 50 whose trap has the severity "Warning".
  ASSERT_TRUE(WaitActive("Customize Threshold", 1)) << Tail();
  Keys({"alt+w"});
  ASSERT_TRUE(WaitActive("Threshold Level")) << Tail();
  Keys({"alt+r"});
  ASSERT_TRUE(WaitActive("Traps")) << Tail();
  Keys({"alt+s", "Down", "Return"});
  ASSERT_TRUE(WaitActive("Threshold Level")) << Tail();
  Keys({"alt+v", "End", "BackSpace", "BackSpace", "BackSpace", "5", "0", "alt+u", "Return"});
  ASSERT_TRUE(WaitActive("Customize Threshold", 1)) << Tail();
  Keys({"alt+n", "Return"});
  // The other two as the dialog offers them.
  for (int n = 2; n <= 3; ++n) {
    ASSERT_TRUE(WaitActive("Customize Threshold", n)) << n << "\n" << Tail();
    Keys({"alt+n", "Return"});
  }
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.thresholds == 3 && s.active != "Customize Threshold"; }, 10000))
      << Tail();
  const Screen set = Last();
  EXPECT_EQ(set.ended, 1) << "the source was told the drop was taken";
  ASSERT_EQ(set.rows.size(), 3u);
  for (int n = 1; n <= 3; ++n)
    EXPECT_NE(std::find(set.rows.begin(), set.rows.end(), "agent - value" + std::to_string(n) + "|0"), set.rows.end())
        << n << "\n"
        << Tail();

  // Sampled below the level for a while: nothing fires.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_TRUE(Last().trapLines.empty()) << Tail();
  EXPECT_TRUE(Records().empty());

  // Across it.
  SetCounter(1, 90);
  ASSERT_TRUE(WaitScreen(
      [](const Screen& s) {
        return std::any_of(s.trapLines.begin(), s.trapLines.end(),
                           [](const std::string& l) { return l.find("agent - value1") != std::string::npos; });
      },
      20000))
      << Tail();
  const Screen crossed = Last();
  ASSERT_EQ(crossed.trapLines.size(), 1u) << "one crossing, one event\n" << Tail();
  const std::string& line = crossed.trapLines[0];
  EXPECT_NE(line.find("crossed upward"), std::string::npos) << line;
  EXPECT_NE(line.find("90"), std::string::npos) << line;
  EXPECT_NE(std::find(crossed.rows.begin(), crossed.rows.end(), "agent - value1|1"), crossed.rows.end())
      << "the threshold is in alarm\n"
      << Tail();

  std::vector<Record> records;
  ASSERT_TRUE(WaitScreen([&](const Screen&) { return !(records = Records()).empty(); }, 10000)) << Tail();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(records[0].event.find("agent - value1"), std::string::npos) << records[0].event;
  EXPECT_NE(records[0].event.find("crossed upward"), std::string::npos) << records[0].event;
  EXPECT_EQ(records[0].addressName, "127.0.0.1");
  EXPECT_EQ(records[0].severity, "Warning") << "the severity the trap dialog gave the level's trap";

  // The screen with the control room as the operator looks at it.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
