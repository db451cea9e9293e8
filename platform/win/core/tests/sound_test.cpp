// MessageBeep's WAV player: found on PATH, started with the tone file as its argument, never waited for.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "session_fixture.h"
#include "win_sound.h"

namespace {

using namespace testing_session;

// A directory that PATH is pointed at for one test, with fake players that write their arguments to a
// file beside them, one a line.
class FakePlayers {
 public:
  FakePlayers() {
    // mkdtemp overwrites the six X's in place, so dir_ holds the real name afterwards.
    dir_ = testing::TempDir() + "players-XXXXXX";
    if (!mkdtemp(dir_.data())) ADD_FAILURE() << "mkdtemp";
    const char* old = getenv("PATH");
    oldPath_ = old ? old : "";
    // PATH is replaced, not extended: a player installed on the machine cannot be found, just
    // those written by Add.
    setenv("PATH", dir_.c_str(), 1);
  }
  ~FakePlayers() {
    setenv("PATH", oldPath_.c_str(), 1);
    // rmdir takes an empty directory only, so the files go first. A name that was never made just
    // fails to unlink.
    for (const char* f : {"/paplay", "/aplay", "/args"}) unlink((dir_ + f).c_str());
    rmdir(dir_.c_str());
  }
  void Add(const std::string& name, const std::string& tail = "") {
    std::string path = dir_ + "/" + name;
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" >> \"${0%/*}/args\"\n" << tail;
    chmod(path.c_str(), 0755);
  }
  const std::string& Dir() const { return dir_; }
  // The argument lines written so far, waiting up to 5 s for count of them.
  std::vector<std::string> Args(size_t count) const {
    std::vector<std::string> lines;
    for (int i = 0; i < 500; ++i) {
      // The file is read again from its start on each try. After the last try the lines may still
      // be too few, so callers check the size.
      lines.clear();
      std::ifstream in(dir_ + "/args");
      for (std::string l; std::getline(in, l);) lines.push_back(l);
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
  }

 private:
  std::string dir_, oldPath_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Little-endian: the bytes 24 08 00 00 (hex) give 0x824, which is 2084. The uint8_t casts stop a
// negative char from spreading its sign, and the top byte is widened before its shift so that it
// cannot overflow int. The caller makes sure that at + 3 is inside b.
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

class SoundTest : public SessionTest {
 protected:
  void TearDown() override {
    // Done here as well, so that a test ended early by an ASSERT does not leave its player set for
    // the next one.
    win::SetSoundBackend(nullptr);
    SessionTest::TearDown();
  }
};

TEST_F(SoundTest, ThePlayerOnPathIsStartedWithTheToneOfTheBeep) {
  struct Case {
    std::vector<std::string> installed;
    std::string player;
    std::vector<std::string> flags;
  } cases[] = {
      {{"aplay"}, "aplay", {"-q"}},
      {{"paplay"}, "paplay", {}},
      {{"aplay", "paplay"}, "paplay", {}},  // the sound server's player first
  };
  for (const Case& c : cases) {
    FakePlayers fake;
    for (const auto& p : c.installed) fake.Add(p);
    auto player = win::MakeWavPlayer();
    ASSERT_TRUE(player) << c.player;
    win::SetSoundBackend(player);
    MessageBeep(MB_ICONEXCLAMATION);
    // The script's own path, the flags, then the tone file: three lines for aplay, two for paplay.
    std::vector<std::string> args = fake.Args(2 + c.flags.size());
    ASSERT_EQ(args.size(), 2 + c.flags.size()) << c.player;
    EXPECT_EQ(args[0], fake.Dir() + "/" + c.player);
    for (size_t i = 0; i < c.flags.size(); ++i) EXPECT_EQ(args[1 + i], c.flags[i]);
    const std::string& wav = args.back();
    EXPECT_NE(wav.find("exclamation.wav"), std::string::npos) << wav;
    std::string bytes = ReadAll(wav);
    // 12 bytes of RIFF header, 24 of format chunk and 8 of data header make 44. The RIFF size
    // leaves out the first 8 bytes, the data size everything before the samples.
    ASSERT_GE(bytes.size(), 44u) << wav;
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(Le32(bytes, 40), bytes.size() - 44);
    // Both the backend's hold on the player and the local one must go before the file is looked
    // for.
    win::SetSoundBackend(nullptr);
    player.reset();
    EXPECT_NE(access(wav.c_str(), F_OK), 0) << "the tones go with the player";
  }
  EXPECT_EQ(session.Beeps().size(), 3u) << "the recorder hears every beep as well";
}

TEST_F(SoundTest, NoPlayerOnPathMeansNoBackend) {
  FakePlayers fake;
  EXPECT_FALSE(win::MakeWavPlayer());
}

TEST_F(SoundTest, ABeepDoesNotWaitForThePlayerAndOneWhileItPlaysIsDropped) {
  FakePlayers fake;
  // exec puts sleep in the shell's place, so stopping the player stops the sleep itself. It needs
  // its full path because PATH names just the fake directory.
  fake.Add("paplay", "exec /bin/sleep 10\n");
  auto player = win::MakeWavPlayer();
  ASSERT_TRUE(player);
  win::SetSoundBackend(player);
  auto start = std::chrono::steady_clock::now();
  MessageBeep(MB_OK);
  // Waiting for both lines proves that the first player is running before the second beep comes.
  EXPECT_EQ(fake.Args(2).size(), 2u);
  EXPECT_EQ(win::PlayersStarted(*player), 1u);
  MessageBeep(MB_ICONHAND);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(win::PlayersStarted(*player), 1u) << "the second beep came while the first played";
  win::SetSoundBackend(nullptr);
  player.reset();  // stops the player that still sleeps
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
