// The clipboard on the X11 back end under Xvfb, with xclip as the other X client: the session's
// CF_TEXT becomes the CLIPBOARD selection (UTF-8 on the X side), another client's text comes back in
// CP1252, and a client that owns the selection but never answers does not hang the session.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "../../gdi/tests/xvfb_server.h"
#include "win_gdi_windows.h"
#include "win_gdi_x11_session.h"
#include "windows.h"

// Last: Xlib's macros (None, Status, Bool) would meet the names above.
#include <X11/Xlib.h>

extern char** environ;

namespace {

// A process of the test's own with its standard input and output on pipes.
class Peer {
 public:
  explicit Peer(const std::vector<std::string>& args) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
  }
  ~Peer() {
    CloseInput();
    if (out_ >= 0) close(out_);
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  void Write(const std::string& data) {
    for (size_t done = 0; done < data.size();) {
      const ssize_t n = write(in_, data.data() + done, data.size() - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  void CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }
  // Reads what has come; true once the output has ended.
  bool Drain() {
    char buf[4096];
    for (;;) {
      const ssize_t n = read(out_, buf, sizeof buf);
      if (n > 0) output += std::string(buf, static_cast<size_t>(n));
      else return n == 0;
    }
  }
  // The exit status once the process has ended (-1 while it runs).
  int ExitStatus() {
    if (exited_) return status_;
    int st = 0;
    if (waitpid(pid_, &st, WNOHANG) == pid_) {
      exited_ = true;
      status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128;
    }
    return exited_ ? status_ : -1;
  }
  std::string output;

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool exited_ = false;
  int status_ = -1;
};

class X11Clipboard : public testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available() || access("/usr/bin/xclip", X_OK) != 0)
      GTEST_SKIP() << "Xvfb, xdotool and xclip are installed by scripts/setup";
    ASSERT_TRUE(xvfb.Start(640, 480));
    win::gdi::InstallWindowGdi();
    for (int i = 0; i < 100 && !screen; ++i) {
      screen = win::gdi::X11Screen::Attach(session, xvfb.Display().c_str(), &error);
      if (!screen) usleep(50000);
    }
    ASSERT_TRUE(screen) << error;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ClipOwner";
    RegisterClass(&wc);
    owner = CreateWindow("ClipOwner", "owner", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  }
  void TearDown() override {
    if (owner) DestroyWindow(owner);
    screen.reset();
  }

  // Runs the session (real time) until done is true or seconds pass.
  bool RunUntil(const std::function<bool()>& done, int seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      session.RunFor(10);
    }
    return done();
  }
  // What "xclip -o" prints for a target, the session answering meanwhile.
  std::string XclipOut(const char* target = nullptr) {
    std::vector<std::string> args{"xclip", "-selection", "clipboard", "-o"};
    if (target) args.insert(args.end(), {"-t", target});
    Peer p(args);
    p.CloseInput();
    EXPECT_TRUE(RunUntil([&] { return p.Drain() && p.ExitStatus() >= 0; })) << "xclip did not finish";
    return p.ExitStatus() == 0 ? p.output : "(failed)";
  }
  bool SetText(const std::string& text) {
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
    GlobalUnlock(h);
    const bool ok = SetClipboardData(CF_TEXT, h) != 0;
    CloseClipboard();
    return ok;
  }
  // CF_TEXT as the session reads it; "(none)" when there is none.
  std::string GetText() {
    if (!OpenClipboard(owner)) return "(busy)";
    HGLOBAL h = GetClipboardData(CF_TEXT);
    std::string text = "(none)";
    if (const char* p = h ? static_cast<const char*>(GlobalLock(h)) : nullptr) {
      text.assign(p, strnlen(p, GlobalSize(h)));
      GlobalUnlock(h);
    }
    CloseClipboard();
    return text;
  }

  XvfbServer xvfb;
  static win::SessionOptions RealClock() {
    win::SessionOptions o;
    o.clock = win::ClockMode::Real;
    return o;
  }
  win::Session session{RealClock()};
  std::unique_ptr<win::gdi::X11Screen> screen;
  std::string error;
  HWND owner = 0;
};

TEST_F(X11Clipboard, SessionTextBecomesTheClipboardSelection) {
  ASSERT_TRUE(SetText("Caf\xe9 10.0.0.1 \x96 up \x80\r\nline two"));
  EXPECT_EQ(XclipOut(), "Caf\xc3\xa9 10.0.0.1 \xe2\x80\x93 up \xe2\x82\xac\nline two");  // UTF-8, "\n"
  const std::string targets = XclipOut("TARGETS");
  EXPECT_NE(targets.find("UTF8_STRING"), std::string::npos) << targets;
  EXPECT_NE(targets.find("STRING"), std::string::npos) << targets;
  EXPECT_EQ(XclipOut("STRING"), "Caf\xe9 10.0.0.1 ? up ?\nline two");  // Latin-1 has no dash or euro
  EXPECT_EQ(GetText(), "Caf\xe9 10.0.0.1 \x96 up \x80\r\nline two");   // the session reads its own

  // Emptying the clipboard gives the selection up.
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(XclipOut(), "(failed)");
}

TEST_F(X11Clipboard, AnotherClientsTextComesInCp1252) {
  ASSERT_TRUE(SetText("ours"));
  struct Case {
    std::string utf8;
    std::string cp1252;
  } cases[] = {
      {"Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac" "5", "Gr\xfc\xdf" "e \x80" "5"},
      {"arrow \xe2\x86\x92 and \xe6\x97\xa5", "arrow ? and ?"},  // no CP1252 character: '?'
      {"two\nlines\n", "two\r\nlines\r\n"},
      {"bad \xff\xc3 bytes", "bad ?? bytes"},
  };
  // A fresh xclip owns the selection for each case and leaves after answering once.
  for (const Case& c : cases) {
    Peer xclip({"xclip", "-selection", "clipboard", "-i", "-quiet", "-loops", "1"});
    xclip.Write(c.utf8);
    xclip.CloseInput();
    std::string got;
    ASSERT_TRUE(RunUntil([&] {
      got = GetText();
      return got != "(none)" && got != "ours" && xclip.ExitStatus() >= 0;
    })) << got;
    EXPECT_EQ(got, c.cp1252) << c.utf8;
    ASSERT_TRUE(SetText("ours"));  // the session takes the selection back
  }
}

TEST_F(X11Clipboard, AClientThatNeverAnswersOrSendsTooMuchGivesNoText) {
  // A client that takes the selection and then reads no events.
  Display* mute = XOpenDisplay(xvfb.Display().c_str());
  ASSERT_NE(mute, nullptr);
  const Window w = XCreateSimpleWindow(mute, DefaultRootWindow(mute), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(mute, XInternAtom(mute, "CLIPBOARD", False), w, CurrentTime);
  XSync(mute, False);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(GetText(), "(none)");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << "the wait is bounded";
  XCloseDisplay(mute);

  // More than the session takes (1 MB) is refused whole, never cut.
  Peer xclip({"xclip", "-selection", "clipboard", "-i", "-quiet", "-loops", "1"});
  xclip.Write(std::string(2 << 20, 'x'));
  xclip.CloseInput();
  ASSERT_TRUE(RunUntil([] {
    Display* d = XOpenDisplay(nullptr);
    const bool taken = XGetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False)) != None;
    XCloseDisplay(d);
    return taken;
  }));
  EXPECT_EQ(GetText(), "(none)");

  // The session's own text works again afterwards.
  ASSERT_TRUE(SetText("back"));
  EXPECT_EQ(XclipOut(), "back");
}

}  // namespace
