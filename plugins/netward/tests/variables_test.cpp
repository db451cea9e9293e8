// Variable creation: a "Snmp Var" object per pollable line, gathered in one "Object Array Class"
// object that goes to the client; other syntaxes and nodes are skipped. Stand-ins of the two
// classes record what they were given.
#include <gtest/gtest.h>

#include <memory>

#include "engine_fixture.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "ini_fixture.h"
#include "netward_language.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvclassobject.h"
#include "qvobjectfile.h"
#include "snmp_items.h"
#include "snmp_settings.h"
#include "user_stat.h"
#include "win_session.h"

namespace {

using namespace engine_test;

struct Made {
  std::string label;
  std::string name;  // dotted name of the request the variable polls
  WORD pduType;
};
std::vector<Made> variables;
std::vector<DWORD> added;
int arraysMade = 0, destroyed = 0;
bool refuseAdd = false;
bool refuseVariables = false;  // "Snmp Var" takes the handle and answers 0

// Serves as variable and as array, so `destroyed` counts the objects of both classes together.
class Instance : public QVLeaf {
 public:
  using QVLeaf::QVLeaf;
  LRESULT OnMessage(DWORD sender, WORD message, LPARAM p1, LPARAM p2) override {
    // The request to take a variable into the array: p1 is recorded as the variable, and 0 refuses
    // it.
    if (message == 32) {
      if (refuseAdd) return 0;
      added.push_back(static_cast<DWORD>(p1));
      return 1;
    }
    // Counted and then passed on, so the base class still handles the destruction.
    if (message == om::object::OM_DESTROY) ++destroyed;
    return QVLeaf::OnMessage(sender, message, p1, p2);
  }
};

class StandIn : public QVClassObject {
 public:
  explicit StandIn(const char* name) : QVClassObject(0, name), isVar_(std::string(name) == "Snmp Var") {}
  LRESULT OnMessage(DWORD sender, WORD message, LPARAM p1, LPARAM p2) override {
    if (message != om::classobj::OM_CREATE) return QVClassObject::OnMessage(sender, message, p1, p2);
    if (isVar_) {
      auto* request = static_cast<SnmpReq*>(LoadObjectFromMemory(static_cast<HGLOBAL>(p1), TRUE));
      // Label, name and type are copied out, since the request is deleted right after.
      variables.push_back({reinterpret_cast<LPCSTR>(p2),
                           Dotted(request->GetVar(0)->GetOidData(), request->GetVar(0)->GetOidLength()),
                           request->GetPduType()});
      delete request;
      // Refuses only after the request was taken out and recorded, so a refused variable still
      // appears in `variables`.
      if (refuseVariables) return 0;
    } else {
      ++arraysMade;
    }
    return CreateInstance(new Instance(ObjectId(), 0));
  }

 private:
  bool isVar_;
};

QV_EXPORT LRESULT STANDINGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

class Variables : public ::testing::Test {
 protected:
  void SetUp() override {
    variables.clear();
    added.clear();
    arraysMade = destroyed = 0;
    refuseAdd = false;
    refuseVariables = false;
    // The settings file must exist before ReadSnmpSettings() reads it.
    ini_.WriteIni(std::string("[SNMP]\nMIB=") + DEFAULT_BOOK + "\n");
    hubx::Reset();
    for (const char* name : {"Object Array Class", "Snmp Var"}) ASSERT_NE((new StandIn(name))->Register(&STANDINGATE), 0u);
    agentRecord_.reset(ReadSnmpSettings(1));
    agentRecord_->SetName("router.lab");
    BOOL ok = FALSE;
    op = std::make_unique<SnmpCreateVariables>(ok, &client, agentRecord_.get());
    ASSERT_TRUE(ok);
  }
  void TearDown() override {
    // The operation was given pointers to the client and the agent record, so it goes first.
    op.reset();
    for (const char* name : {"Object Array Class", "Snmp Var"}) ShutDownObject(FindClass(name));
    hubx::DispatchPosts();
    hubx::Reset();
  }
  void Offer(const std::vector<TreeEntry>& lines) {
    // The lines are captured by value, because the callback stays in the client after Offer()
    // returns. The id serves as index, so each line's id in the tests equals its position.
    client.onSelect = [&, lines](DWORD id) { op->AddItem(new TreeEntry(lines[id])); };
    CDWordArray ids;
    for (size_t i = 0; i < lines.size(); ++i) ids.Add(static_cast<DWORD>(i));
    op->SetItems(ids);
  }

  win::Session session;
  IniFixture ini_;
  NetwardLanguage language_;
  std::unique_ptr<UserStat> agentRecord_;
  RecordingClient client;
  std::unique_ptr<SnmpCreateVariables> op;
};

TEST_F(Variables, PollableLinesBecomeVariablesInOneArray) {
  Offer({{0, 0, "sysUpTime.0  0 days 1:00:00", SNMP_SYNTAX_TIMETICKS},
         {1, 0, "sysDescr.0  text", SNMP_SYNTAX_OCTETS},
         {2, 1, "system", 0},
         {3, 0, "ifInOctets.1  1234", SNMP_SYNTAX_COUNTER},
         {4, 0, "sysObjectID.0  linux", SNMP_SYNTAX_OID},
         {5, 0, "ifSpeed.1  10000000", SNMP_SYNTAX_GAUGE},
         {6, 0, "atNetAddress.1.1.10.0.0.1  10.0.0.1", SNMP_SYNTAX_IPADDRESS},
         {7, 0, "ifAdminStatus.1  up(1)", SNMP_SYNTAX_INTEGER}});
  // Timeticks, counter, gauge and integer are left.
  ASSERT_EQ(variables.size(), 4u) << "octets, nodes, identifiers and addresses are skipped";
  EXPECT_EQ(variables[0].label, "router.lab - sysUpTime.0");
  EXPECT_EQ(variables[0].name, "1.3.6.1.2.1.1.3.0");
  EXPECT_EQ(variables[0].pduType, SNMP_PDU_GET);
  EXPECT_EQ(variables[1].label, "router.lab - ifInOctets.1");
  EXPECT_EQ(variables[3].name, "1.3.6.1.2.1.2.2.1.7.1");
  EXPECT_EQ(arraysMade, 1);
  EXPECT_EQ(added.size(), 4u);
  ASSERT_EQ(client.arrays.size(), 1u) << "the array goes to the client";
  EXPECT_TRUE(client.done.empty());
  // Ended here and not in TearDown(), to see that the operation leaves the array alone.
  op.reset();
  EXPECT_EQ(destroyed, 0) << "a handed-over array stays";
}

TEST_F(Variables, NothingPollableEndsWithoutAnArray) {
  Offer({{0, 0, "sysDescr.0  text", SNMP_SYNTAX_OCTETS}, {1, 1, "system", 0}});
  EXPECT_TRUE(variables.empty());
  // With no variable to hold, not even an empty array is created.
  EXPECT_EQ(arraysMade, 0);
  EXPECT_TRUE(client.arrays.empty());
  EXPECT_EQ(client.done, std::vector<WORD>{1});
}

TEST_F(Variables, ARefusedAddDestroysTheVariableAndAnEmptyArrayGoes) {
  refuseAdd = true;
  Offer({{0, 0, "sysUpTime.0  0 days 1:00:00", SNMP_SYNTAX_TIMETICKS}});
  EXPECT_EQ(variables.size(), 1u);
  EXPECT_TRUE(client.arrays.empty());
  EXPECT_EQ(client.done, std::vector<WORD>{1});
  // The array existed when the add was refused. The variable has no owner then and is destroyed,
  // and the array, left empty, follows instead of going to the client.
  EXPECT_EQ(destroyed, 2) << "the variable, then the empty array";
}

TEST_F(Variables, AHandleDeliveredToTheVariableClassIsItsEvenWhenItRefuses) {
  refuseVariables = true;
  Offer({{0, 0, "sysUpTime.0  0 days 1:00:00", SNMP_SYNTAX_TIMETICKS}});
  ASSERT_EQ(variables.size(), 1u) << "the class got the request and freed it";
  // The creation answered 0, so there is no object to add.
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(session.HandleReport(), "") << "no handle freed twice, none left";
}

}  // namespace
