// The SNMP browser in the desktop session as an operator runs it, under Xvfb: PORTKEP2, PORTKEEP and
// OIDSCOPE from the session executable, BRWSTND standing in for the SNMP manager's agent window (it asks
// for the table and reports what the table shows), a snmpd of the test's own serving an ifStackTable
// through pass_persist (agent/stack_table.py) beside its own ifTable. Keys come from xdotool.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "peers/peers.h"
#include "session_process.h"
#include "xvfb_server.h"

#if !defined(MODULE_DIR) || !defined(DEFAULT_BOOK) || !defined(SHOT_DIR) || !defined(STACK_AGENT) || !defined(NETSNMP_MIBS)
#error MODULE_DIR names the folder of BRWSTND, DEFAULT_BOOK the default MIB, STACK_AGENT the pass_persist script
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One report block of BRWSTND: the table's mode and rows.
struct Screen {
  long mode = -1;
  int windows = 0;
  std::vector<std::vector<std::string>> rows;
};

// A process of the test's own (Xvfb, snmpd), ended with SIGTERM.
struct Child {
  pid_t pid = -1;
  ~Child() { Stop(); }
  void Start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    pid = fork();
    if (pid == 0) {
      for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
  }
  void Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

class BrowserRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
    for (const char* p : {"snmpd", "snmpget", "snmptable", "python3"})
      if (!peers::Installed(p)) GTEST_SKIP() << p << " missing";
    dir_ = fs::temp_directory_path() / ("browser-road-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    agentPort_ = FreeUdpPort();
    std::ofstream(dir_ / "snmpd.conf") << "rocommunity public 127.0.0.1\nrwcommunity private 127.0.0.1\n"
                                       << "pass_persist .1.3.6.1.2.1.31.1.2 /usr/bin/env python3 " STACK_AGENT " 3 "
                                       << (dir_ / "agent.log").string() << "\n";
    snmpd_.Start({"snmpd", "-f", "-C", "-c", (dir_ / "snmpd.conf").string(), "-Lf", (dir_ / "snmpd.log").string(), "-I",
                  "-smux", "udp:127.0.0.1:" + std::to_string(agentPort_)},
                 {{"SNMP_PERSISTENT_DIR", dir_.string()}, {"MIBS", ""}});
    ASSERT_TRUE(xvfb_.Start(1024, 768));  // a display of its own (and DISPLAY set to it)
  }
  void TearDown() override {
    if (session_) session_->Stop();
    session_.reset();
    snmpd_.Stop();
    fs::remove_all(dir_);
  }
  void StartSession(const std::string& root, const std::string& community, const std::string& shot,
                    const std::string& edit = "0") {
    report_ = dir_ / "stand-in.log";
    session_ = std::make_unique<SessionProcess>(std::map<std::string, std::vector<std::string>>{
        {"PORTKEP2", {"LocalPort=" + std::to_string(FreeUdpPort()), "RemotePort=" + std::to_string(agentPort_)}},
        {"Plugins", {"Load=PORTKEEP OIDSCOPE BRWSTND"}},
        {"SNMP", {"MIB=" DEFAULT_BOOK}},
        {"BrowserStandIn", {"File=" + report_.string(), "Root=" + root, "Community=" + community, "Polling=1000",
                            "Edit=" + edit}}});
    session_->UseDisplay();
    session_->Start({"--module-path", MODULE_DIR, "--screenshot", shot});
    ASSERT_TRUE(session_->WaitFor("tolvex-session: running", 10000)) << session_->err();
  }
  // The last whole block of the report.
  Screen Last() const {
    std::ifstream in(report_);
    Screen current, last;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("mode ", 0) == 0) {
        current = Screen{};
        current.mode = std::stol(line.substr(5));
        if (size_t w = line.find(" windows "); w != std::string::npos) current.windows = std::stoi(line.substr(w + 9));
      } else if (line.rfind("row|", 0) == 0) {
        std::vector<std::string> cells;
        std::stringstream ss(line.substr(4));
        for (std::string c; std::getline(ss, c, '|');) cells.push_back(c);
        current.rows.push_back(cells);
      } else if (line == "end" && current.mode >= 0) {
        last = current;
      }
    }
    return last;
  }
  std::string ReportTail() const {
    std::ifstream in(report_);
    std::stringstream all;
    all << in.rdbuf();
    const std::string t = all.str();
    return t.size() > 1500 ? t.substr(0, 300) + "\n...\n" + t.substr(t.size() - 600) : t;
  }
  bool Created() const {
    std::ifstream in(report_);
    for (std::string line; std::getline(in, line);)
      if (line == "created 1") return true;
    return false;
  }
  bool WaitScreen(const std::function<bool(const Screen&)>& done, int ms) const {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      if (done(Last())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) {
      ASSERT_TRUE(xvfb_.Xdotool({"key", k})) << k;
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
  }
  fs::path dir_, report_;
  int agentPort_ = 0;
  XvfbServer xvfb_;
  Child snmpd_;
  std::unique_ptr<SessionProcess> session_;
};

std::string Normal(const std::string& text) {
  static const std::regex labelled(R"(^.*\((-?\d+)\)$)");
  std::smatch m;
  return std::regex_match(text, m, labelled) ? m[1].str() : text;
}

TEST_F(BrowserRoad, IfTableInABrowserWindowEqualsSnmptable) {
  const std::string shot = SHOT_DIR "/browser-iftable.png";
  fs::remove(shot);
  StartSession("ifTable", "public", shot);
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return !s.rows.empty() && s.mode == 0 && s.windows == 1 && s.rows[0].size() > 8 &&
                                                      s.rows[0][1] != ""; },
                         20000))
      << session_->err() << ReportTail();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the pollers' first values
  std::vector<std::vector<std::string>> ours;
  for (const auto& row : Last().rows) {
    std::vector<std::string> picked;
    for (size_t c = 0; c < 8 && c < row.size(); ++c)
      if (c != 5) picked.push_back(Normal(row[c]));
    ours.push_back(picked);
  }
  const std::string out = (dir_ / "snmptable.out").string();
  ASSERT_EQ(peers::Run({"snmptable", "-M", std::string("+") + NETSNMP_MIBS, "-m", "IF-MIB", "-v1", "-c", "public", "-Cf",
                        "|", "-CH", "-Oe", "127.0.0.1:" + std::to_string(agentPort_), "IF-MIB::ifTable"},
                       std::chrono::seconds(20), out),
            0);
  std::ifstream in(out);
  std::vector<std::vector<std::string>> theirs;
  for (std::string line; std::getline(in, line);) {
    if (line.find('|') == std::string::npos) continue;
    std::vector<std::string> cells;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, '|');) cells.push_back(cell);
    std::vector<std::string> picked;
    for (size_t c = 0; c < 8 && c < cells.size(); ++c)
      if (c != 5) picked.push_back(cells[c]);
    theirs.push_back(picked);
  }
  ASSERT_FALSE(theirs.empty());
  EXPECT_EQ(ours, theirs);
  // Scroll to the last column and back: the window stays whole.
  Keys({"End", "Home"});
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  session_.reset();
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(BrowserRoad, ASavedDesktopComesBackWithItsBrowserWindowOnTheSameTable) {
  StartSession("ifStackTable", "private", (dir_ / "before.png").string());
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.rows.size() == 3 && s.windows == 1 && s.mode == 0; }, 20000))
      << session_->err() << ReportTail();
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  std::ifstream in(session_->windir() + "/TOLVEX.DSK", std::ios::binary);
  std::stringstream saved;
  saved << in.rdbuf();
  ASSERT_FALSE(saved.str().empty()) << "the desktop was saved at the end";
  fs::remove(report_);

  // The same Windows directory again: the desktop is restored, BRWSTND (told so) asks for no table.
  auto first = std::move(session_);
  session_ = std::make_unique<SessionProcess>();
  session_->SetWindir(first->windir());
  session_->UseDisplay();
  session_->Start({"--module-path", MODULE_DIR, "--screenshot", (dir_ / "after.png").string()});
  ASSERT_TRUE(session_->WaitFor("tolvex-session: running", 10000)) << session_->err();
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.rows.size() == 3 && s.windows == 1 && s.mode == 0 &&
                                                      s.rows[0].size() == 3 && s.rows[0][2] != ""; },
                         20000))
      << session_->err() << ReportTail();
  const Screen s = Last();
  EXPECT_EQ(s.rows[2][0], "3") << "the same table, walked again on the same agent";
  EXPECT_FALSE(Created()) << "the table came from the desktop file, not from a new request";
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  session_.reset();
}

TEST_F(BrowserRoad, TheCreatableTableOfThePassPersistAgentOpensWithItsRows) {
  const std::string shot = SHOT_DIR "/browser-stack.png";
  fs::remove(shot);
  StartSession("ifStackTable", "private", shot, "1");
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.rows.size() == 3 && s.mode == 0 && s.windows == 1 &&
                                                      s.rows[0].size() == 3 && s.rows[0][2] != ""; },
                         20000))
      << session_->err() << ReportTail();
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  const Screen s = Last();
  for (size_t r = 0; r < 3; ++r) {
    EXPECT_EQ(s.rows[r][0], std::to_string(r + 1));
    EXPECT_EQ(s.rows[r][1], std::to_string(r + 2));
    EXPECT_EQ(Normal(s.rows[r][2]), "1") << "active(1)";
  }
  EXPECT_EQ(s.mode, 3) << "the edit command opened an editor over the current cell: the table edits";
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  session_.reset();
  EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
