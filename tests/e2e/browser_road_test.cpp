// The SNMP browser in the desktop session as an operator runs it, under Xvfb: PORTKEP2, PORTKEEP and
// OIDSCOPE from the session executable, BRWSTND standing in for the SNMP manager's agent window (it asks
// for the table and reports what the table shows), a snmpd of the test's own serving an ifStackTable
// through pass_persist (agent/stack_table.py) beside its own ifTable. Keys come from xdotool.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
  // The grid window's client area on the screen, whether it has the focus, the class under its middle.
  struct Grid {
    int x = 0, y = 0, width = 0, height = 0;
    bool focus = false;
    std::string under;
  } grid;
  // The screen rectangle of the grid's editor with the focus.
  struct Box {
    long x = 0, y = 0, width = 0, height = 0;
  } editor;
  std::string window;                 // the browser window's name
  std::vector<std::string> children;  // the titles of the desktop's MDI children shown (visible, not iconic)
  std::string active;                 // the active MDI child's title
  struct Settings {
    long polling = -1, timeout = -1, retries = -1;
    std::string community;
  } settings;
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
    // A session started before its agent listens walks into time-outs and shows "(no answer)".
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (peers::Run({"snmpget", "-v1", "-c", "public", "-r", "0", "-t", "1", "127.0.0.1:" + std::to_string(agentPort_),
                       ".1.3.6.1.2.1.1.3.0"},
                      std::chrono::seconds(5)) != 0)
      ASSERT_LT(Clock::now(), end) << "snmpd does not answer";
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
        {"Plugins", {"Load=" + plugins_}},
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
      } else if (line.rfind("grid ", 0) == 0) {
        std::stringstream ss(line.substr(5));
        std::string word;
        int focus = 0;
        ss >> current.grid.x >> current.grid.y >> current.grid.width >> current.grid.height >> word >> focus >> word >>
            current.grid.under;
        current.grid.focus = focus != 0;
      } else if (line.rfind("editor ", 0) == 0) {
        std::stringstream ss(line.substr(7));
        ss >> current.editor.x >> current.editor.y >> current.editor.width >> current.editor.height;
      } else if (line.rfind("active ", 0) == 0) {
        current.active = line.substr(7);
      } else if (line.rfind("child 1 ", 0) == 0) {
        current.children.push_back(line.substr(8));
      } else if (line.rfind("window ", 0) == 0) {
        current.window = line.substr(7);
      } else if (line.rfind("settings ", 0) == 0) {
        std::stringstream ss(line.substr(9));
        ss >> current.settings.polling >> current.settings.timeout >> current.settings.retries >> current.settings.community;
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
  // The value of one name on the test's agent, as snmpget -v1 prints it alone ("2", "\"text\"").
  std::string Get(const std::string& oid) const {
    const std::string out = (dir_ / "snmpget.out").string();
    fs::remove(out);  // the peer's output is appended
    if (peers::Run({"snmpget", "-v1", "-c", "public", "-Oqv", "127.0.0.1:" + std::to_string(agentPort_), oid},
                   std::chrono::seconds(10), out) != 0)
      return "(snmpget failed)";
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    return line;
  }
  // The SETs the pass_persist agent took, in order ("OID VALUE").
  std::vector<std::string> AgentSets() const {
    std::ifstream in(dir_ / "agent.log");
    std::vector<std::string> sets;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("set ", 0) == 0) sets.push_back(line.substr(4));
    return sets;
  }
  // A message box of the session with this caption and text: it is there (told on stderr) and the
  // operator closes it with Return.
  void CloseBox(const std::string& caption, const std::string& text) {
    ASSERT_TRUE(session_->WaitFor("tolvex: message box \"" + caption + "\": " + text, 8000)) << session_->err();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Keys({"Return"});
  }
  size_t Boxes() const {
    size_t n = 0;
    for (size_t at = session_->err().find("message box"); at != std::string::npos;
         at = session_->err().find("message box", at + 1))
      ++n;
    return n;
  }
  // The grid gets the focus from a click on its header (the current cell stays where it is).
  void FocusGrid() {
    const Screen::Grid g = Last().grid;
    ASSERT_TRUE(xvfb_.Xdotool({"mousemove", std::to_string(g.x + g.width / 2), std::to_string(g.y + 4)}));
    ASSERT_TRUE(xvfb_.Xdotool({"click", "1"}));
    ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.grid.focus; }, 3000)) << ReportTail();
  }
  void Type(const std::string& text) {
    ASSERT_TRUE(xvfb_.Xdotool({"type", "--delay", "40", text}));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  // Return opens the current cell's editor; a table still sweeping or pausing after a rediscovery
  // opens none yet, so the operator presses it again.
  bool OpenEditor() {
    for (int i = 0; i < 10; ++i) {
      if (!xvfb_.Xdotool({"key", "Return"})) return false;
      if (WaitScreen([](const Screen& s) { return s.mode == 3 && s.editor.height > 0; }, 700)) return true;
    }
    return false;
  }
  std::string DesktopFile() const {
    std::ifstream in(session_->windir() + "/TOLVEX.DSK", std::ios::binary);
    std::stringstream saved;
    saved << in.rdbuf();
    return saved.str();
  }
  // The same Windows directory again: the desktop is restored, BRWSTND (told so) asks for no table.
  void Restart(const std::string& shot) {
    auto first = std::move(session_);
    session_ = std::make_unique<SessionProcess>();
    session_->SetWindir(first->windir());
    session_->UseDisplay();
    session_->Start({"--module-path", MODULE_DIR, "--screenshot", shot});
    ASSERT_TRUE(session_->WaitFor("tolvex-session: running", 10000)) << session_->err();
    previous_ = std::move(first);
  }
  std::string plugins_ = "PORTKEEP OIDSCOPE BRWSTND";
  std::unique_ptr<SessionProcess> previous_;  // keeps the first session's Windows directory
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

TEST_F(BrowserRoad, ASavedDesktopComesBackWithItsBrowserWindowOnTheSameTableNameAndSettings) {
  StartSession("ifStackTable", "private", (dir_ / "before.png").string());
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.rows.size() == 3 && s.windows == 1 && s.mode == 0 &&
                                                      s.grid.width > 0; },
                         20000))
      << session_->err() << ReportTail();
  FocusGrid();
  // Edit > Rename...: the name is chosen whole in the dialog, so the typed one replaces it.
  Keys({"alt+e", "n"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Type("core stack");
  Keys({"Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.window == "core stack"; }, 5000)) << ReportTail();
  // Options > SNMP settings...: polling 3 s and a time-out of 4 s by the fields' mnemonics.
  Keys({"alt+o", "s"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Keys({"alt+p"});
  Type("3");
  Keys({"alt+i"});
  Type("4");
  Keys({"Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.settings.polling == 3000 && s.settings.timeout == 4000; }, 5000))
      << session_->err() << ReportTail();
  EXPECT_EQ(Last().settings.community, "private") << "what was not touched stays";
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  EXPECT_EQ(session_->err().find("could not be saved"), std::string::npos) << session_->err();
  ASSERT_EQ(DesktopFile().rfind("QVARCHV1", 0), 0u) << "the desktop was saved at the end";
  fs::remove(report_);

  Restart((dir_ / "after.png").string());
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.rows.size() == 3 && s.windows == 1 && s.mode == 0 &&
                                                      s.rows[0].size() == 3 && s.rows[0][2] != ""; },
                         20000))
      << session_->err() << ReportTail();
  const Screen s = Last();
  EXPECT_EQ(s.rows[2][0], "3") << "the same table, walked again on the same agent";
  EXPECT_EQ(s.window, "core stack");
  EXPECT_EQ(s.settings.polling, 3000);
  EXPECT_EQ(s.settings.timeout, 4000);
  EXPECT_EQ(s.settings.community, "private");
  EXPECT_FALSE(Created()) << "the table came from the desktop file, not from a new request";
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  session_.reset();
}

TEST_F(BrowserRoad, TheDesktopIsSavedWhileATableStillLooksForItsRows) {
  StartSession("ifStackTable", "private", (dir_ / "early.png").string());
  // The table exists and has no window yet (it walks, sweeps or pauses): the session ends now.
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode >= 0 && s.windows == 0; }, 20000))
      << session_->err() << ReportTail();
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  EXPECT_EQ(session_->err().find("could not be saved"), std::string::npos) << session_->err();
  ASSERT_EQ(DesktopFile().rfind("QVARCHV1", 0), 0u) << "the desktop was saved, without the table";
  Restart((dir_ / "early-after.png").string());
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(session_->err().find("damaged"), std::string::npos) << session_->err();
  EXPECT_EQ(Last().windows, 0) << "no browser window came back, nor a table without one";
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  session_.reset();
}

TEST_F(BrowserRoad, TheTrapBrowserCommandNeedsTheTrapManagerAndOpensItsBrowser) {
  StartSession("ifStackTable", "private", (dir_ / "traps.png").string());
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.rows.size() == 3 && s.windows == 1 && s.mode == 0 &&
                                                      s.grid.width > 0; },
                         20000))
      << session_->err() << ReportTail();
  FocusGrid();
  Keys({"alt+e", "t"});
  CloseBox("agent - ifStackTable", "The trap manager is not loaded: its trap browser cannot be shown.");
  EXPECT_EQ(session_->Stop(), 0) << session_->err();

  // With the trap manager and the trap database browser loaded, the command opens that browser.
  plugins_ = "PORTKEEP ALERTVOY OIDSCOPE LOGVIEW BRWSTND";
  fs::remove(report_);
  StartSession("ifStackTable", "private", (dir_ / "traps-open.png").string());
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.rows.size() == 3 && s.windows == 1 && s.mode == 0 &&
                                                      s.grid.width > 0; },
                         20000))
      << session_->err() << ReportTail();
  const std::vector<std::string> before = Last().children;
  EXPECT_EQ(std::find(before.begin(), before.end(), "Trap Database"), before.end()) << ReportTail();
  FocusGrid();
  Keys({"alt+e", "t"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) {
    return std::find(s.children.begin(), s.children.end(), "Trap Database") != s.children.end() &&
           s.active == "Trap Database";
  }, 5000)) << session_->err() << ReportTail();
  EXPECT_EQ(Boxes(), 0u) << session_->err();
  // A click in the browser's grid, which is no longer the active window (the trap database lies over
  // its top), activates it and gives the grid the focus.
  const Screen::Grid g = Last().grid;
  ASSERT_TRUE(xvfb_.Xdotool({"mousemove", std::to_string(g.x + 60), std::to_string(g.y + g.height - 20)}));
  ASSERT_TRUE(xvfb_.Xdotool({"click", "1"}));
  EXPECT_TRUE(WaitScreen([](const Screen& s) { return s.active == "agent - ifStackTable" && s.grid.focus; }, 5000))
      << ReportTail();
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

TEST_F(BrowserRoad, AClickSelectsACellOfTheGridAndItsKeysReachIt) {
  const std::string shot = SHOT_DIR "/browser-click.png";
  fs::remove(shot);
  StartSession("ifStackTable", "private", shot);
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.rows.size() == 3 && s.mode == 0 && s.windows == 1 &&
                                                      s.grid.width > 0 && s.rows[0].size() == 3 && s.rows[0][2] != ""; },
                         20000))
      << session_->err() << ReportTail();
  const Screen::Grid g = Last().grid;
  EXPECT_EQ(g.under, "__QV_BrowserWindow") << "the grid is the window under its own client area";
  auto click = [&](long x, long y) {
    ASSERT_TRUE(xvfb_.Xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    ASSERT_TRUE(xvfb_.Xdotool({"click", "1"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  };
  // A click on the header (no cell) gives the grid the focus; Return opens the editor of the current
  // cell, the first row's first cell.
  click(g.x + g.width / 2, g.y + 4);
  EXPECT_TRUE(WaitScreen([](const Screen& s) { return s.grid.focus; }, 3000)) << ReportTail();
  Keys({"Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 3 && s.editor.height > 0; }, 5000))
      << "Return reaches the grid and opens its editor\n" << ReportTail();
  const Screen::Box first = Last().editor;
  Keys({"Escape"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 0 && s.grid.focus; }, 5000)) << ReportTail();
  // A click two rows lower in the same column selects the third row's cell: its editor opens there.
  click(first.x + first.width / 2, first.y + first.height / 2 + 2 * first.height);
  Keys({"Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 3 && s.editor.height > 0; }, 5000)) << ReportTail();
  const Screen::Box third = Last().editor;
  EXPECT_EQ(third.x, first.x);
  EXPECT_GT(third.y, first.y + first.height) << "the editor is two rows lower, on the clicked cell";
  EXPECT_LT(third.y, first.y + 3 * first.height);
  Keys({"Escape"});
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  session_.reset();
}

// The first row's ifStackStatus (.3.1.2) of the pass_persist agent.
constexpr char kFirstStatus[] = ".1.3.6.1.2.1.31.1.2.1.3.1.2";

TEST_F(BrowserRoad, ALabelChosenInTheComboEditorIsSetOnTheAgentAndEscapeSetsNothing) {
  const std::string shot = SHOT_DIR "/browser-combo-editor.png";
  fs::remove(shot);
  StartSession("ifStackTable", "private", shot);
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.rows.size() == 3 && s.mode == 0 && s.grid.width > 0 &&
                                                      s.rows[0].size() == 3 && s.rows[0][2] == "active(1)"; },
                         20000))
      << session_->err() << ReportTail();
  FocusGrid();
  // The status column: a label list of RowStatus, the current label chosen; Down picks the next.
  Keys({"Right", "Right", "Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 3 && s.editor.height > 0; }, 5000))
      << "the label list opens over the cell\n" << session_->err() << ReportTail();
  Keys({"Down", "Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 0 && s.rows.size() == 3 && s.rows[0][2] == "notInService(2)"; },
                         8000))
      << ReportTail();
  EXPECT_EQ(AgentSets(), std::vector<std::string>{std::string(kFirstStatus) + " 2"}) << "one SET, the label's number";
  EXPECT_EQ(Get(kFirstStatus), "2");

  // Escape closes the list and sets nothing, whatever was chosen in it.
  Keys({"Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 3 && s.editor.height > 0; }, 5000)) << ReportTail();
  Keys({"Up", "Escape"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 0 && s.editor.height == 0 && s.grid.focus; }, 5000))
      << ReportTail();
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_EQ(AgentSets().size(), 1u);
  EXPECT_EQ(Get(kFirstStatus), "2");
  EXPECT_EQ(Last().rows[0][2], "notInService(2)");
  EXPECT_EQ(Boxes(), 0u) << session_->err();

  // The picture: the list open over the third row's status, its labels dropped down. F2 (Edit > Set
  // value) comes through the host's keyboard relay as the window's accelerator.
  Keys({"Down", "Down", "F2"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 3 && s.editor.height > 0; }, 5000)) << ReportTail();
  Keys({"alt+Down"});
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  session_.reset();
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(BrowserRoad, ATextTypedInTheCellEditorIsSetOnTheAgentAndAReadOnlyCellIsRefused) {
  const std::string shot = SHOT_DIR "/browser-text-editor.png";
  fs::remove(shot);
  StartSession("ifXTable", "private", shot);
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return !s.rows.empty() && s.mode == 0 && s.grid.width > 0 &&
                                                      s.rows[0].size() > 2 && s.rows[0][0] == "lo"; },
                         20000))
      << session_->err() << ReportTail();
  FocusGrid();
  // ifAlias, the last column but one; the editor holds the cell's text, chosen whole: typing replaces it.
  Keys({"End", "Left", "Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 3 && s.editor.height > 0; }, 5000))
      << session_->err() << ReportTail();
  Type("uplink to core");
  Keys({"Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 0 && s.rows[0][s.rows[0].size() - 2] == "uplink to core"; },
                         8000))
      << session_->err() << ReportTail();
  EXPECT_EQ(Get(".1.3.6.1.2.1.31.1.1.1.18.1"), "\"uplink to core\"");

  // ifName is read-only: the agent refuses the SET (SNMPv1 says noSuchName) and the box tells it once.
  Keys({"Home", "Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 3 && s.editor.height > 0; }, 5000)) << ReportTail();
  Type("renamed");
  Keys({"Return"});
  CloseBox("agent - ifXEntry", "The agent does not know this name.");
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 0 && s.grid.focus; }, 5000)) << ReportTail();
  EXPECT_EQ(Boxes(), 1u) << session_->err();
  EXPECT_EQ(Get(".1.3.6.1.2.1.31.1.1.1.1.1"), "\"lo\"");

  // The picture: the text editor open on the second row's ifAlias, a text typed.
  Keys({"Down", "End", "Left", "Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 3 && s.editor.height > 0; }, 5000)) << ReportTail();
  Type("to the lab");
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  session_.reset();
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(BrowserRoad, ARowIsCreatedAndDestroyedOnThePassPersistAgentAndRefusalsShowTheirTexts) {
  StartSession("ifStackTable", "private", (dir_ / "rows.png").string());
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.rows.size() == 3 && s.mode == 0 && s.grid.width > 0 &&
                                                      s.rows[0].size() == 3 && s.rows[0][2] == "active(1)"; },
                         20000))
      << session_->err() << ReportTail();
  FocusGrid();
  const std::string caption = "agent - ifStackTable";
  // F6: the new-row line, "<new>" in each column.
  Keys({"F6"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.rows.size() == 4 && s.rows[3][0] == "<new>"; }, 5000))
      << ReportTail();
  // A text that is no INTEGER: the parser's text, nothing sent, the line unchanged.
  Keys({"ctrl+End", "Home", "Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 3 && s.editor.height > 0; }, 5000)) << ReportTail();
  Type("abc");
  Keys({"Return"});
  CloseBox(caption, "Cannot set \"abc\": an integer is expected.");
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 0 && s.rows.size() == 4 && s.rows[3][0] == "<new>"; }, 5000))
      << ReportTail();
  // The index columns by the text editor, the status by the label list: createAndGo(4).
  Keys({"Return"});
  Type("7");
  Keys({"Return", "Right", "Return"});
  Type("8");
  Keys({"Return", "Right", "Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 3 && s.editor.height > 0; }, 5000)) << ReportTail();
  Keys({"Down", "Down", "Down", "Return"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 0 && s.rows.size() == 4 && s.rows[3] ==
                                                      std::vector<std::string>{"7", "8", "createAndGo(4)"}; },
                         5000))
      << ReportTail();
  EXPECT_TRUE(AgentSets().empty()) << "the new-row line is typed, not set";
  // F8: one SET of the three values under the index 7.8; the line goes and the rows are found again.
  Keys({"F8"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 0 && s.rows.size() == 4 && s.rows[3] ==
                                                      std::vector<std::string>{"7", "8", "active(1)"}; },
                         10000))
      << session_->err() << ReportTail();
  EXPECT_EQ(AgentSets(), std::vector<std::string>{".1.3.6.1.2.1.31.1.2.1.3.7.8 4"});
  EXPECT_EQ(Get(".1.3.6.1.2.1.31.1.2.1.3.7.8"), "1") << "active";

  // The agent's refusal: createAndGo on a row that exists is an inconsistent value (SNMPv1: badValue).
  Keys({"ctrl+Home", "End"});
  ASSERT_TRUE(OpenEditor()) << ReportTail();
  Keys({"Down", "Down", "Down", "Return"});
  CloseBox(caption, "The agent refused the value.");
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 0 && s.grid.focus; }, 5000)) << ReportTail();
  EXPECT_EQ(Get(kFirstStatus), "1");

  // destroy(6) on the new row; Table > Refresh finds the rows again without it.
  Keys({"ctrl+End", "End"});
  ASSERT_TRUE(OpenEditor()) << ReportTail();
  Keys({"Down", "Down", "Down", "Down", "Down", "Return"});
  ASSERT_TRUE(WaitScreen([&](const Screen& s) { return s.mode == 0 && AgentSets().size() == 2; }, 8000)) << ReportTail();
  EXPECT_EQ(AgentSets().back(), ".1.3.6.1.2.1.31.1.2.1.3.7.8 6");
  Keys({"alt+t", "e"});
  ASSERT_TRUE(WaitScreen([](const Screen& s) { return s.mode == 0 && s.rows.size() == 3 && s.rows[2][0] == "3"; }, 10000))
      << ReportTail();
  EXPECT_EQ(Boxes(), 2u) << "one box for each refusal\n" << session_->err();
  EXPECT_EQ(session_->Stop(), 0) << session_->err();
  session_.reset();
}

}  // namespace
