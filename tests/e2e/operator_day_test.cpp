// An operator's day on the whole system, as the operator meets it: the desktop session under an Xvfb
// of the test's own, driven with xdotool only, against a snmpd and snmptrap the test starts (loopback,
// PORTKEP2 on high ports set in TOLVEX20.INI). Each step is a test of its own and they run in order on
// one session; a step whose part of the system is not there says so (skipped, with the reason).
// Every step's screen is compared with its reference picture in docs/reference-look (day-*.png).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../platform/win/gdi/tests/xvfb_server.h"
#include "peers/peers.h"
#include "screen_picture.h"
#include "session_process.h"

#if !defined(LOOK_DIR) || !defined(SHOT_DIR) || !defined(DEFAULT_BOOK) || !defined(SESSION_DIR)
#error LOOK_DIR names docs/reference-look, SHOT_DIR the folder for the pictures of a run, DEFAULT_BOOK the MIB,
#error SESSION_DIR the folder of the session and its plug-in modules
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kCommunity[] = "operator-day";
// The rows of the screen compared where what lies below depends on the machine: above the agent
// window's lines, above the threshold's value (and the lines behind its dialogs), down to the SNMP
// browser's first row (the loopback).
constexpr int kAboveTheLines = 300;
constexpr int kAboveTheValue = 420;
// The rows of the trap browser where it opens.
constexpr int kTrapRowsLeft = 14, kTrapRowsTop = 86, kTrapRowsRight = 994, kTrapRowsBottom = 398;
constexpr int kTableFirstRow = 145;
// Pictures further apart than this (the share of 8 x 8 blocks that differ: 37 of a 1024 x 768 screen)
// are another screen; one changed line of an agent window is 0.006.
constexpr double kLookTolerance = 0.003;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    if (done()) return true;
    Pause(50);
  }
  return done();
}

// The agent of the day: a snmpd of the test's own on a loopback port, with fixed texts so that its
// screens look the same on every machine.
class Agent {
 public:
  // On `port`, or on a free one when it is 0.
  Agent(const fs::path& dir, int port) : dir_(dir), port_(port) {
    if (!port_) {
      peers::LoopbackSocket probe;
      port_ = probe.Port();
    }
    std::ofstream conf(dir_ / "snmpd.conf");
    conf << "rwcommunity " << kCommunity << " 127.0.0.1\n"
         << "sysdescr Tolvex test agent\nsysname day-agent\nsyslocation lab\nsysservices 72\n";
    conf.close();
    setenv("SNMP_PERSISTENT_DIR", dir_.c_str(), 1);
    setenv("MIBS", "", 1);
    pid_ = peers::Start({"snmpd", "-f", "-C", "-c", (dir_ / "snmpd.conf").string(), "-Lf", (dir_ / "snmpd.log").string(),
                         "-I", "-smux", "udp:127.0.0.1:" + std::to_string(port_)},
                        (dir_ / "snmpd.out").string());
    if (!WaitFor([&] { return !Get(".1.3.6.1.2.1.1.5.0").empty(); }, 5000)) Stop();
  }
  ~Agent() { Stop(); }
  bool Started() const { return pid_ > 0; }
  int Port() const { return port_; }
  // snmpget's value of one name (its text only), "" when the agent did not answer.
  std::string Get(const std::string& name) const {
    const fs::path out = dir_ / "snmpget.out";
    fs::remove(out);
    if (peers::Run({"snmpget", "-v1", "-c", kCommunity, "-t", "1", "-r", "1", "-Oqv", "127.0.0.1:" + std::to_string(port_),
                    name},
                   std::chrono::seconds(5), out.string()) != 0)
      return "";
    std::string text = Slurp(out);
    while (!text.empty() && (text.back() == '\n' || text.back() == '"')) text.pop_back();
    if (!text.empty() && text.front() == '"') text.erase(0, 1);
    return text;
  }
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  fs::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// What the steps share: the display, the agent, the session (ended and started again by the last
// steps), the folders of its files.
// With TOLVEX_DAY_PORTS=real the day runs on the real ports, the agent on 161 and the traps on 162,
// inside a network namespace of the test's own (its loopback alone), which only root may make.
bool RealPorts() {
  const char* ports = getenv("TOLVEX_DAY_PORTS");
  return ports && std::string(ports) == "real";
}

// A network namespace of this process and its children with its loopback up; the reason when not.
std::string EnterNetworkNamespace() {
  if (unshare(CLONE_NEWNET) != 0)
    return std::string("a network namespace needs root (unshare: ") + std::strerror(errno) + ")";
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  ifreq ifr{};
  std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
  bool up = s >= 0 && ioctl(s, SIOCGIFFLAGS, &ifr) == 0;
  ifr.ifr_flags |= IFF_UP | IFF_RUNNING;
  up = up && ioctl(s, SIOCSIFFLAGS, &ifr) == 0;
  const std::string error = up ? "" : std::string("the namespace's loopback did not come up: ") + std::strerror(errno);
  if (s >= 0) close(s);
  return error;
}

struct Day {
  fs::path dir;
  std::unique_ptr<XvfbServer> xvfb;
  std::unique_ptr<Agent> agent;
  std::unique_ptr<SessionProcess> first, second, third;
  SessionProcess* session = nullptr;
  int trapPort = 0;
  int captionX = 0, captionY = 0;  // where the agent window's caption begins, found on the screen
  // Once the trap browser is open, its rows are left out of the pictures: how often the threshold's
  // level is crossed depends on the traffic on lo, which the other tests share.
  bool trapRowsOpen = false;
  std::string failed;  // why the day cannot go on, once a step that the others need failed
  std::string cannot;  // why the day cannot be run here at all
};
Day* day = nullptr;

class OperatorDay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    day = new Day;
    if (RealPorts()) day->cannot = EnterNetworkNamespace();
    char pattern[] = "/tmp/tolvex-day-XXXXXX";
    if (!mkdtemp(pattern)) abort();
    day->dir = pattern;
    fs::create_directories(day->dir / "data");
    fs::create_directories(day->dir / "agent");
    fs::create_directories(day->dir / "shots");
    // The session's sound player, found first on its PATH: it notes the tone it was given, so a
    // headless day hears what an operator would.
    fs::create_directories(day->dir / "bin");
    const fs::path player = day->dir / "bin" / "paplay";
    std::ofstream(player) << "#!/bin/sh\necho \"$1\" >> '" << (day->dir / "sounds.log").string() << "'\n";
    fs::permissions(player, fs::perms::owner_all);
    const char* path = getenv("PATH");
    setenv("PATH", ((day->dir / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
  }
  static void TearDownTestSuite() {
    for (SessionProcess* s : {day->third.get(), day->second.get(), day->first.get()})
      if (s) s->Stop();
    day->agent.reset();
    day->xvfb.reset();
    std::error_code ec;
    fs::remove_all(day->dir, ec);
    delete day;
    day = nullptr;
  }
  void SetUp() override {
    if (!day->cannot.empty()) GTEST_SKIP() << "not run on the real ports: " << day->cannot;
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
    for (const char* tool : {"snmpd", "snmptrap", "snmpget", "pdftotext"})
      if (!peers::Installed(tool)) GTEST_SKIP() << tool << " is installed by scripts/setup";
    if (!day->failed.empty()) GTEST_SKIP() << "not run: an earlier step failed (" << day->failed << ")";
  }
  void TearDown() override {
    // A screen that looks different does not stop the day; a step that could not be done does.
    if (HasFatalFailure() && day->failed.empty())
      day->failed = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }

  static std::map<std::string, std::vector<std::string>> Ini() {
    return {{"PORTKEP2", {"LocalPort=" + std::to_string(day->trapPort), "RemotePort=" + std::to_string(day->agent->Port())}},
            {"Plugins", {"Load=PORTKEEP NETWARD OIDSCOPE ALERTVOY EVTSINK LOGVIEW THRESH"}},
            {"SNMP", {"MIB=" DEFAULT_BOOK, std::string("Community=") + kCommunity, "Timeout=2000", "Retries=1"}},
            {"LOGVIEW", {"DBPath=" + (day->dir / "data").string()}}};
  }
  // Starts the session as scripts/run does (the same executable and language libraries), on the
  // display; waits until the host has loaded its plug-ins (the desktop is restored next).
  static void StartSession(SessionProcess& session) {
    std::ofstream(session.windir() + "/TOOL.INI") << "[Preferences]\r\nDebug=1\r\nFile=" << session.windir()
                                                 << "/DEBUGOUT.LOG\r\n";
    fs::remove(session.windir() + "/DEBUGOUT.LOG");
    session.UseDisplay();
    session.Start();
    ASSERT_TRUE(session.WaitFor("tolvex-session: running", 10000)) << session.err();
    ASSERT_TRUE(WaitFor([&] { return Slurp(session.windir() + "/DEBUGOUT.LOG").find("plug-ins loaded") != std::string::npos; },
                        20000))
        << "the host did not come up: " << session.err();
    day->session = &session;
  }
  static std::string HostLog() { return Slurp(day->session->windir() + "/DEBUGOUT.LOG"); }

  static void X(const std::vector<std::string>& args) { ASSERT_TRUE(day->xvfb->Xdotool(args)) << args.front(); }
  static void Click(int x, int y) { X({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}); }
  static void DoubleClick(int x, int y) {
    X({"mousemove", std::to_string(x), std::to_string(y)});
    X({"click", "--repeat", "2", "--delay", "80", "1"});
  }
  static void Keys(const std::string& keys) { X({"key", "--delay", "120", keys}); }
  static void Type(const std::string& text) { X({"type", "--delay", "20", text}); }
  // Opens the menu of the bar by its letter and takes the item by its letter.
  static void Menu(const std::string& bar, const std::string& item) {
    Keys("alt+" + bar);
    Pause(250);
    Keys(item);
  }

  // Waits until the screen looks like its reference picture docs/reference-look/day-NAME.png; this
  // run's picture is written to the build folder either way (look at it, copy it there when the look
  // changed on purpose).
  // Only the rows above `height` are compared when it is given (what lies below depends on the machine).
  static void ExpectLook(const std::string& name, int ms = 6000, int height = 0) {
    const std::string reference = LOOK_DIR "/day-" + name + ".png";
    const std::string shot = SHOT_DIR "/day-" + name + ".png";
    Picture expected, seen;
    std::string error;
    const bool haveReference = ReadPng(reference, expected, &error);
    if (!haveReference) Pause(2000);  // a first picture of a settled screen
    double distance = 1;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    do {
      Pause(150);
      ASSERT_TRUE(GrabScreen(day->xvfb->Display(), seen, &error)) << error;
      distance = haveReference ? LookDistance(Compared(seen, height), Compared(expected, height)) : 1;
    } while (haveReference && distance > kLookTolerance && Clock::now() < end);
    ASSERT_TRUE(WritePng(seen, shot, &error)) << error;
    if (!haveReference) ADD_FAILURE() << "no reference picture " << reference << ": look at " << shot;
    else EXPECT_LE(distance, kLookTolerance) << "the screen is not " << reference << " (" << distance << " apart); it is " << shot;
  }
  static Picture Compared(const Picture& picture, int height) {
    Picture top = picture;
    if (height > 0 && height < picture.height) {
      top.height = height;
      top.pixels.resize(static_cast<size_t>(picture.width) * height);
    }
    if (day->trapRowsOpen)
      for (int y = kTrapRowsTop; y < std::min(kTrapRowsBottom, top.height); ++y)
        for (int x = kTrapRowsLeft; x < std::min(kTrapRowsRight, top.width); ++x)
          top.pixels[static_cast<size_t>(y) * top.width + x] = 0;
    return top;
  }
  // Whether the session's folder holds the plug-in module.
  static bool Built(const std::string& module) { return fs::exists(fs::path(SESSION_DIR) / (module + ".so")); }

  // The trap file's records as sqlite3 reads them: address name | event text | severity name.
  static std::vector<std::string> TrapRecords() {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    const std::string file = (day->dir / "data" / "QVTRAP2.DAT").string();
    if (fs::exists(file) && sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 2000);
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT data FROM records ORDER BY position", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
          const auto* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
          if (sqlite3_column_bytes(st, 0) != 479) continue;
          out.push_back(std::string(p + 72, strnlen(p + 72, 32)) + "|" + std::string(p + 188, strnlen(p + 188, 255)) +
                        "|" + std::string(p + 443, strnlen(p + 443, 32)));
        }
      }
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
  }
  // File, Print... of the active window, its picture taken, the Print dialog's OK: the text of the
  // session's PDF printer's file, PRINT.PDF in the Windows directory.
  // Only the rows above `height` are compared when it is given.
  static std::string PrintActiveWindow(const std::string& name, int height = 0) {
    const fs::path pdf = fs::path(day->session->windir()) / "PRINT.PDF";
    fs::remove(pdf);
    Menu("f", "p");
    Pause(800);
    ExpectLook(name, 6000, height);
    Keys("Return");
    // The printer writes its file as it goes: it is read once pdftotext takes it whole.
    const fs::path text = day->dir / (name + ".txt");
    EXPECT_TRUE(WaitFor(
        [&] {
          return fs::exists(pdf) && fs::file_size(pdf) > 0 &&
                 peers::Run({"pdftotext", "-layout", pdf.string(), text.string()}, std::chrono::seconds(20)) == 0;
        },
        15000))
        << day->session->err();
    return Slurp(text);
  }
  // The control room printed, once it is the active window: its threshold with its level.
  static void ExpectControlRoomPrinted(const std::string& name) {
    // The gauge below the Print dialog shows the last period's traffic.
    const std::string room = PrintActiveWindow(name, kAboveTheLines);
    for (const char* line : {"127.0.0.1 - ifInOctets.1", "100000000", "crossing upward"})
      EXPECT_NE(room.find(line), std::string::npos) << line << " is not in the printed control room:\n" << room;
  }
  // The records of the traps the day sends, without the threshold's crossings.
  static std::vector<std::string> SentTrapRecords() {
    std::vector<std::string> out;
    for (const std::string& record : TrapRecords())
      if (record.find("ifInOctets.1") == std::string::npos) out.push_back(record);
    return out;
  }
  // In the trap dialog's list: the agent's last trap, the unknown one. The threshold's own trap agent
  // (its lost value and its level) follows the agent's traps at the end.
  static void UnknownTrapRow() {
    Keys("End");
    for (int i = 0; i < 3; ++i) Keys("Up");
  }
  static int SendTrap(std::vector<std::string> args) {
    std::vector<std::string> command = {"snmptrap", "-v", "1", "-c", "public", "127.0.0.1:" + std::to_string(day->trapPort)};
    command.insert(command.end(), args.begin(), args.end());
    return peers::Run(command, std::chrono::seconds(10));
  }
};

// Where the active window's caption begins: the first row below the frame's menu bar with a long run
// of the caption's blue (a selected line of a list is shorter). False when no window is active.
bool FindActiveCaption(const Picture& picture, int* x, int* y) {
  for (int row = 40; row < picture.height; ++row) {
    int run = 0;
    for (int column = 0; column < picture.width; ++column) {
      run = picture.pixels[static_cast<size_t>(row) * picture.width + column] == 0x000080 ? run + 1 : 0;
      if (run == 300) {
        *x = column - 299;
        *y = row;
        return true;
      }
    }
  }
  return false;
}

// Lines of the agent window, placed from its caption: 16 pixels a line.
int LineX() { return day->captionX + 33; }
int LineY(int line) { return day->captionY + 55 + 16 * line; }
// A spot on the agent window's caption, which brings it to the front.
int CaptionClickX() { return day->captionX + 233; }
int CaptionClickY() { return day->captionY + 9; }

// Traffic on the loopback interface: datagrams to a port nothing listens on, which lo counts in.
void LoopbackTraffic(size_t bytes) {
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) return;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(FreeUdpPort()));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const std::vector<char> datagram(60000, 'x');
  for (size_t sent = 0; sent < bytes; sent += datagram.size())
    sendto(s, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  close(s);
}

TEST_F(OperatorDay, Step01_TheDesktopComesUp) {
  day->xvfb = std::make_unique<XvfbServer>();
  ASSERT_TRUE(day->xvfb->Start(1024, 768));
  day->agent = std::make_unique<Agent>(day->dir / "agent", RealPorts() ? 161 : 0);
  ASSERT_TRUE(day->agent->Started()) << "snmpd did not start";
  day->trapPort = RealPorts() ? 162 : FreeUdpPort();
  day->first = std::make_unique<SessionProcess>(Ini());
  StartSession(*day->first);
  EXPECT_NE(HostLog().find("7 plug-ins loaded"), std::string::npos) << HostLog();
  ExpectLook("desktop");
}

TEST_F(OperatorDay, Step02_AnAgentWindowOpensOnTheAgent) {
  // The SNMP manager's sheet is the third icon along the bottom: a double click opens it; its first row
  // makes an agent window, asking for the address.
  DoubleClick(160, 712);
  Pause(300);
  DoubleClick(90, 114);
  ExpectLook("agent-prompt");
  Type("127.0.0.1");
  Keys("Return");
  ExpectLook("agent-window");
  // The agent window opens where the host's next window goes, which depends on the windows made
  // before it: the steps find it by its caption.
  Picture seen;
  std::string error;
  ASSERT_TRUE(GrabScreen(day->xvfb->Display(), seen, &error)) << error;
  ASSERT_TRUE(FindActiveCaption(seen, &day->captionX, &day->captionY)) << "no active agent window";
}

TEST_F(OperatorDay, Step03_TheSystemGroupIsWalked) {
  // internet, mgmt, mib-2, system: each line opened by a double click; system's values come from the agent.
  for (int line : {0, 2, 3, 4}) {
    DoubleClick(LineX(), LineY(line));
    Pause(500);
  }
  ExpectLook("system-walked", 10000);
}

TEST_F(OperatorDay, Step04_SysContactIsSet) {
  Click(LineX() + 60, LineY(8));  // sysContact.0
  Pause(300);
  Menu("a", "s");  // Agent, Set...
  Pause(500);
  Keys("ctrl+a");
  Type("operator@tolvex.test");
  Keys("Return");
  ASSERT_TRUE(WaitFor([] { return day->agent->Get(".1.3.6.1.2.1.1.4.0") == "operator@tolvex.test"; }, 8000))
      << "snmpget reads " << day->agent->Get(".1.3.6.1.2.1.1.4.0");
  ExpectLook("contact-set");
}

TEST_F(OperatorDay, Step06_AThresholdOnIfInOctetsIsCrossed) {
  // The control room, the ninth window, is restored from its icon through the Window menu and the
  // system menu; it opens where the host put it, under the agent window's top left corner. The agent
  // window comes to the front again by its status line, the control room's left edge still showing.
  Menu("w", "9");
  Pause(400);
  Keys("alt+minus");
  Pause(300);
  Keys("r");
  Pause(800);
  Click(CaptionClickX(), LineY(25));
  Pause(400);
  // system folded away, then interfaces, ifTable and ifEntry opened; the walk of ifEntry lists each
  // column's instances, one per interface, ifInOctets the tenth column: it is reached with the keys from
  // ifEntry, and its selected line found on the screen.
  DoubleClick(LineX(), LineY(4));
  Pause(500);
  for (int line : {5, 7, 8}) {
    DoubleClick(LineX() + 16 * (line - 5 == 0 ? 0 : line - 6), LineY(line));
    Pause(1200);
  }
  const std::string interfaces = day->agent->Get(".1.3.6.1.2.1.2.1.0");
  ASSERT_FALSE(interfaces.empty()) << "snmpget reads no ifNumber.0";
  for (int i = 0; i < 1 + 9 * std::stoi(interfaces); ++i) X({"key", "Down"});
  Pause(800);
  // The list's lines depend on the machine's interfaces and counters: only the windows above them count.
  ExpectLook("ifinoctets", 6000, kAboveTheLines);
  Picture seen;
  std::string error;
  ASSERT_TRUE(GrabScreen(day->xvfb->Display(), seen, &error)) << error;
  int lineX = 0, lineY = 0;
  for (int row = LineY(0) - 8; row < day->captionY + 440 && !lineY; ++row)
    for (int column = day->captionX, run = 0; column < day->captionX + 600 && !lineY; ++column) {
      run = seen.pixels[static_cast<size_t>(row) * seen.width + column] == 0x000080 ? run + 1 : 0;
      if (run == 25) lineX = column, lineY = row + 7;
    }
  ASSERT_GT(lineY, 0) << "no selected line in the agent window";
  // ifInOctets.1 dragged by its line onto the control room's edge: the control room asks the agent
  // window for its "Snmp Var", and the new threshold's customize dialog comes up.
  const std::string x = std::to_string(lineX), y = std::to_string(lineY);
  X({"mousemove", x, y});
  Pause(300);
  X({"mousedown", "1"});
  Pause(200);
  X({"mousemove", std::to_string(lineX + 12), y});
  Pause(300);
  const std::string dropX = std::to_string(day->captionX - 40), dropY = std::to_string(LineY(10));
  X({"mousemove", dropX, dropY});
  Pause(300);
  X({"mousemove", dropX, std::to_string(LineY(10) + 4)});
  Pause(300);
  X({"mouseup", "1"});
  Pause(1500);
  ExpectLook("threshold-customize", 6000, kAboveTheValue);
  // In delta mode (the dialog's default) the threshold watches what lo received in each period of 5 s:
  // a level crossing upward at 100 MB, far above what the machine's own traffic on lo reaches.
  const std::string level = "100000000";
  Keys("alt+w");  // New...
  Pause(800);
  Keys("alt+v");
  Keys("End");
  for (int i = 0; i < 15; ++i) X({"key", "BackSpace"});
  Type(level);
  Keys("alt+u");
  ExpectLook("threshold-level", 6000, kAboveTheValue);
  Keys("Return");
  Pause(800);
  ExpectLook("threshold-customized", 6000, kAboveTheValue);
  Keys("alt+n");
  Keys("Return");
  Pause(1500);
  const size_t before = TrapRecords().size();
  // Traffic until a period has seen more than the level (the first sample comes a period after OK).
  std::vector<std::string> records;
  ASSERT_TRUE(WaitFor(
      [&] {
        LoopbackTraffic(5'000'000);
        return (records = TrapRecords()).size() > before;
      },
      20000))
      << "no crossing reached the trap file: " << day->session->err();
  EXPECT_NE(records.back().find("127.0.0.1 - ifInOctets.1"), std::string::npos) << records.back();
  EXPECT_NE(records.back().find("crossed upward"), std::string::npos) << records.back();
  ExpectLook("threshold-crossed", 6000, kAboveTheValue);
  // The agent window to the front again with its tree as the day had it: interfaces folded, system
  // open (walked again).
  Click(CaptionClickX(), LineY(25));
  Pause(400);
  Keys("Home");
  Pause(400);
  DoubleClick(LineX(), LineY(5));
  Pause(800);
  DoubleClick(LineX(), LineY(4));
  ExpectLook("threshold-set", 10000);
}

TEST_F(OperatorDay, Step07_GenericEnterpriseAndUnknownTrapsReachTheTrapFile) {
  ASSERT_EQ(SendTrap({"", "", "0", "0", ""}), 0);                     // coldStart
  ASSERT_EQ(SendTrap({"1.3.6.1.4.1.8072.4", "", "6", "1", ""}), 0);  // nsNotifyStart, a trap of the MIB
  ASSERT_EQ(SendTrap({"1.3.6.1.4.1.99999", "", "6", "42", "", "1.3.6.1.2.1.1.5.0", "s", "day"}), 0);  // unknown
  ASSERT_TRUE(WaitFor([] { return SentTrapRecords().size() >= 3; }, 10000)) << day->session->err();
  const std::vector<std::string> records = SentTrapRecords();
  ASSERT_EQ(records.size(), 3u) << ::testing::PrintToString(TrapRecords());
  EXPECT_EQ(records[0], "127.0.0.1|coldStart|Information");
  EXPECT_EQ(records[1], "127.0.0.1|nsNotifyStart|Information");
  EXPECT_EQ(records[2], "127.0.0.1|enterprises.99999 specific 42 - sysName.0 = day|Information");
}

TEST_F(OperatorDay, Step08_EachTrapShowsInTheTrapWindowWithItsSeveritysSoundAndColour) {
  // Out of the box every trap is "Information", whose one action is the trap database. In File,
  // Traps... the operator gives coldStart "Critical" (trap database, trap window, the Beep sound) and
  // the unknown trap "Warning" (trap database, trap window), by keys: the trap list opens on the agent's
  // row, and the traps' rows follow it (the unknown trap, coldStart above it). The trap window is
  // brought to the front first: the agent window's menus stand in the frame's bar while it is active.
  Menu("w", "r");
  Pause(300);
  Menu("f", "t");
  Pause(800);
  UnknownTrapRow();
  Keys("alt+s");
  Keys("Down");  // Warning
  Keys("alt+t");
  Keys("Up");
  Keys("alt+s");
  Keys("Down");
  Keys("Down");  // Critical
  ExpectLook("severities-chosen");
  Keys("Return");
  Pause(500);
  const size_t heard = Lines(day->dir / "sounds.log").size();
  ASSERT_EQ(SendTrap({"", "", "0", "0", ""}), 0);                                                     // coldStart
  ASSERT_EQ(SendTrap({"1.3.6.1.4.1.99999", "", "6", "42", "", "1.3.6.1.2.1.1.5.0", "s", "day"}), 0);  // unknown
  ASSERT_EQ(SendTrap({"1.3.6.1.4.1.8072.4", "", "6", "1", ""}), 0);                                   // nsNotifyStart
  ASSERT_TRUE(WaitFor([] { return SentTrapRecords().size() >= 6; }, 10000)) << day->session->err();
  const std::vector<std::string> records = SentTrapRecords();
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[3], "127.0.0.1|coldStart|Critical");
  EXPECT_EQ(records[4], "127.0.0.1|enterprises.99999 specific 42 - sysName.0 = day|Warning");
  EXPECT_EQ(records[5], "127.0.0.1|nsNotifyStart|Information");
  // Only the critical trap is heard: the session played the Beep's tone once.
  ASSERT_TRUE(WaitFor([&] { return Lines(day->dir / "sounds.log").size() > heard; }, 5000)) << "no sound was played";
  const std::vector<std::string> sounds = Lines(day->dir / "sounds.log");
  EXPECT_EQ(sounds.size(), heard + 1);
  EXPECT_NE(sounds.back().find("default"), std::string::npos) << sounds.back();
  // The trap window: the critical line after a red swatch, the warning after a blue one, and no line
  // for the information.
  ExpectLook("trap-window");
}

TEST_F(OperatorDay, Step09_TheTrapsAreFoundInTheTrapBrowserByTheirAddress) {
  Click(CaptionClickX(), CaptionClickY());  // the agent window's caption
  Pause(300);
  Menu("a", "b");  // Agent, Trap browser: the records of this agent's address
  day->trapRowsOpen = true;
  ExpectLook("trap-browser");
}

TEST_F(OperatorDay, Step10_RunExternalProgramAndMhsActionsRun) {
  // In File, Traps... coldStart gets two actions of its own, made there: a Run External Program that
  // touches a file named after the trap and its severity, and an MHS message into a folder of the day.
  const fs::path ran = day->dir / "ran-coldStart-2";
  const fs::path mail = day->dir / "mhs";
  Menu("w", "r");
  Pause(300);
  Menu("f", "t");
  Pause(800);
  UnknownTrapRow();
  Keys("Up");     // coldStart
  Keys("alt+n");  // All actions: the last class is "Send an MHS message", "Run External Program" above it
  Keys("End");
  Keys("Up");
  Keys("alt+a");  // Add: the new action's settings
  Pause(800);
  Type("Touch a file");
  Keys("alt+p");
  Type("/usr/bin/touch");
  Keys("alt+a");
  Type((day->dir / "ran-&N-&L").string());
  Keys("Return");
  Pause(800);
  Keys("alt+n");
  Keys("End");
  Keys("alt+a");
  Pause(800);
  Type("Mail the NOC");
  Keys("alt+f");
  Type(mail.string());
  Keys("alt+t");
  Type("noc@tolvex.test");
  Keys("alt+r");
  Type("tolvex@lab");
  Keys("Return");
  Pause(800);
  Keys("alt+t");  // the trap list again, so that Enter is OK
  ExpectLook("actions-added");
  Keys("Return");
  Pause(500);
  ASSERT_EQ(SendTrap({"", "", "0", "0", ""}), 0);  // coldStart
  ASSERT_TRUE(WaitFor([&] { return fs::exists(ran); }, 10000)) << "the program did not run: " << day->session->err();
  ASSERT_TRUE(WaitFor([&] { return fs::is_directory(mail) && !fs::is_empty(mail); }, 10000)) << day->session->err();
  std::vector<fs::path> messages;
  for (const auto& entry : fs::directory_iterator(mail)) messages.push_back(entry.path());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].filename().string().size(), 8u) << messages[0];
  const std::string message = Slurp(messages[0]);
  EXPECT_EQ(message.rfind("SMF-70\nTo : noc@ tolvex.test\nFrom : tolvex@ lab\nSubject : ", 0), 0u) << message;
  EXPECT_NE(message.find("127.0.0.1"), std::string::npos) << message;
  EXPECT_NE(message.find("coldStart"), std::string::npos) << message;
}

TEST_F(OperatorDay, Step11_TheAgentsTreeAndTheControlRoomArePrintedToPdf) {
  // The agent window made active by its status line (below the trap browser), then File, Print...:
  // the Print dialog offers the session's PDF printer, whose file is PRINT.PDF in the Windows directory.
  Click(CaptionClickX(), LineY(25));
  Pause(500);
  const std::string tree = PrintActiveWindow("print-dialog");
  for (const char* line : {"sysDescr.0", "Tolvex test agent", "sysContact.0", "operator@tolvex.test", "sysName.0",
                           "day-agent", "interfaces"})
    EXPECT_NE(tree.find(line), std::string::npos) << line << " is not in the printed tree:\n" << tree;
  // The control room, the ninth window, printed the same way: its threshold's lines.
  Menu("w", "9");
  Pause(500);
  ExpectControlRoomPrinted("print-control-room");
}

TEST_F(OperatorDay, Step12_AfterARestartTheSettingsAndTheTrapFileAreBack) {
  const std::string windir = day->first->windir();
  EXPECT_EQ(day->first->Stop(), 0) << day->first->err();
  ASSERT_FALSE(Slurp(windir + "/TOLVEX.DSK").empty()) << "the desktop was saved at the end";
  day->second = std::make_unique<SessionProcess>();
  day->second->SetWindir(windir);
  // The whole desktop's start with its restored windows, to the first screen that shows them.
  const auto start = Clock::now();
  StartSession(*day->second);
  Picture restored, seen;
  std::string error;
  if (ReadPng(LOOK_DIR "/day-restarted.png", restored, &error)) {
    while (GrabScreen(day->xvfb->Display(), seen, &error) && LookDistance(seen, restored) > kLookTolerance &&
           Clock::now() - start < std::chrono::seconds(10)) {
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    RecordProperty("desktop_start_ms", static_cast<int>(ms));
    std::printf("desktop start with its restored windows to the first paint: %lld ms\n", static_cast<long long>(ms));
  }
  const std::string ini = Slurp(windir + "/TOLVEX20.INI");
  EXPECT_NE(ini.find(std::string("Community=") + kCommunity), std::string::npos) << ini;
  EXPECT_EQ(SentTrapRecords().size(), 7u) << "the day's traps are all in the trap file";
}

TEST_F(OperatorDay, Step13_AfterARestartTheAgentWindowIsBackWithItsTree) {
  // The windows open where they were: the trap browser with the day's records, and the agent window,
  // its expanded lines read again from the agent.
  ExpectLook("restarted", 10000);
  EXPECT_EQ(day->agent->Get(".1.3.6.1.2.1.1.4.0"), "operator@tolvex.test");
  // The control room is back in its window, one caption above the agent window's, with the threshold
  // and its level.
  Click(CaptionClickX() - 48, CaptionClickY() - 48);
  Pause(500);
  ExpectControlRoomPrinted("print-restarted-control-room");
}

TEST_F(OperatorDay, Step14_TheIfTableOpensInTheBrowser) {
  // In the restored agent window: interfaces (below system's values and sysORTable), then its ifTable,
  // opened as a table.
  Click(CaptionClickX(), LineY(25));  // the status line: the control room covers the caption
  Pause(300);
  DoubleClick(LineX(), LineY(14));
  Pause(800);
  Click(LineX() + 40, LineY(16));
  Pause(300);
  Menu("a", "t");  // Agent, Open table
  // The table's first row is the loopback interface on every machine; the rows below it are not.
  ExpectLook("iftable", 10000, kTableFirstRow);
}

TEST_F(OperatorDay, Step15_TheDesktopWithTheTableOpenComesBack) {
  // The session ends with the table open in the browser: the desktop is saved with it, and the next
  // start shows the table again with the trap browser and the agent window.
  const std::string windir = day->second->windir();
  fs::remove(windir + "/TOLVEX.DSK");
  EXPECT_EQ(day->second->Stop(), 0) << day->second->err();
  ASSERT_FALSE(Slurp(windir + "/TOLVEX.DSK").empty()) << "the desktop was saved at the end: " << day->second->err();
  day->third = std::make_unique<SessionProcess>();
  day->third->SetWindir(windir);
  StartSession(*day->third);
  ExpectLook("restarted-with-table", 10000, kTableFirstRow);
}

}  // namespace
