// The thresholds' customize dialogs in the desktop session under an Xvfb of the test's own, driven with
// xdotool as an operator does: a threshold made from the "Thresholds" sheet opens "Customize Threshold";
// "Insert Variable..." offers the Windows variables, whose own dialog makes one; "New..." opens the level
// dialog, whose level then shows in the list; OK keeps the settings as the next threshold's defaults. Each dialog's screen is compared with
// its picture in docs/reference-look (thresh-*.png).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "../../platform/win/gdi/tests/xvfb_server.h"
#include "screen_picture.h"
#include "session_process.h"

#if !defined(LOOK_DIR) || !defined(SHOT_DIR)
#error LOOK_DIR names docs/reference-look, SHOT_DIR the folder for the pictures of a run
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kLookTolerance = 0.02;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  for (const auto end = Clock::now() + std::chrono::milliseconds(ms); Clock::now() < end; Pause(100))
    if (done()) return true;
  return done();
}

class ThresholdDialogsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
    ASSERT_TRUE(xvfb_.Start(1024, 768));
    session_ = std::make_unique<SessionProcess>(
        std::map<std::string, std::vector<std::string>>{{"Plugins", {"Load=ALERTVOY THRESH SYSGAUGE"}}});
    std::ofstream(session_->windir() + "/TOOL.INI")
        << "[Preferences]\r\nDebug=1\r\nFile=" << session_->windir() << "/DEBUGOUT.LOG\r\n";
    session_->UseDisplay();
    session_->Start();
    ASSERT_TRUE(session_->WaitFor("tolvex-session: running", 10000)) << session_->err();
    ASSERT_TRUE(WaitFor([&] { return Slurp(Log()).find("plug-ins loaded") != std::string::npos; }, 20000))
        << "the host did not come up: " << session_->err();
    Pause(1000);
  }
  void TearDown() override {
    if (session_) {
      EXPECT_EQ(session_->Stop(), 0) << session_->err();
    }
  }
  std::string Log() const { return session_->windir() + "/DEBUGOUT.LOG"; }
  std::string Ini() const { return Slurp(session_->windir() + "/TOLVEX20.INI"); }

  void X(const std::vector<std::string>& args) { ASSERT_TRUE(xvfb_.Xdotool(args)) << args.front(); }
  // The pointer comes to rest before it presses, as a hand's does.
  void Click(int x, int y) {
    X({"mousemove", std::to_string(x), std::to_string(y)});
    Pause(300);
    X({"click", "1"});
  }
  void DoubleClick(int x, int y) {
    X({"mousemove", std::to_string(x), std::to_string(y)});
    X({"click", "--repeat", "2", "--delay", "80", "1"});
  }
  void Keys(const std::string& keys) {
    X({"key", "--delay", "120", keys});
    Pause(300);
  }
  void Type(const std::string& text) { X({"type", "--delay", "40", text}); }

  // The screen until it looks like the reference picture (or ms pass); the last screen is kept.
  void ExpectLook(const std::string& name, int ms = 6000) {
    const std::string reference = LOOK_DIR "/thresh-" + name + ".png";
    const std::string shot = SHOT_DIR "/thresh-" + name + ".png";
    Picture expected, seen;
    std::string error;
    const bool haveReference = ReadPng(reference, expected, &error);
    if (!haveReference) Pause(2000);
    double distance = 1;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    do {
      Pause(150);
      ASSERT_TRUE(GrabScreen(xvfb_.Display(), seen, &error)) << error;
      distance = haveReference ? LookDistance(seen, expected) : 1;
    } while (haveReference && distance > kLookTolerance && Clock::now() < end);
    ASSERT_TRUE(WritePng(seen, shot, &error)) << error;
    if (!haveReference)
      ADD_FAILURE() << "no reference picture " << reference << ": look at " << shot;
    else
      EXPECT_LE(distance, kLookTolerance) << "the screen is not " << reference << " (" << distance << " apart); it is "
                                          << shot;
  }

  XvfbServer xvfb_;
  std::unique_ptr<SessionProcess> session_;
};

TEST_F(ThresholdDialogsRoad, AnOperatorSetsAThresholdUp) {
  // The "Thresholds" sheet is the fourth icon along the bottom; its "Threshold" row makes a threshold,
  // which the sheet opens: the customize dialog.
  DoubleClick(223, 712);
  Pause(500);
  DoubleClick(106, 164);
  ExpectLook("customize");

  Keys("alt+i");
  ExpectLook("insert-variable");
  // "Windows Variable", whose own dialog makes one variable ("Free global memory", its first figure).
  Keys("Return");
  Pause(500);
  Keys("Return");
  Pause(500);

  Keys("alt+w");
  Keys("End");
  Keys("BackSpace");
  Type("50");
  Keys("alt+b");
  ExpectLook("customize-level");
  Click(217, 352);  // the level's OK
  ExpectLook("customize-levels");

  // The outer dialog's OK, pressed as soon as the level's dialog has gone.
  Click(256, 401);
  ExpectLook("customized");
  ASSERT_TRUE(WaitFor([&] { return Ini().find("[Threshold]") != std::string::npos; }, 5000)) << Ini();
  const std::string ini = Ini();
  for (const char* line : {"Delta=1", "Period=5", "Max=100", "Min=0", "Background=", "Foreground="})
    EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
}

}  // namespace
