// MessageBeep through a WAV player: one tone file per beep type, played by paplay or aplay started
// directly. The player is reaped without waiting at the next beep, so the session never blocks on it.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "spawn.h"
#include "win_sound.h"
#include "win_user.h"

namespace win {

namespace {

// The first executable name on PATH, or "".
std::string FindOnPath(const std::string& name) {
  const char* path = getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (dir.empty()) continue;
    std::string file = dir + "/" + name;
    if (access(file.c_str(), X_OK) == 0 && !std::filesystem::is_directory(file)) return file;
  }
  return "";
}

// Windows 3.1 distinguishes the beep types by sound; each gets a tone of its own.
struct Tone {
  UINT type;
  const char* name;
  int hz;
  int ms;
};
constexpr Tone kTones[] = {
    {MB_OK, "default", 750, 150},        {MB_ICONHAND, "hand", 440, 300},
    {MB_ICONQUESTION, "question", 660, 200}, {MB_ICONEXCLAMATION, "exclamation", 880, 200},
    {MB_ICONASTERISK, "asterisk", 1046, 150},
};

class WavPlayer : public SoundBackend {
 public:
  WavPlayer(std::string player, bool quietFlag, std::string dir)
      : player_(std::move(player)), quietFlag_(quietFlag), dir_(std::move(dir)) {}

  ~WavPlayer() override {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  bool WriteTones() {
    for (const Tone& t : kTones)
      if (!WriteToneWav(File(t), t.hz, t.ms)) return false;
    return true;
  }

  void Beep(UINT type) override {
    if (pid_ > 0) {
      if (waitpid(pid_, nullptr, WNOHANG) == 0) return;  // still playing
      pid_ = -1;
    }
    const Tone* tone = &kTones[0];
    for (const Tone& t : kTones)
      if (t.type == type) tone = &t;
    std::vector<std::string> words{player_};
    if (quietFlag_) words.push_back("-q");
    words.push_back(File(*tone));
    pid_t pid = -1;
    if (SpawnDirect(words, true, &pid) == 0) {
      pid_ = pid;
      ++started_;
    }
  }
  size_t Started() const { return started_; }

 private:
  std::string File(const Tone& t) const { return dir_ + "/" + t.name + ".wav"; }

  std::string player_;
  bool quietFlag_;
  std::string dir_;
  pid_t pid_ = -1;
  size_t started_ = 0;
};

}  // namespace

size_t PlayersStarted(const SoundBackend& backend) {
  const auto* player = dynamic_cast<const WavPlayer*>(&backend);
  return player ? player->Started() : 0;
}

std::shared_ptr<SoundBackend> MakeWavPlayer() {
  // paplay goes through the desktop's sound server; aplay talks to ALSA.
  std::string player = FindOnPath("paplay");
  bool aplay = player.empty();
  if (aplay) player = FindOnPath("aplay");
  if (player.empty()) return nullptr;
  const char* tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolvex-sounds-XXXXXX";
  if (!mkdtemp(pattern.data())) return nullptr;
  auto p = std::make_shared<WavPlayer>(player, aplay, pattern);
  return p->WriteTones() ? p : nullptr;
}

}  // namespace win
