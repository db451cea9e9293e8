/*
 * Runs the timer service against a fake session, so that time passes only when a test ticks. The
 * first fixture sends messages to the timer object and records what its client hears; the second
 * uses the function interface, where a tick becomes a call of a plain function. Both share the
 * fake's static state, so each resets it and installs the platform before a timer object is made,
 * and removes the platform only after the classes are shut down. Entries live in two queues, A and
 * B, and a hold stops A alone.
 */
#include "timer_service.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework_fixture.h"
#include "object_directory.h"
#include "timer_messages.h"

namespace fw_test {
namespace {

using namespace om::timer;

// The session's side, driven by the test: one application timer and the warning boxes.
struct FakeSession {
  // The state is static because the platform table holds plain function pointers, which carry no
  // object; it therefore outlives a test and has to be reset.
  static inline void (*procedure)() = nullptr;
  static inline UINT running = 0;
  static inline int starts = 0;
  static inline bool refuseStart = false, refuseKill = false, tickInsideWarning = false;
  static inline LONG textBase = 500;
  static inline std::vector<WORD> warnings;

  static UINT SetTimer(UINT ms, void (*proc)()) {
    EXPECT_EQ(ms, 55u);
    // 0 means that no timer was started, as with the Windows call.
    if (refuseStart) return 0;
    procedure = proc;
    ++starts;
    // The id is arbitrary but not 0, since 0 in this field stands for a stopped timer.
    return running = 7;
  }
  static BOOL KillTimer(UINT id) {
    if (refuseKill || id != running) return FALSE;
    running = 0;
    return TRUE;
  }
  static LONG TextBase() { return textBase; }
  static void Warning(WORD text) {
    warnings.push_back(text);
    if (tickInsideWarning && procedure) procedure();  // the box's message loop delivers WM_TIMER
  }
  static void Tick(int n = 1) {
    // Whether the timer runs is asked anew before each tick, because a tick can fire the last
    // entry and stop it.
    for (int i = 0; i < n; ++i)
      if (running) procedure();
  }
  static void Reset() {
    procedure = nullptr;
    running = 0;
    starts = 0;
    refuseStart = refuseKill = tickInsideWarning = false;
    textBase = 500;
    warnings.clear();
  }
};

const TimerPlatform kFake{&FakeSession::SetTimer, &FakeSession::KillTimer, &FakeSession::TextBase,
                          &FakeSession::Warning};

class TimerService : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    FakeSession::Reset();
    SetTimerPlatform(&kFake);
    WORD registered = 0;
    timerClass = GetTimerQueObj(timer, registered);
    ASSERT_TRUE(IsValidObjectId(timer));
    EXPECT_EQ(registered, 1);
    clients = MakeClass("Client");
    client = static_cast<DWORD>(To(clients->ObjectId(), om::classobj::OM_CREATE));
    // Messages 100 to 199 are the test's ticks; for others the handler returns false and does not
    // touch the result.
    Instance(client)->onMessage = [this](Thing&, DWORD sender, WORD m, LPARAM p1, LPARAM, LRESULT& r) {
      if (m < 100 || m > 199) return false;
      // The tick is noted before the test's hook runs, so it counts even when the hook destroys
      // the timer object.
      ticks.push_back({m, p1});
      if (onTick) onTick(m);
      r = 1;
      return true;
    };
  }
  void TearDown() override {
    // A test may already have taken the class down, so its id is checked first.
    if (hubx::IdInUse(timerClass)) To(timerClass, om::classobj::OM_SHUT_DOWN_CLASS);
    FrameworkTest::TearDown();
    SetTimerPlatform(nullptr);
  }
  // Packs a request by hand: receiver at offset 0, interval at 4, message at 8. Copying by bytes
  // keeps compiler padding out and needs no alignment. The result is the entry's handle, or 0 when
  // it was refused.
  LRESULT Add(WORD message, DWORD interval, LPARAM parameter, bool periodic = false, bool queueB = false) {
    uint8_t request[kTimerRequestSize];
    std::memcpy(request, &client, 4);
    std::memcpy(request + 4, &interval, 4);
    std::memcpy(request + 8, &message, 2);
    WORD m = queueB ? (periodic ? OM_TIMER_ADD_PERIODIC_B : OM_TIMER_ADD_ONCE_B)
                    : (periodic ? OM_TIMER_ADD_PERIODIC : OM_TIMER_ADD_ONCE);
    return To(timer, m, reinterpret_cast<LPARAM>(request), parameter);
  }

  DWORD timerClass = 0, timer = 0, client = 0;
  ThingClass* clients = nullptr;
  std::vector<std::pair<WORD, LPARAM>> ticks;
  std::function<void(WORD)> onTick;
};

TEST_F(TimerService, OneTimerObjectThatStartsOnlyWithItsErrorTexts) {
  EXPECT_EQ(To(timerClass, om::classobj::OM_CREATE), 0) << "one timer object at a time";
  EXPECT_EQ(FindTimerQueObj(), timer);
  DWORD again = 0;
  // Preset to 9 so that the 0 expected below proves the call wrote it; 0 means the class was
  // already registered.
  WORD registered = 9;
  EXPECT_EQ(GetTimerQueObj(again, registered), timerClass);
  EXPECT_EQ(again, timer);
  EXPECT_EQ(registered, 0);
  To(timer, om::object::OM_DESTROY);
  FakeSession::textBase = -1;
  // -1 tells missing error texts apart from the 0 given when a timer object already exists.
  EXPECT_EQ(To(timerClass, om::classobj::OM_CREATE), -1) << "no TMQ_ERR_SCRIPT";
  EXPECT_EQ(FindTimerQueObj(), 0u);
}

TEST_F(TimerService, TheTimerObjectDescribesItsMessages) {
  auto* block = reinterpret_cast<char*>(To(timer, om::object::OM_DESCRIBE));
  ASSERT_NE(block, nullptr);
  uint32_t size;
  std::memcpy(&size, block, 4);
  // The size counts its own 4 bytes and 63 entries of 6 bytes, 382 in all.
  EXPECT_EQ(size, 4 + 6 * (26 + 36 + 1u)) << "the object entries, then the timer's";
  GLOBALFREEPOINTER(block);
}

TEST_F(TimerService, TheApplicationTimerRunsExactlyWhileAnEntryExists) {
  EXPECT_EQ(FakeSession::running, 0u);
  LRESULT h = Add(101, 2, 11);
  ASSERT_NE(h, 0);
  EXPECT_NE(FakeSession::running, 0u);
  EXPECT_EQ(To(timer, OM_TIMER_REMOVE, h), 1);
  EXPECT_EQ(FakeSession::running, 0u) << "removed the last entry";
  Add(102, 1, 12);
  EXPECT_EQ(FakeSession::starts, 2) << "the next insert starts it again";
  FakeSession::Tick();
  EXPECT_EQ(ticks, (std::vector<std::pair<WORD, LPARAM>>{{102, 12}}));
  EXPECT_EQ(FakeSession::running, 0u) << "the last entry fired";
  FakeSession::refuseStart = true;
  // When the session refuses its timer, the entry is not accepted either, since nothing could ever
  // make it fire.
  EXPECT_EQ(Add(103, 1, 0), 0);
  EXPECT_EQ(To(timer, OM_TIMER_GET_ERROR), 2);
}

TEST_F(TimerService, StaleHandlesStopNothing) {
  LRESULT first = Add(101, 5, 0);
  To(timer, OM_TIMER_REMOVE, first);
  LRESULT second = Add(102, 5, 0);
  EXPECT_NE(second, first) << "handles are tokens";
  // The old handle must not hit the newer entry, even if that one took over the freed place.
  EXPECT_EQ(To(timer, OM_TIMER_REMOVE, first), 0);
  EXPECT_EQ(To(timer, OM_TIMER_REMOVE_B, second), 0) << "a queue A handle on queue B";
  EXPECT_EQ(To(timer, OM_TIMER_REMOVE, second), 1);
}

TEST_F(TimerService, StartMessagesTellTheSenderAndHoldStopsQueueAOnly) {
  // The start messages take no request block: the sender is the receiver of the ticks, here with
  // interval 1 and message 150.
  LRESULT a = GSend(client, timer, OM_TIMER_START_PERIODIC, 1, 150);
  LRESULT b = GSend(client, timer, OM_TIMER_START_PERIODIC_B, 1, 151);
  ASSERT_TRUE(a && b);
  // The answer tells whether queue A was already held before this call. Holds nest, so as many
  // releases are needed.
  EXPECT_EQ(To(timer, OM_TIMER_BUSY, 1), 0);
  EXPECT_EQ(To(timer, OM_TIMER_BUSY, 1), 1) << "nested";
  FakeSession::Tick(2);
  EXPECT_EQ(ticks, (std::vector<std::pair<WORD, LPARAM>>{{151, 0}, {151, 0}}));
  To(timer, OM_TIMER_BUSY, 0);
  FakeSession::Tick();
  EXPECT_EQ(ticks.size(), 3u) << "still held at the inner level";
  To(timer, OM_TIMER_BUSY, 0);
  ticks.clear();
  FakeSession::Tick();
  EXPECT_EQ(ticks, (std::vector<std::pair<WORD, LPARAM>>{{151, 0}, {150, 0}})) << "B ticks before A";
  // One call clears the client's entries from both queues, which is why the session's timer stops
  // as well.
  EXPECT_EQ(To(timer, OM_TIMER_REMOVE_ALL, client), 1);
  EXPECT_EQ(FakeSession::running, 0u);
}

TEST_F(TimerService, The1002ndEntryIsRefusedAndReported) {
  To(timer, OM_TIMER_SET_REPORT, 1);
  for (int i = 0; i < 1001; ++i) ASSERT_NE(Add(101, 10, i), 0) << i;
  EXPECT_EQ(Add(101, 10, 0), 0);
  EXPECT_EQ(To(timer, OM_TIMER_GET_ERROR), 2);
  // Error 2 maps to the first text: 500 + 2 - 2.
  EXPECT_EQ(FakeSession::warnings, (std::vector<WORD>{500})) << "text base + error - 2";
  EXPECT_NE(Add(101, 10, 0, false, true), 0) << "queue B has its own room";
  To(timer, OM_TIMER_REMOVE_ALL, client);
}

TEST_F(TimerService, AnErrorBoxInsideATickDoesNotTickAgain) {
  To(timer, OM_TIMER_SET_REPORT, 1);
  Add(101, 1, 0);
  // The first tick fires only 101 and leaves 102 waiting, so no kill is tried. The second fires
  // 102 and empties the queue; the refused kill then raises error 3, text 500 + 3 - 2 = 501.
  FakeSession::refuseKill = true;
  FakeSession::tickInsideWarning = true;
  Add(102, 2, 0);
  onTick = [&](WORD m) {
    if (m == 101) To(timer, OM_TIMER_REMOVE, 0);  // nothing to remove; the tick goes on
  };
  FakeSession::Tick();
  FakeSession::Tick();  // 102 fires: the last entry, the kill fails, the box comes up
  EXPECT_EQ(FakeSession::warnings, (std::vector<WORD>{501}));
  EXPECT_EQ(ticks.size(), 2u) << "the box's message loop did not tick";
  // Lets TearDown stop the timer that is still running.
  FakeSession::refuseKill = false;
}

TEST_F(TimerService, AReceiverMayDestroyTheTimerObjectDuringItsTick) {
  // Both entries fall due in the same tick, so 102 is still outstanding when the hook for 101
  // destroys the timer object.
  Add(101, 1, 0);
  Add(102, 1, 0);
  onTick = [&](WORD m) {
    if (m == 101) To(timer, om::object::OM_DESTROY);
  };
  FakeSession::Tick();
  EXPECT_EQ(ticks.size(), 1u) << "the rest of the tick is dropped with the object";
  EXPECT_FALSE(hubx::IdInUse(timer));
  EXPECT_EQ(FakeSession::running, 0u);
  hubx::DispatchPosts();  // deleted once its tick is over
  FakeSession::Tick();
}

class TimerUsers : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    FakeSession::Reset();
    SetTimerPlatform(&kFake);
    // The list is static, because the callback is a plain function, and would otherwise keep the
    // calls of an earlier test.
    calls.clear();
  }
  void TearDown() override {
    for (const char* name : {"QV Timer Use", "QV Timer Class"})
      if (DWORD cls = FindClass(name)) To(cls, om::classobj::OM_SHUT_DOWN_CLASS);
    FrameworkTest::TearDown();
    SetTimerPlatform(nullptr);
  }
  static void Called(LPARAM argument) { calls.push_back(argument); }
  static inline std::vector<LPARAM> calls;
};

TEST_F(TimerUsers, ATickBecomesACallOfTheClientsFunction) {
  DWORD user = 0;
  DWORD cls = CreateTimerUser(user, &Called, 77);
  ASSERT_TRUE(IsValidObjectId(user));
  DWORD once = StartTimer(user, 2);
  DWORD every = StartPeriodicUnheldTimer(user, 1);
  ASSERT_TRUE(once && every);
  // The periodic timer calls on each of the three ticks and the one-shot on the second, which
  // makes four calls with the argument 77.
  FakeSession::Tick(3);
  EXPECT_EQ(calls, (std::vector<LPARAM>{77, 77, 77, 77})) << "3 periodic ticks and the one-shot";
  EXPECT_EQ(StopUnheldTimer(user, every), 1);
  EXPECT_EQ(StopTimer(user, once), 0) << "already fired";
  EXPECT_EQ(StartTimer(0, 1), 0u) << "no user";
  EXPECT_EQ(FakeSession::running, 0u);
  DestroyTimerUser(user, cls);
  EXPECT_EQ(FindClass("QV Timer Use"), 0u) << "the last user takes the class with it";
  EXPECT_EQ(FindClass("QV Timer Class"), 0u) << "the user that registered the timer class shut it down";
  hubx::DispatchPosts();
}

// The class's gate and the timer procedure are the code of the module whose user registered the class:
// when that user goes, the class goes with it, timer object, other clients' entries and Windows timer
// too, so that nothing of that module's code is left to be called.
TEST_F(TimerUsers, TheUserThatRegisteredTheTimerClassTakesItDown) {
  DWORD first = 0, second = 0;
  // The first user finds no timer class and registers it; the second only uses it, and so has no
  // part in its end.
  DWORD cls = CreateTimerUser(first, &Called, 1);
  CreateTimerUser(second, &Called, 2);
  ASSERT_NE(StartPeriodicTimer(second, 1), 0u);
  ASSERT_NE(FakeSession::running, 0u);
  EXPECT_EQ(GSend(0, FindTimerQueObj(), om::object::OM_QUERY_CLOSE), 1) << "waiting entries keep nothing open";
  DestroyTimerUser(first, cls);  // it registered the timer class
  EXPECT_EQ(FindClass("QV Timer Class"), 0u);
  EXPECT_EQ(FindTimerQueObj(), 0u);
  EXPECT_EQ(FakeSession::running, 0u) << "the Windows timer went with the timer object";
  hubx::DispatchPosts();
  EXPECT_TRUE(calls.empty());
  // The second user's timer object is already gone, and its own removal still has to work.
  DestroyTimerUser(second, cls);
  hubx::DispatchPosts();
}

}  // namespace
}  // namespace fw_test
