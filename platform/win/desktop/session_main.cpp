// tolvex-session: the desktop session executable. It starts the programs of its start-up list as tasks
// and runs until SIGINT or SIGTERM; without a display it runs headless.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win_controls.h"
#include "win_gdi_windows.h"
#include "win_gdi_x11_session.h"
#include "win_profile.h"
#include "win_session.h"
#include "win_sound.h"
#include "win_user.h"

namespace {

// Non-null only while main has a session to stop; OnSignal checks it, so a signal outside that
// span does nothing.
win::Session* g_running = nullptr;

void OnSignal(int) {
  if (g_running) g_running->Stop();
}

void Usage() {
  std::fprintf(stderr,
               "usage: tolvex-session [--start COMMAND]... [--no-default] [--module-path DIR]...\n"
               "  --start COMMAND     start COMMAND (a program and its arguments) as the session starts\n"
               "  --no-default        do not start the default programs (PORTKEP2, then the host TOLVEX)\n"
               "  --module-path DIR   search DIR for modules and programs (also $TOLVEX_MODULE_PATH)\n"
               "  --screenshot PATH   write the desktop to PATH (PNG) when the session stops\n");
}

}  // namespace

int main(int argc, char** argv) {
  win::SessionOptions options;
  options.clock = win::ClockMode::Real;
  std::vector<std::string> startup;
  bool defaults = true;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--start" || a == "--module-path") && i + 1 < argc) {
      (a == "--start" ? startup : options.modulePath).push_back(argv[++i]);
    } else if (a == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (a == "--no-default") {
      defaults = false;
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      Usage();
      return 2;
    }
  }
  // The transport first: the host's SNMP server plug-in looks for its window at registration.
  if (defaults) startup.insert(startup.begin(), {"PORTKEP2", "TOLVEX"});

  win::Session session(options);
  g_running = &session;
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);

  const char* display = std::getenv("DISPLAY");
  std::unique_ptr<win::gdi::X11Screen> screen;
  if (display && *display) {
    std::string error;
    screen = win::gdi::X11Screen::Attach(session, nullptr, &error);
    if (!screen) std::fprintf(stderr, "tolvex-session: cannot open display %s (%s); running headless\n", display,
                              error.c_str());
  } else {
    std::fprintf(stderr, "tolvex-session: no display; running headless until stopped\n");
  }
  // Settings that cannot be used are told on stderr; with a display, in a box as well.
  if (screen) {
    // A program telling one while it starts is still starting: the programs after it wait for the box.
    win::SetSettingProblemBox([](const std::string& text) {
      const win::SessionNotice notice;
      MessageBox(0, text.c_str(), "Tolvex Settings", MB_OK | MB_ICONEXCLAMATION);
    });
  }
  // Without a usable Windows directory nothing can find its settings or language libraries.
  if (const std::string problem = win::WindowsDirectoryProblem(); !problem.empty()) {
    const std::string text = "The Windows directory cannot be used: " + problem;
    std::fprintf(stderr, "tolvex-session: %s\n", text.c_str());
    if (screen) MessageBox(0, text.c_str(), "Tolvex Error", MB_OK | MB_ICONSTOP);
    win::SetSettingProblemBox(nullptr);
    screen.reset();
    g_running = nullptr;
    return 2;
  }
  // MessageBeep: a tone of its own for each beep type through a WAV player when there is one (the X
  // bell is one sound for all, and silent on many servers), else the X bell while the screen is attached.
  if (std::shared_ptr<win::SoundBackend> player = win::MakeWavPlayer()) win::SetSoundBackend(player);
  // The pointer shows the cursor USER sets (WM_SETCURSOR's answers, SetCursor, ShowCursor).
  if (screen) win::user::SetCursorListener([&screen](HCURSOR shown) { screen->Display().SetCursor(shown); });
  // Without a display nobody sees a program's failure box nor can answer it: the box is answered at once,
  // and a program that ends with a code other than 0 as it starts (PORTKEP2 that cannot have its port)
  // stops the session with code 1 rather than leave it running without it.
  if (!screen) win::user::SetUnattendedBoxes(true);
  bool starting = true, failed = false;
  session.SetTaskEndListener([&](HTASK, const std::string& name, int exitCode) {
    if (!starting || exitCode == 0) return;
    std::fprintf(stderr, "tolvex-session: %s failed to start (exit code %d)\n", name.c_str(), exitCode);
    failed = true;
  });
  for (const auto& command : startup) {
    // Stopped while a program starts (its box still up): the rest are not started.
    if (session.StopRequested()) break;
    UINT r = WinExec(command.c_str(), SW_SHOWMINIMIZED);
    if (r <= 32) std::fprintf(stderr, "tolvex-session: cannot start %s (code %u)\n", command.c_str(), r);
  }
  starting = false;
  session.SetTaskEndListener(nullptr);
  if (failed && !screen) {
    std::fprintf(stderr, "tolvex-session: stopping: a program failed to start and no display shows it\n");
    win::SetSettingProblemBox(nullptr);
    session.Shutdown(2000);
    win::SetSoundBackend(nullptr);
    g_running = nullptr;
    return 1;
  }
  if (!session.StopRequested()) {
    std::fprintf(stderr, "tolvex-session: running\n");
    session.Run();
  }
  std::fprintf(stderr, "tolvex-session: stopping\n");
  if (!screenshot.empty()) {
    std::string error;
    if (!win::gdi::WriteDesktopPng(screenshot, &error))
      std::fprintf(stderr, "tolvex-session: cannot write %s (%s)\n", screenshot.c_str(), error.c_str());
  }
  win::user::SetCursorListener(nullptr);
  win::SetSettingProblemBox(nullptr);
  screen.reset();
  session.Shutdown(2000);
  win::SetSoundBackend(nullptr);
  g_running = nullptr;
  return 0;
}
