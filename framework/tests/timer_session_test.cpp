// The timer service on the desktop session's own application timer and driven clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "box_answers.h"
#include "framework_fixture.h"
#include "ini_access.h"
#include "language_texts.h"
#include "object_directory.h"
#include "qvl_container.h"
#include "timer_messages.h"
#include "timer_service.h"
#include "win_resource_layouts.h"
#include "win_session.h"
#include "windows.h"

namespace fw_test {
namespace {

// Checks the timer service against a win::Session whose clock moves forward through RunFor. SetUp
// creates the session before the resource image is attached, and TimerAndClient then supplies the
// timer object and a client. Each test hooks the client's onMessage to record what the timer tells
// it, sends its requests with GSend from client to timer, and lets RunFor deliver the ticks of 55
// ms. TearDown shuts the timer class down while the session still exists.
class TimerOnSession : public FrameworkTest {
 protected:
  static constexpr HINSTANCE kLibrary = 0x4323;
  void SetUp() override {
    FrameworkTest::SetUp();
    session_ = std::make_unique<win::Session>();
    // Error texts from 400: "queue full or timer refused" first.
    win::res::StringBlock texts{};
    texts[0] = "Too many timers.";
    // A string block holds 16 texts, and block b starts at id (b - 1) * 16. Here 400 / 16 + 1 is
    // 26 and (26 - 1) * 16 is 400, so texts[0] is text 400.
    std::vector<win::qvl::Entry> entries{{{10, ""}, {0, "TMQ_ERR_SCRIPT"}, {0x90, 0x01}},
                                         {{6, ""}, {400 / 16 + 1, ""}, win::res::EncodeStringBlock(texts)}};
    std::vector<uint8_t> image = win::qvl::Write(entries);
    std::string error;
    // A failure here ends SetUp; gtest then skips the test body but still runs TearDown, which
    // needs session_ to be set already.
    ASSERT_TRUE(win::AttachModuleResources(kLibrary, image.data(), image.size(), &error)) << error;
    qv::SetResourceModule(kLibrary);
    SetTimerPlatform(nullptr);
  }
  // The timer object of the session and a new client object.
  void TimerAndClient(DWORD* timer, DWORD* client) {
    WORD registered = 0;
    GetTimerQueObj(*timer, registered);
    // ASSERT_TRUE returns from this helper only. Callers wrap the call in ASSERT_NO_FATAL_FAILURE,
    // or they would go on with a client id of 0.
    ASSERT_TRUE(IsValidObjectId(*timer));
    *client = static_cast<DWORD>(To(MakeClass("Client")->ObjectId(), om::classobj::OM_CREATE));
  }
  void TearDown() override {
    if (DWORD cls = FindClass("QV Timer Class")) To(cls, om::classobj::OM_SHUT_DOWN_CLASS);
    FrameworkTest::TearDown();
    FreeLanguageTexts();
    qv::SetResourceModule(0);
    win::DetachModuleResources(kLibrary);
    win::user::UnregisterStandardClasses();  // registered by the warning box
    // Read after the shut-down and before the reset, so an application timer that outlived its
    // class shows up. ADD_FAILURE does not return, so every leak is listed and the reset still
    // runs.
    for (const std::string& leak : session_->LeakReport()) ADD_FAILURE() << leak << " (the application timer was killed)";
    session_.reset();
  }
  std::unique_ptr<win::Session> session_;
};

TEST_F(TimerOnSession, TicksOf55MillisecondsOnTheDrivenClock) {
  DWORD timer = 0, client = 0;
  ASSERT_NO_FATAL_FAILURE(TimerAndClient(&timer, &client));
  std::vector<DWORD> at;
  Instance(client)->onMessage = [&](Thing&, DWORD, WORD m, LPARAM, LPARAM, LRESULT& r) {
    if (m != 174) return false;
    at.push_back(session_->Now());
    r = 1;
    return true;
  };
  DWORD start = session_->Now();
  ASSERT_NE(GSend(client, timer, om::timer::OM_TIMER_START_PERIODIC, 2, 174), 0);
  // Six ticks take 330 ms and the extra 10 ms keep the last one inside the run. A period of 2
  // ticks tells the client at 110, 220 and 330 ms, hence three calls.
  session_->RunFor(55 * 6 + 10);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(at[0] - start, 110u) << "every second tick of 55 ms";
  EXPECT_EQ(at[1] - at[0], 110u);
  To(timer, om::timer::OM_TIMER_REMOVE_ALL, client);
  // This runs from 340 to 540 ms, past the 440 ms mark where a surviving entry would tell the
  // client a fourth time.
  session_->RunFor(200);
  EXPECT_EQ(at.size(), 3u) << "no timer left";
}

TEST_F(TimerOnSession, AWarningBoxRaisedInsideATickDoesNotTickAgainFromItsLoop) {
  using namespace om::timer;
  DWORD timer = 0, client = 0;
  ASSERT_NO_FATAL_FAILURE(TimerAndClient(&timer, &client));
  // These 1000 entries and the periodic one started below make 1001, the most the queue takes. At
  // 100000 ticks of 55 ms, or 5500 s, none of them falls due during the run.
  for (int i = 0; i < 1000; ++i) ASSERT_NE(GSend(client, timer, OM_TIMER_START_ONCE, 100000, 175), 0);
  int told = 0, toldDuringBox = 0;
  bool boxUp = false;
  LRESULT refused = -1;
  Instance(client)->onMessage = [&](Thing&, DWORD, WORD m, LPARAM, LPARAM, LRESULT& r) {
    if (m != 174) return false;
    // boxUp is true only while the refused start call is running, so a tell counted here came from
    // the box's own message loop.
    toldDuringBox += boxUp;
    if (++told == 1) {  // the queue is full: the refusal is reported in a box, inside this tick
      GSend(client, timer, OM_TIMER_SET_REPORT, 1);
      boxUp = true;
      refused = GSend(client, timer, OM_TIMER_START_ONCE, 1, 175);
      boxUp = false;
    }
    r = 1;
    return true;
  };
  BoxAnswers answers(VK_RETURN, 0, 10);  // up for about 200 ms: several ticks of the session timer
  ASSERT_NE(GSend(client, timer, OM_TIMER_START_PERIODIC, 1, 174), 0);
  session_->RunFor(55 * 8);
  ASSERT_EQ(answers.boxes.size(), 1u);
  EXPECT_EQ(answers.boxes[0].caption, "WARNING");
  EXPECT_TRUE(answers.Has(answers.boxes[0], "Too many timers."));
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(toldDuringBox, 0) << "the box's loop did not run the tick again";
  EXPECT_GT(told, 1) << "the ticks go on once the box is gone";
  To(timer, OM_TIMER_REMOVE_ALL, client);
}

// A client whose handler runs a modal loop (a box) holds up only its own timers: the other clients'
// ticks go on inside that loop.
TEST_F(TimerOnSession, OtherClientsKeepTickingWhileOneRunsABox) {
  using namespace om::timer;
  DWORD timer = 0, boxer = 0;
  ASSERT_NO_FATAL_FAILURE(TimerAndClient(&timer, &boxer));
  const DWORD other = static_cast<DWORD>(To(MakeClass("Other")->ObjectId(), om::classobj::OM_CREATE));
  int boxerTold = 0, otherTold = 0, otherDuringBox = 0, boxerDuringBox = 0;
  bool boxUp = false;
  Instance(boxer)->onMessage = [&](Thing&, DWORD, WORD m, LPARAM, LPARAM, LRESULT& r) {
    if (m != 174) return false;
    boxerDuringBox += boxUp;
    if (++boxerTold == 1) {
      boxUp = true;
      MessageBox(0, "Agent 10.0.0.1 does not answer.", "SNMP", MB_OK);
      boxUp = false;
    }
    r = 1;
    return true;
  };
  Instance(other)->onMessage = [&](Thing&, DWORD, WORD m, LPARAM, LPARAM, LRESULT& r) {
    if (m != 175) return false;
    ++otherTold;
    otherDuringBox += boxUp;
    r = 1;
    return true;
  };
  BoxAnswers answers(VK_RETURN, 0, 20);  // up for about 400 ms: several ticks of 55 ms
  ASSERT_NE(GSend(boxer, timer, OM_TIMER_START_PERIODIC, 1, 174), 0);
  ASSERT_NE(GSend(other, timer, OM_TIMER_START_PERIODIC_B, 1, 175), 0);
  ASSERT_NE(GSend(other, timer, OM_TIMER_START_ONCE, 3, 175), 0);
  session_->RunFor(55 * 12);
  ASSERT_EQ(answers.boxes.size(), 1u);
  EXPECT_GE(otherDuringBox, 3) << "the other client's periodic and one-shot timers fire inside the box's loop";
  EXPECT_EQ(boxerDuringBox, 0) << "the client inside its box is not told again meanwhile";
  EXPECT_GT(boxerTold, 1) << "its ticks go on once the box is gone";
  To(timer, OM_TIMER_REMOVE_ALL, boxer);
  To(timer, OM_TIMER_REMOVE_ALL, other);
}

// The application timers the session has for the host's task (the test's).
size_t SessionTimers(const win::Session& session) {
  std::vector<std::string> leaks = session.LeakReport();
  // With start position 0, rfind can match only at the front, which makes this a prefix test.
  return std::count_if(leaks.begin(), leaks.end(), [](const std::string& l) { return l.rfind("timer ", 0) == 0; });
}

TEST_F(TimerOnSession, TheQueuesOnTheSessionsTimer) {
  using namespace om::timer;
  DWORD timer = 0, client = 0;
  ASSERT_NO_FATAL_FAILURE(TimerAndClient(&timer, &client));
  std::vector<WORD> told;
  std::function<void(WORD)> onTell;
  Instance(client)->onMessage = [&](Thing&, DWORD, WORD m, LPARAM, LPARAM, LRESULT& r) {
    if (m < 100 || m > 199) return false;
    // Recorded before the hook runs, so told keeps the order of arrival even when the hook removes
    // entries.
    told.push_back(m);
    if (onTell) onTell(m);
    r = 1;
    return true;
  };
  auto start = [&](WORD message, DWORD ticks, bool periodic = false) {
    return static_cast<DWORD>(
        GSend(client, timer, periodic ? OM_TIMER_START_PERIODIC : OM_TIMER_START_ONCE, ticks, message));
  };
  auto ticks = [&](int n) { session_->RunFor(55 * n); };

  EXPECT_EQ(SessionTimers(*session_), 0u) << "no entry, no Windows timer";
  for (WORD m : {101, 102, 103}) ASSERT_NE(start(m, 2), 0u);
  EXPECT_EQ(SessionTimers(*session_), 1u) << "one Windows timer for every entry";
  ticks(2);
  EXPECT_EQ(told, (std::vector<WORD>{101, 102, 103})) << "due on the same tick: in arrival order";
  EXPECT_EQ(SessionTimers(*session_), 0u) << "killed with the last entry";

  told.clear();
  DWORD periodic = start(110, 1, true);
  start(111, 1);
  LRESULT removedSelf = -2, removedOther = -2;
  onTell = [&](WORD m) {
    if (m == 110) removedSelf = GSend(client, timer, OM_TIMER_REMOVE, periodic);
  };
  ticks(1);
  EXPECT_EQ(removedSelf, 1) << "a periodic entry is back in its queue before its receiver is told";
  EXPECT_EQ(told, (std::vector<WORD>{110, 111}));
  DWORD doomed = 0;
  // The hook holds doomed by reference and so sees the id assigned below, before the tick runs.
  // Entry 120 arrived first, so 121 is still waiting when it is removed.
  onTell = [&](WORD m) {
    if (m == 120) removedOther = GSend(client, timer, OM_TIMER_REMOVE, doomed);  // due on this very tick
  };
  told.clear();
  start(120, 1);
  doomed = start(121, 1);
  ticks(1);
  EXPECT_EQ(removedOther, 1);
  EXPECT_EQ(told, std::vector<WORD>{120}) << "an entry removed inside a tell is not told";
  EXPECT_EQ(SessionTimers(*session_), 0u);
  onTell = nullptr;

  for (int i = 0; i < 1001; ++i) ASSERT_NE(start(130, 100000), 0u) << "entry " << i + 1;
  EXPECT_EQ(start(130, 100000), 0u) << "the 1002nd is refused";
  EXPECT_EQ(GSend(client, timer, OM_TIMER_GET_ERROR), 2);
  EXPECT_EQ(GSend(client, timer, OM_TIMER_REMOVE_ALL, client), 1);
  EXPECT_EQ(SessionTimers(*session_), 0u);
}

}  // namespace
}  // namespace fw_test
