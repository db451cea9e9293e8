// A threshold's levels against the real "Trap Agent": trap numbers, names and enable flags in the
// agent, the events at the trap manager for a sequence of values, their texts and addresses.
#include <gtest/gtest.h>

#include <string>

#include "alertvoy_messages.h"
#include "crossing.h"
#include "gsend.h"
#include "id_list.h"
#include "levels.h"
#include "module_state.h"
#include "object_directory.h"
#include "thresh_fixture.h"

namespace {

using namespace thresh;
using namespace om::trap_agent;

// Drives a LevelList on two sides: the tests change levels and feed values through it, then ask
// its agent over GSend for trap numbers, names and flags, and read what arrived in the fixture's
// manager->events. An agent must exist before levels are added, and a recorder object is its
// owner.
class Levels : public thresh_test::ThreshFixture {
 protected:
  LRESULT To(DWORD receiver, WORD message, LPARAM p1 = 0, LPARAM p2 = 0) { return GSend(0, receiver, message, p1, p2); }
  // The agent's reply is a list pointer carried in the message result, so it is cast back before
  // its ids are appended.
  std::vector<DWORD> Traps(DWORD agent) {
    IdArray ids;
    AppendIdList(reinterpret_cast<void*>(To(agent, OM_AGENT_LIST_TRAPS)), ids, TRUE);
    return ids;
  }
  // Keeps arrival order, so a comparison also checks the order in which levels report.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const TrapEvent& e : manager->events) out.emplace_back(e.eventText);
    return out;
  }
};

TEST_F(Levels, AgentLostEntryAndTrapNumbers) {
  const DWORD owner = NewRecorder();
  LevelList list;
  ASSERT_TRUE(list.CreateAgent(owner, "ifInOctets.1"));
  const DWORD agent = list.AgentId();
  ASSERT_TRUE(IsValidObjectId(agent));
  EXPECT_EQ(TextOf(To(agent, om::object::OM_GET_NAME)), "ifInOctets.1");
  EXPECT_EQ(TextOf(To(agent, OM_AGENT_GET_NAME)), "Threshold levels");
  // Trap 1 exists before any level is added, so level traps count from 2.
  EXPECT_EQ(Traps(agent), std::vector<DWORD>{1});
  EXPECT_EQ(TextOf(To(agent, OM_AGENT_GET_TRAP, 1)), "Value lost");
  EXPECT_EQ(To(agent, OM_AGENT_IS_ENABLED, 1), 0) << "the lost-value trap starts disabled";

  EXPECT_EQ(list.AddLevel(), 0);
  EXPECT_EQ(list.AddLevel(), 1);
  list.At(0).SetValue(80);
  // Written out, this value has eleven characters, so the trap name takes the exponent form.
  list.At(1).SetValue(1234567.891);
  list.At(1).SetType(kCrossDown);
  EXPECT_EQ(Traps(agent), (std::vector<DWORD>{1, 2, 3}));
  EXPECT_EQ(TextOf(To(agent, OM_AGENT_GET_TRAP, 2)), "80 - above");
  EXPECT_EQ(TextOf(To(agent, OM_AGENT_GET_TRAP, 3)), "1.235E+06 - crossing downward") << "longer than ten characters";
  EXPECT_EQ(To(agent, OM_AGENT_IS_ENABLED, 2), 1) << "a new level starts enabled";

  // Indexes close up while trap numbers stay: the level with trap 3 moves to index 0, and the next
  // one added gets index 1 but trap 4.
  list.DeleteLevel(0);
  EXPECT_EQ(Traps(agent), (std::vector<DWORD>{1, 3})) << "the deleted level's trap left the agent";
  EXPECT_EQ(list.AddLevel(), 1);
  EXPECT_EQ(list.At(1).trapId_, 4u) << "numbers of deleted levels are not reused";

  list.Clear();
  EXPECT_FALSE(IsValidObjectId(static_cast<DWORD>(To(agent, om::object::OM_GET_NAME)))) << "the agent is gone";
}

TEST_F(Levels, ASequenceRaisesTheEventsOfEachKind) {
  const DWORD owner = NewRecorder();
  LevelList list;
  ASSERT_TRUE(list.CreateAgent(owner, "v"));
  const WORD types[] = {kAbove, kBelow, kCrossUp, kCrossDown};
  for (WORD type : types) {
    const int i = list.AddLevel();
    list.At(i).SetValue(50);
    list.At(i).SetType(type);
  }
  // Against level 50, the first 60 is above and also counts as an upward crossing, although no
  // value precedes it. The second 60 is only above. The 50 raises nothing, since equality is
  // neither above nor below and reaching the level is not yet a crossing. Then 40 is below and
  // completes the downward crossing from 50. Within one check, events follow the order of the
  // levels.
  const double values[] = {NO_VALUE, 60, 60, 50, 40};
  double previous = NO_VALUE;
  for (double v : values) {
    list.CheckAll(previous, v, "ifInOctets.1", FALSE, nullptr);
    previous = v;
  }
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "'ifInOctets.1': value 60 is above the level 50",
                         "'ifInOctets.1': the level 50 is crossed upward, value 60",
                         "'ifInOctets.1': value 60 is above the level 50",
                         "'ifInOctets.1': value 40 is below the level 50",
                         "'ifInOctets.1': the level 50 is crossed downward, from 50 to 40",
                     }));
  ASSERT_EQ(manager->events.size(), 5u);
  const TrapEvent& e = manager->events[1];
  EXPECT_EQ(DWORD{e.agentId}, list.AgentId());  // copied out of the packed record
  EXPECT_EQ(DWORD{e.trapId}, 4u) << "the crossing-upward level, the third made";
  EXPECT_TRUE(e.address.IsClass("OBJECT_ID Address")) << "without address the threshold itself is signalled";
  EXPECT_EQ(e.address.ValueWord(), owner);
  EXPECT_NE(e.timeText[0], '\0');

  // Delta mode names itself; with an address the owner shows the alarm itself.
  manager->events.clear();
  TypedAddress address;
  const BYTE ip[] = {127, 0, 0, 1};
  address.SetIpAddress(ip, 0);
  // Trap numbers, not level indexes, select the severity; index 0 is the "above" level.
  To(list.AgentId(), OM_AGENT_SET_SEVERITY, list.At(0).trapId_, 2);
  // Going from 40 to 60 fires "above" and "crossing upward", hence two events; TRUE adds
  // "(change)" to the text, and 60 is still what is compared with 50.
  list.CheckAll(40, 60, "ifInOctets.1", TRUE, &address);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[0], "'ifInOctets.1' (change): value 60 is above the level 50");
  EXPECT_EQ(manager->events[0].address, address);
  auto* rec = recorders.back();
  ASSERT_FALSE(rec->seen.empty());
  // The list of seen messages is not emptied between the two phases, so the severity has to be the
  // first entry even after the five events without an address.
  EXPECT_EQ(rec->seen[0], (std::pair<WORD, LPARAM>{om::alarm::OM_SET_ALARM_SEVERITY, 2}));
}

TEST_F(Levels, LostValueTextIsCutAndDisabledLevelsStillReport) {
  const DWORD owner = NewRecorder();
  LevelList list;
  ASSERT_TRUE(list.CreateAgent(owner, "v"));
  // Raised although trap 1 starts disabled in the agent.
  list.RaiseLostValue("sysUpTime.0", nullptr);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "'sysUpTime.0' - Value lost");
  EXPECT_EQ(DWORD{manager->events[0].trapId}, 1u);

  const int i = list.AddLevel();
  list.At(i).SetEnabled(0);
  const std::string longName(400, 'n');
  // The level keeps its initial type, "above", and its initial value, which 1 exceeds. The
  // 400-character name alone is longer than the event text can be, so the result is cut to 254
  // characters.
  list.CheckAll(NO_VALUE, 1, longName, FALSE, nullptr);
  ASSERT_EQ(Texts().size(), 2u) << "the trap manager drops it by the agent's flag, not the level";
  EXPECT_EQ(Texts()[1].size(), 254u);
}

}  // namespace
