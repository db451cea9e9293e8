// The host desktop as the operator uses it, under an Xvfb of the test's own driven with xdotool:
// a map is made from the host's sheet, a second map goes into it as an icon, the icon is dragged to
// another place, the session ends (the desktop is saved) and starts again with the same window,
// icon and place. Programs the session starts come up in order, also when one tells a problem first.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../../platform/win/gdi/tests/xvfb_server.h"
#include "session_process.h"

namespace {

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DesktopSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
    ASSERT_TRUE(xvfb_.Start(1024, 768));
  }
  // Starts the session on the display with the debug log on; waits until the host has settled.
  void Start(SessionProcess& session, const std::string& shot) {
    DebugLog(session);
    session.UseDisplay();
    session.Start({"--screenshot", shot});
    ASSERT_TRUE(session.WaitFor("tolvex-session: running", 10000)) << session.err();
    WaitForHost(session);
    Pause(1000);
  }
  void DebugLog(SessionProcess& session) {
    std::ofstream(session.windir() + "/TOOL.INI")
        << "[Preferences]\r\nDebug=1\r\nFile=" << session.windir() << "/DEBUGOUT.LOG\r\n";
  }
  // The host has loaded its plug-ins (and restored the desktop) once the debug log says so.
  void WaitForHost(SessionProcess& session) {
    const std::string log = session.windir() + "/DEBUGOUT.LOG";
    for (int waited = 0; Slurp(log).find("plug-ins loaded") == std::string::npos; waited += 100) {
      ASSERT_LT(waited, 20000) << "the host did not come up: " << session.err();
      Pause(100);
    }
  }
  // Restores the sheet whose icon is at x, y by a double click on it, as an operator does.
  void RestoreIcon(int x, int y) {
    ASSERT_TRUE(xvfb_.Xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    ASSERT_TRUE(xvfb_.Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    Pause(400);
  }
  void DoubleClick(int x, int y) {
    ASSERT_TRUE(xvfb_.Xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    ASSERT_TRUE(xvfb_.Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    Pause(400);
  }
  void Drag(int x0, int y0, int x1, int y1) {
    ASSERT_TRUE(xvfb_.Xdotool({"mousemove", std::to_string(x0), std::to_string(y0), "mousedown", "1"}));
    Pause(100);
    ASSERT_TRUE(xvfb_.Xdotool({"mousemove", std::to_string((x0 + x1) / 2), std::to_string((y0 + y1) / 2)}));
    Pause(100);
    ASSERT_TRUE(xvfb_.Xdotool({"mousemove", std::to_string(x1), std::to_string(y1), "mouseup", "1"}));
    Pause(400);
  }

  XvfbServer xvfb_;
};

TEST_F(DesktopSession, AMapMadeFilledAndArrangedComesBackAfterARestart) {
  const std::string shotBefore = std::string(SHOT_DIR) + "/desktop-before-restart.png";
  const std::string shotAfter = std::string(SHOT_DIR) + "/desktop-after-restart.png";
  // The transport on a port of its own, so that other sessions of the machine do not disturb it.
  const std::map<std::string, std::vector<std::string>> ini{
      {"PORTKEP2", {"LocalPort=" + std::to_string(FreeUdpPort())}}, {"Plugins", {"Load=PORTKEEP"}}};
  SessionProcess first(ini);
  Start(first, shotBefore);
  // The host's sheet is the first icon along the bottom of the MDI client. Its list's first row is
  // "Map": the first map opens by itself, the second goes into it as an icon.
  RestoreIcon(32, 712);
  DoubleClick(40, 68);
  DoubleClick(40, 68);
  // The first map (cascaded third: 46, 46 in the MDI client) comes to the front by its caption, and
  // its icon (cell 0 at 2, 2 of its client) is dragged down and to the right.
  ASSERT_TRUE(xvfb_.Xdotool({"mousemove", "600", "93", "click", "1"}));
  Pause(400);
  Drag(68, 120, 420, 330);
  EXPECT_EQ(first.Stop(), 0) << first.err();
  const std::string saved = Slurp(first.windir() + "/TOLVEX.DSK");
  ASSERT_FALSE(saved.empty()) << "the desktop was saved at the end";

  SessionProcess second(ini);
  std::ofstream(second.windir() + "/TOLVEX.DSK", std::ios::binary) << saved;
  Start(second, shotAfter);
  const std::string log = Slurp(second.windir() + "/DEBUGOUT.LOG");
  EXPECT_NE(log.find("desktop restored: 2 objects, 1 windows"), std::string::npos) << log;
  // Both sheets open, three more maps into the restored one, the windows tiled: the picture of the
  // desktop kept in docs/reference-look.
  RestoreIcon(96, 712);
  RestoreIcon(32, 712);
  for (int i = 0; i < 3; ++i) DoubleClick(40, 68);
  ASSERT_TRUE(xvfb_.Xdotool({"key", "alt+w"}));
  Pause(300);
  ASSERT_TRUE(xvfb_.Xdotool({"key", "t"}));
  Pause(600);
  EXPECT_EQ(second.Stop(), 0) << second.err();
}

// A setting PORTKEP2 cannot use is told in a box before its window is up. The host starts only once
// the operator has answered it, so PORTKEEP finds the transport's window when it registers.
TEST_F(DesktopSession, TheHostStartsAfterTheTransportsSettingBoxAndFindsItsWindow) {
  SessionProcess session({{"PORTKEP2", {"LocalPort=" + std::to_string(FreeUdpPort()), "MatchAnyAgentAddress=yes"}},
                          {"Plugins", {"Load=PORTKEEP"}}});
  DebugLog(session);
  session.UseDisplay();
  session.Start();
  ASSERT_TRUE(session.WaitFor("tolvex: message box \"Tolvex Settings\"", 10000)) << session.err();
  EXPECT_FALSE(session.WaitFor("tolvex-session: running", 500)) << "the host started while PORTKEP2 had no window";
  ASSERT_TRUE(xvfb_.Xdotool({"key", "Return"}));
  ASSERT_TRUE(session.WaitFor("tolvex-session: running", 10000)) << session.err();
  WaitForHost(session);
  const std::string log = Slurp(session.windir() + "/DEBUGOUT.LOG");
  EXPECT_NE(log.find("TOLVEX: PORTKEEP: registered"), std::string::npos) << log << session.err();
  EXPECT_EQ(session.err().find("PORTKEP2 is not running"), std::string::npos) << session.err();
  EXPECT_EQ(session.Stop(), 0) << session.err();
}

// SIGTERM ends the session cleanly while a program's start-up box waits for the operator: the box
// closes, the programs after it are not started, and the session exits with 0.
TEST_F(DesktopSession, SigtermEndsTheSessionWhileAStartUpBoxIsOpen) {
  SessionProcess session({{"PORTKEP2", {"LocalPort=" + std::to_string(FreeUdpPort()), "MatchAnyAgentAddress=yes"}},
                          {"Plugins", {"Load=PORTKEEP"}}});
  session.UseDisplay();
  session.Start();
  ASSERT_TRUE(session.WaitFor("tolvex: message box \"Tolvex Settings\"", 10000)) << session.err();
  Pause(300);
  kill(session.pid(), SIGTERM);
  EXPECT_EQ(session.WaitExit(5000), 0) << session.err();
  EXPECT_NE(session.err().find("tolvex-session: stopping"), std::string::npos) << session.err();
  EXPECT_EQ(session.err().find("tolvex-session: running"), std::string::npos) << session.err();

  // The session's own box, before any program starts: an unusable Windows directory (exit code 2).
  SessionProcess unusable;
  const std::string file = unusable.windir() + "/plain-file";
  std::ofstream(file) << "not a directory";
  unusable.SetWindir(file);
  unusable.UseDisplay();
  unusable.Start();
  ASSERT_TRUE(unusable.WaitFor("tolvex: message box \"Tolvex Error\"", 10000)) << unusable.err();
  Pause(300);
  kill(unusable.pid(), SIGTERM);
  EXPECT_EQ(unusable.WaitExit(5000), 2) << unusable.err();
}

}  // namespace
