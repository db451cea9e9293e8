// The trap manager's dispatch: enabled check, severity, alarms to the address objects, then the
// severity's actions and the trap's, in that order.
#include "alertvoy_fixture.h"
#include "alertvoy_messages.h"
#include "class_archive.h"
#include "dialog_driver.h"
#include "farpool.h"
#include "host_messages.h"
#include "object_directory.h"
#include "om_messages.h"
#include "severity_record.h"

namespace {

using namespace om;
using alertvoy_test::Log;
using alertvoy_test::NewRecorder;

// Sets up a manager with known severities, recorders in place of real actions, and a finder that
// yields two windows for an address, so that the shared log shows each dispatch step in order.
class Dispatching : public AlertVoyFixture {
 protected:
  void SetUp() override {
    AlertVoyFixture::SetUp();
    // Flag 1 is used here, and the test makes its own severities and manager.
    ASSERT_TRUE(IsValidObjectId(RegisterPlugin(1)));
    // The severities of this test, with recorders as their actions, and a trap manager.
    for (WORD n : {0, 2}) {
      const auto s = static_cast<DWORD>(To(Class("Severity"), classobj::OM_CREATE));
      SeverityRecord r;
      r.id = n;
      std::strcpy(r.name, n ? "High" : "Low");
      r.colour = 0x123456;
      To(s, severity::OM_SEVERITY_SET_RECORD, reinterpret_cast<LPARAM>(&r));
      severityActions[n] = {NewRecorder("s1"), NewRecorder("s2")};
      void* list = List(severityActions[n]);
      To(s, severity::OM_SEVERITY_SET_ACTIONS, reinterpret_cast<LPARAM>(list));
      GLOBALFREEPOINTER(list);
    }
    ASSERT_TRUE(IsValidObjectId(static_cast<DWORD>(To(Class("AlertVoyager"), classobj::OM_CREATE))));
    // The finder gets the address of the vector, so the windows filled in below are the ones it
    // reports.
    alertvoy_test::RegisterFinderClass(&shown);
    To(Class("IP Address"), address_class::OM_ADDRESS_ADD_FINDER, Class("Test Finder"), 82);
    shown = {NewRecorder("window a"), NewRecorder("window b")};
    agent = NewAgent({1, 2, 3});
    // Drops whatever the setup sent, so that log positions start with the dispatch under test.
    Log().clear();
  }
  // Reduces the log to object and message, which is enough to compare the order in one step.
  std::vector<std::pair<DWORD, WORD>> Sent() const {
    std::vector<std::pair<DWORD, WORD>> sent;
    for (const auto& s : Log()) sent.emplace_back(s.object, s.message);
    return sent;
  }
  std::vector<DWORD> severityActions[3];
  std::vector<DWORD> shown;
  DWORD agent = 0;
};

TEST_F(Dispatching, AlarmsInReverseThenTheSeveritysActionsThenTheTraps) {
  To(agent, trap_agent::OM_AGENT_SET_SEVERITY, 2, 2);
  const DWORD own = NewRecorder("trap's own");
  // The second entry is also on the severity's list, to show that the two lists are not merged.
  void* list = List({own, severityActions[2][0]});
  To(agent, trap_agent::OM_AGENT_SET_ACTIONS, 2, reinterpret_cast<LPARAM>(list));
  GLOBALFREEPOINTER(list);
  const TrapEvent event = Event(agent, 2);
  EXPECT_EQ(Dispatch(event), 1);
  const std::vector<std::pair<DWORD, WORD>> expected = {
      {shown[1], alarm::OM_SET_ALARM_SEVERITY},        {shown[0], alarm::OM_SET_ALARM_SEVERITY},
      {severityActions[2][0], action::OM_ACTION_EXECUTE}, {severityActions[2][1], action::OM_ACTION_EXECUTE},
      {own, action::OM_ACTION_EXECUTE},                {severityActions[2][0], action::OM_ACTION_EXECUTE},
  };
  EXPECT_EQ(Sent(), expected) << "an action on both lists runs twice, the severity's turn first";
  // The alarm carries the trap's severity number in p1.
  EXPECT_EQ(Log()[0].p1, 2);
  EXPECT_EQ(Log()[0].p2, 1);
  // The first two entries are the alarms, so the actions start at index 2; comparing pointers
  // shows that they get the same event record.
  for (size_t i = 2; i < Log().size(); ++i)
    EXPECT_EQ(Log()[i].p1, reinterpret_cast<LPARAM>(&event)) << "the caller's record, in place";
}

// Each case gives the expected reply and how many alarms and actions were sent before the dispatch
// stopped. A disabled or unknown trap replies 1 with nothing sent, while a severity without an
// object replies 0 after both alarms have already gone out.
TEST_F(Dispatching, WhatEndsADispatchEarly) {
  struct Case {
    const char* what;
    TrapEvent event;
    LRESULT reply;
    size_t alarms, actions;
  };
  To(agent, trap_agent::OM_AGENT_SET_ENABLED, 1, 0);
  To(agent, trap_agent::OM_AGENT_SET_SEVERITY, 3, 1);  // no severity has record id 1
  // Trap 2 keeps severity 0 in this test and has no actions of its own, so the two actions
  // expected are those of severity 0; only the alarms drop out.
  TrapEvent noClass = Event(agent, 2);
  noClass.address.Set("No Such Address", nullptr, 0, 0);
  const Case cases[] = {
      {"no agent", Event(0, 2), 0, 0, 0},
      {"disabled trap", Event(agent, 1), 1, 0, 0},
      {"unknown trap", Event(agent, 99), 1, 0, 0},
      {"agent gone", Event(0x7777, 2), 1, 0, 0},
      {"severity without an object", Event(agent, 3), 0, 2, 0},
      {"no address class", noClass, 1, 0, 2},
  };
  for (const Case& c : cases) {
    Log().clear();
    EXPECT_EQ(Dispatch(c.event), c.reply) << c.what;
    size_t alarms = 0, actions = 0;
    // Whatever is not an alarm counts as an action, so an unexpected message also fails the case.
    for (const auto& s : Log()) (s.message == alarm::OM_SET_ALARM_SEVERITY ? alarms : actions)++;
    EXPECT_EQ(alarms, c.alarms) << c.what;
    EXPECT_EQ(actions, c.actions) << c.what;
  }
  EXPECT_EQ(To(Manager(), trap_manager::OM_TRAP_EVENT, 0), 0);
}

TEST_F(Dispatching, TheSeverityListComesBackFromItsArchive) {
  const std::string path = (dir_ / "MANAGER.ARC").string();
  ASSERT_TRUE(SaveClassInstances("AlertVoyager", reinterpret_cast<LPARAM>(path.c_str())))
      << "slot 1 holds no severity and is not written";
  // Destroys the manager so that the one found after loading can only come from the archive.
  To(Manager(), object::OM_DESTROY);
  ASSERT_TRUE(LoadArchive(reinterpret_cast<LPARAM>(path.c_str())));
  ASSERT_TRUE(Manager());
  DWORD colour = 0;
  EXPECT_EQ(To(Manager(), trap_manager::OM_GET_SEVERITY_COLOR, 2, reinterpret_cast<LPARAM>(&colour)), 1);
  EXPECT_EQ(colour, 0x123456u);
  // The gap at 1 has to survive the round trip: severity 2 must not move down into the free slot.
  EXPECT_EQ(To(Manager(), trap_manager::OM_GET_SEVERITY_COLOR, 1, reinterpret_cast<LPARAM>(&colour)), 0);
}

TEST_F(Dispatching, TheTrapBrowserIsOpenedOrAskedToSelectAnAddress) {
  {
    // The driver lives only in this block, so the calls that follow have nobody to answer a box.
    alertvoy_test::DialogDriver operatorAnswers;
    EXPECT_EQ(To(Manager(), trap_manager::OM_SHOW_TRAP_BROWSER, 0), 0) << "no trap browser";
    EXPECT_EQ(operatorAnswers.boxes.size(), 1u);
  }
  alertvoy_test::RegisterBrowserStandIn(&browser);
  const TrapEvent event = Event(agent, 1);
  EXPECT_EQ(To(Manager(), trap_manager::OM_SHOW_TRAP_BROWSER, 0), 1);
  // The same message with an address in p1 asks for that address to be selected.
  EXPECT_EQ(To(Manager(), trap_manager::OM_SHOW_TRAP_BROWSER, reinterpret_cast<LPARAM>(&event.address)), 1);
}

}  // namespace
