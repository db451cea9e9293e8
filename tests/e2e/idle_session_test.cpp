// An idle session sleeps: with the transport and the host running and nothing asked of them, nothing
// wakes the process.
#include <gtest/gtest.h>

#include <unistd.h>

#include "session_process.h"

namespace {

TEST(IdleSession, MakesNoWakeUpsOverTenSeconds) {
  SessionProcess session({{"PORTKEP2", {"LocalPort=" + std::to_string(FreeUdpPort())}}, {"Plugins", {"Load=PORTKEEP"}}});
  session.Start();
  ASSERT_TRUE(session.WaitFor("tolvex-session: running", 10000)) << session.err();
  sleep(1);  // the tasks' start-up settles
  const long before = session.ContextSwitches();
  sleep(10);
  const long wakeUps = session.ContextSwitches() - before;
  // A 1 ms timer left running would show about ten thousand.
  EXPECT_LE(wakeUps, 10) << session.err();
  EXPECT_EQ(session.Stop(), 0) << session.err();
}

}  // namespace
