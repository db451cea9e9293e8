// The threshold road in the desktop session as an operator runs it, under Xvfb: a snmpd of the test's own
// serves three Counter32 values that the test writes (agent/counters.sh, through pass_persist); THRSTND
// stands in for the window they are dragged from: the operator holds the mouse button down, THRSTND starts
// a drag through the host's drag agent, and where the button comes up the control room takes the drop and
// asks THRSTND for its "Snmp Var" objects. The operator sets each new threshold up in its customize dialog
// with xdotool, and the trap manager's own trap dialog gives the traps their severities. The test raises
// a counter across a level: the crossing reaches the trap manager as a trap event, and with its severity's
// actions a line appears in the trap window and a record in QVTRAP2.DAT, as sqlite3 reads it. Also: a drag
// cancelled over the control room, a drop on a threshold, the lost value, and a restart of the desktop.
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
#include "screen_picture.h"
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
  int dragging = 0, ended = 0, cancelled = 0;
  int thresholds = -1;
  std::vector<std::string> rows;  // "NAME|ALARM"
  std::vector<std::string> reportLines;
  std::vector<std::string> trapLines;
  bool Reports(const std::string& text) const {
    return std::any_of(reportLines.begin(), reportLines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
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
                                       << "pass_persist ." << kBase << " /bin/sh " COUNTERS_AGENT " " << dir_.string() << " ."
                                       << kBase << "\n";
    StartChild(snmpd_, {"snmpd", "-f", "-C", "-c", (dir_ / "snmpd.conf").string(), "-Lf", (dir_ / "snmpd.log").string(),
                        "-I", "-smux", "udp:127.0.0.1:" + std::to_string(agentPort_)});
    ASSERT_TRUE(xvfb_.Start(1024, 768));
  }
  void TearDown() override {
    if (session_) session_->Stop();
    session_.reset();
    first_.reset();
    if (snmpd_ > 0) {
      kill(snmpd_, SIGCONT);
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
  // The session; `windir` given: a restart on the desktop that an earlier session left there.
  void StartSession(const std::string& shot, const std::string& windir = {}) {
    report_ = dir_ / "stand-in.log";
    fs::remove(report_);
    session_ = std::make_unique<SessionProcess>(std::map<std::string, std::vector<std::string>>{
        {"PORTKEP2", {"LocalPort=" + std::to_string(FreeUdpPort()), "RemotePort=" + std::to_string(agentPort_)}},
        {"Plugins", {"Load=PORTKEEP ALERTVOY THRESH OIDSCOPE LOGVIEW THRSTND"}},
        {"SNMP", {"MIB=" DEFAULT_BOOK}},
        {"Threshold", {"Period=1", "Delta=0", "Min=0", "Max=100"}},
        {"LOGVIEW", {"DBPath=" + (dir_ / "data").string()}},
        {"ThresholdRoad",
         {"File=" + report_.string(), "Show=" + (dir_ / "show").string(), "Drag=" + (dir_ / "drag").string(),
          "Oids=" + Oid(1) + " " + Oid(2) + " " + Oid(3)}}});
    if (!windir.empty()) session_->SetWindir(windir);
    session_->UseDisplay();
    std::vector<std::string> args{"--module-path", MODULE_DIR};
    if (!shot.empty()) args.insert(args.end(), {"--screenshot", shot});
    session_->Start(args);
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
      else if (line.rfind("cancelled ", 0) == 0) s.cancelled = std::stoi(line.substr(10));
      else if (line.rfind("reportline ", 0) == 0) s.reportLines.push_back(line.substr(11));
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
  void Move(int x, int y) {
    ASSERT_TRUE(xvfb_.Xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  // The control room restored and maximised; its client area on the screen.
  Screen ShowRoom() {
    std::ofstream(dir_ / "show") << "1\n";
    EXPECT_TRUE(WaitScreen([](const Screen& s) { return s.roomIconic == 0 && s.roomWidth > 600; }, 10000)) << Tail();
    return Last();
  }
  // The operator presses the button at (x, y) and THRSTND starts its next drag there (of the OIDs given,
  // else of its Oids); the button stays down.
  void PressAndDrag(int x, int y, const std::string& oids = {}) {
    const int before = Last().dragging;
    Move(x, y);
    ASSERT_TRUE(xvfb_.Xdotool({"mousedown", "1"}));
    std::ofstream(dir_ / "drag.new") << (oids.empty() ? "1" : oids) << "\n";
    fs::rename(dir_ / "drag.new", dir_ / "drag");
    ASSERT_TRUE(WaitScreen([&](const Screen& s) { return s.dragging == before + 1; }, 10000)) << Tail();
  }
  // Drags to (x, y) and lets the button up there.
  void DropAt(int x, int y) {
    Move(x - 10, y);
    Move(x, y);
    ASSERT_TRUE(xvfb_.Xdotool({"mouseup", "1"}));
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
  std::unique_ptr<SessionProcess> first_;  // a restarted session's predecessor: its Windows directory stays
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

namespace {

// A drag that passes over the control room, leaves it, comes back and is cancelled with Escape makes
// nothing and leaves the room ready: the next drop on an empty spot makes a threshold, and a drop on
// that threshold hands it the new variable.
TEST_F(ThresholdRoad, ADragCancelledOverTheControlRoomMakesNothingAndADropOnAThresholdReplacesItsVariable) {
  StartSession({});
  const Screen room = ShowRoom();
  ASSERT_FALSE(HasFailure());
  const int right = room.roomX + room.roomWidth - 100, bottom = room.roomY + room.roomHeight - 100;
  Picture before, over;
  std::string error;
  // The screen once the maximised room has settled: two grabs 300 ms apart that look alike.
  for (int tries = 0; tries < 20; ++tries) {
    Picture next;
    ASSERT_TRUE(GrabScreen(xvfb_.Display(), next, &error)) << error;
    const bool settled = LookDistance(before, next) == 0;
    before = std::move(next);
    if (settled) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }

  PressAndDrag(right, bottom);
  for (int step = 1; step <= 4; ++step) Move(right - 60 * step, bottom - 40 * step);
  // The room under the drag marks nothing (no cell, no frame): the host's drag cursor is all there is.
  ASSERT_TRUE(GrabScreen(xvfb_.Display(), over, &error)) << error;
  ASSERT_TRUE(WritePng(over, SHOT_DIR "/thresh-drag-over-room.png", &error)) << error;
  if (LookDistance(before, over) >= 0.01) {
    WritePng(before, SHOT_DIR "/thresh-before-drag.png", &error);
    ADD_FAILURE() << "the drag changed the screen: " SHOT_DIR "/thresh-before-drag.png, then thresh-drag-over-room.png";
  }
  Move(room.roomX + 40, 2);  // out over the frame's top edge
  Move(right - 100, bottom - 80);
  Keys({"Escape"});
  ASSERT_TRUE(xvfb_.Xdotool({"mouseup", "1"}));
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.ended == 1; }, 10000)) << Tail();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  Screen cancelled = Last();
  EXPECT_EQ(cancelled.cancelled, 1) << "the source hears of an end without a drop\n" << Tail();
  EXPECT_EQ(cancelled.thresholds, 0) << Tail();
  EXPECT_NE(cancelled.active, "Customize Threshold") << "no dialog came up";

  // A drop on an empty spot: one threshold, in the first cell.
  PressAndDrag(right, bottom, Oid(1));
  DropAt(right + 10, bottom);
  ASSERT_TRUE(WaitActive("Customize Threshold", 1)) << Tail();
  Keys({"alt+n", "Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.thresholds == 1 && s.active != "Customize Threshold"; }, 10000))
      << Tail();
  EXPECT_TRUE(Last().Reports("agent - value1")) << Tail();

  // A drop on it: its customize dialog takes the new variable, and no threshold is added.
  PressAndDrag(right, bottom, Oid(2));
  DropAt(room.roomX + 100, room.roomY + 100);
  ASSERT_TRUE(WaitActive("Customize Threshold", 1)) << Tail();
  Keys({"alt+n", "Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.Reports("agent - value2") && s.active != "Customize Threshold"; },
                         10000))
      << Tail();
  const Screen replaced = Last();
  EXPECT_EQ(replaced.thresholds, 1) << Tail();
  ASSERT_EQ(replaced.rows.size(), 1u);
  EXPECT_EQ(replaced.rows[0], "agent - value2|0") << "named after its new variable, as its dialog offered";
  EXPECT_EQ(replaced.ended, 3);
  EXPECT_EQ(replaced.cancelled, 1);
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
}

// The operator gives the lost-value trap and a level's trap their severities in the trap manager's own
// dialog (from the customize dialogs' "Trap..." buttons); the crossing and the lost value reach the trap
// file with them, and after a restart the threshold, its levels and their severities are back and the
// next crossing raises its trap again.
TEST_F(ThresholdRoad, TrapSeveritiesSetInTheDialogsReachTheTrapFileAndCrossingsStillFireAfterARestart) {
  StartSession({});
  const Screen room = ShowRoom();
  ASSERT_FALSE(HasFailure());
  const int right = room.roomX + room.roomWidth - 100, bottom = room.roomY + room.roomHeight - 100;
  PressAndDrag(right, bottom, Oid(1));
  DropAt(right + 10, bottom);

  ASSERT_TRUE(WaitActive("Customize Threshold", 1)) << Tail();
  Keys({"alt+o", "alt+t"});  // the lost-value trap enabled, then its settings: "Critical"
  ASSERT_TRUE(WaitActive("Traps")) << Tail();
  Keys({"alt+s", "Down", "Down", "Return"});
  ASSERT_TRUE(WaitActive("Customize Threshold", 1)) << Tail();
  Keys({"alt+w"});  // a level crossing upward at 50 whose trap is "Warning"
  ASSERT_TRUE(WaitActive("Threshold Level")) << Tail();
  Keys({"alt+r"});
  ASSERT_TRUE(WaitActive("Traps")) << Tail();
  Keys({"alt+s", "Down", "Return"});
  ASSERT_TRUE(WaitActive("Threshold Level")) << Tail();
  Keys({"alt+v", "End", "BackSpace", "BackSpace", "BackSpace", "5", "0", "alt+u", "Return"});
  ASSERT_TRUE(WaitActive("Customize Threshold", 1)) << Tail();
  Keys({"alt+n", "Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.thresholds == 1 && s.active != "Customize Threshold"; }, 10000))
      << Tail();
  const Screen set = Last();
  EXPECT_TRUE(set.Reports("Critical")) << "the lost-value trap's severity\n" << Tail();
  EXPECT_TRUE(set.Reports("Warning")) << "the level's severity\n" << Tail();

  auto crossingRecords = [](const std::vector<Record>& records) {
    return std::count_if(records.begin(), records.end(),
                         [](const Record& r) { return r.event.find("crossed upward") != std::string::npos; });
  };
  std::vector<Record> records;
  // Sampled below the level first.
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.Reports("Value:\t10"); }, 10000)) << Tail();
  SetCounter(1, 90);
  ASSERT_TRUE(WaitScreen([&](const Screen&) { return crossingRecords(records = Records()) == 1; }, 15000)) << Tail();
  EXPECT_EQ(records.back().severity, "Warning");

  // The agent falls silent: the value is lost, and the lost-value trap's record carries "Critical".
  kill(snmpd_, SIGSTOP);
  ASSERT_TRUE(WaitScreen([&](const Screen&) { return (records = Records()).size() == 2; }, 20000)) << Tail();
  kill(snmpd_, SIGCONT);
  EXPECT_EQ(records.back().severity, "Critical") << records.back().event;
  EXPECT_EQ(crossingRecords(records), 1) << records.back().event;

  // The desktop is saved as the session ends and comes back with the next one.
  SetCounter(1, 10);
  const std::string windir = session_->windir();
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  first_ = std::move(session_);
  StartSession({}, windir);
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.thresholds == 1 && s.Reports("agent - value1"); }, 15000))
      << Tail();
  const Screen restored = Last();
  ASSERT_EQ(restored.rows.size(), 1u);
  EXPECT_EQ(restored.rows[0], "agent - value1|1") << "its alarm stays until the operator resets it";
  EXPECT_TRUE(restored.Reports("Critical")) << Tail();
  EXPECT_TRUE(restored.Reports("Warning")) << Tail();

  // Sampled below the level again.
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.Reports("Value:\t10"); }, 10000)) << Tail();
  SetCounter(1, 90);
  ASSERT_TRUE(WaitScreen([&](const Screen&) { return crossingRecords(records = Records()) == 2; }, 15000)) << Tail();
  EXPECT_EQ(records.back().severity, "Warning");
  EXPECT_NE(records.back().event.find("agent - value1"), std::string::npos) << records.back().event;
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(Records().size(), 3u) << "the restart itself fired nothing";
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
}

}  // namespace
