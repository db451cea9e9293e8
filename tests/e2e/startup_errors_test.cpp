// Start-up errors of the session process say what is wrong on stderr at once, headless included: an
// unusable Windows directory ends the session with a non-zero code, a transport that cannot bind names
// the port and its holder and stops a headless session, and every message box is told with its caption and text.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "session_process.h"

namespace {

TEST(StartupErrors, AnUnusableWindowsDirectoryIsToldAndTheSessionExitsNonZero) {
  SessionProcess scratch;
  const std::string file = scratch.windir() + "/plain-file";
  std::ofstream(file) << "not a directory";
  struct Case {
    std::string windir, told;
  } cases[] = {
      {file, file + " is not a directory"},
      {file + "/WINDOWS", file + "/WINDOWS cannot be made (Not a directory)"},
  };
  for (const Case& c : cases) {
    SessionProcess session;
    session.SetWindir(c.windir);
    session.Start();
    EXPECT_EQ(session.WaitExit(10000), 2) << session.err();
    EXPECT_NE(session.err().find("tolvex-session: The Windows directory cannot be used: " + c.told), std::string::npos)
        << session.err();
  }
}

// A directory the session may not write: a read-only file system of the test's own mount namespace
// (as root, permissions alone do not keep a writer out).
TEST(StartupErrors, AWindowsDirectoryThatCannotBeWrittenIsTold) {
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    GTEST_SKIP() << "no mount namespace for a read-only directory: " << std::strerror(errno);
  }
  SessionProcess scratch;
  const std::string dir = scratch.windir() + "/readonly";
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  if (mount("tmpfs", dir.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a read-only tmpfs: " << std::strerror(errno);
  }
  SessionProcess session;
  session.SetWindir(dir);
  session.Start();
  EXPECT_EQ(session.WaitExit(10000), 2) << session.err();
  EXPECT_NE(session.err().find("The Windows directory cannot be used: " + dir + " cannot be written (Read-only"),
            std::string::npos)
      << session.err();
  umount2(dir.c_str(), MNT_DETACH);
}

// Headless, nobody can see or answer the transport's fatal box: it is answered at once, and the session
// says which program failed and stops with a code other than 0 rather than run on without its transport.
TEST(StartupErrors, AHeldPortIsToldWithItsHolderAndAHeadlessSessionStops) {
  const int holder = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t n = sizeof a;
  getsockname(holder, reinterpret_cast<sockaddr*>(&a), &n);
  const std::string port = std::to_string(ntohs(a.sin_port));
  SessionProcess session({{"PORTKEP2", {"LocalPort=" + port, "RemotePort=abc"}}, {"Plugins", {"Load="}}});
  session.Start();
  EXPECT_EQ(session.WaitExit(10000), 1) << session.err();
  const std::string cause = "PORTKEP2: TCP/IP stack cannot be initialized: cannot bind UDP port " + port +
                            " on every local address: the port is in use (held by process " +
                            std::to_string(getpid()) + " (";
  const std::string told[] = {
      cause,
      "tolvex: message box \"PORTKEEP.EXE fatal error\": TCP/IP stack cannot be initialized",
      "tolvex: message box \"PORTKEEP.EXE fatal error\" answered OK: nobody can answer it without a display",
      "tolvex-session: PORTKEP2 failed to start (exit code 2)",
      "tolvex: setting: TOLVEX20.INI [PORTKEP2] RemotePort=abc is not a port from 1 to 65535: 161 is used instead",
  };
  for (const std::string& line : told)
    EXPECT_NE(session.err().find(line), std::string::npos) << line << "\n" << session.err();
  EXPECT_EQ(session.err().find("tolvex-session: running"), std::string::npos) << "it stops before it runs";
  close(holder);
}

}  // namespace
