// "Snmp Var" and "QVVariable": the variable protocol over a GETS object and the stand-in server.
#include <filesystem>

#include "class_archive.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "oidscope_classes.h"
#include "oidscope_messages.h"
#include "polling_fixture.h"
#include "qvarchive.h"
#include "qvvariable.h"
#include "snmp_var.h"
#include "temp_dir.h"
#include "variable_messages.h"

namespace oidscope_test {
namespace {

using namespace om::variable;

// Eleven arcs. The archive test compares all eleven after a load, and ValuesBySyntax borrows the
// first three as an OBJECT IDENTIFIER value.
const Arcs kInOctets = {1, 3, 6, 1, 2, 1, 2, 2, 1, 10, 1};


// Requests that the variable's GETS object sends show up in `submitted`. A test answers them by
// index with Reply or Fail, after Settle has let the pending messages run.
class Variable : public PollingTest {
 protected:
  // Creation goes through the class object's OM_CREATE, with a stored request as the first
  // parameter and the label as the second. A failed expectation does not stop the test, so the id
  // is returned even when it is not valid.
  DWORD MakeVariable(const char* label = "router - ifInOctets.1") {
    auto request = GetRequest({kInOctets});
    const auto id = static_cast<DWORD>(To(FindClass(kSnmpVarClassName), om::classobj::OM_CREATE,
                                          static_cast<LPARAM>(Stored(*request)), reinterpret_cast<LPARAM>(label)));
    EXPECT_TRUE(IsValidObjectId(id));
    return id;
  }
  // Asks the variable for its value: the answer, the number in *value.
  LRESULT Get(DWORD variable, double* value) { return To(variable, OM_VAR_GET_VALUE, reinterpret_cast<LPARAM>(value)); }
  // Polls once and answers with the binding.
  void PollAndAnswer(DWORD variable, SnmpVar* binding) {
    // The count before the poll is also the index of the request the poll adds: with 3 submitted,
    // the new one is submitted[3] and the size becomes 4.
    const size_t before = submitted.size();
    To(variable, OM_VAR_SET_INTERVAL, 0);
    Settle();
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run.
    ASSERT_EQ(submitted.size(), before + 1);
    Reply(before, {binding});
  }
};

// Registering twice differs between the two classes: QVVariable answers with the id of the class
// already there, Snmp Var answers 0.
TEST_F(Variable, TheClassIsAVariableAndQVVariableMakesNoInstances) {
  const DWORD base = FindClass(kQVVariableClassName);
  const DWORD cls = FindClass(kSnmpVarClassName);
  EXPECT_EQ(To(cls, om::classobj::OM_IS_KIND_OF, base), 1);
  EXPECT_EQ(To(cls, om::classobj::OM_GET_BASE_CLASS), base);
  EXPECT_EQ(To(base, om::classobj::OM_CREATE), -1);
  EXPECT_EQ(RegisterClassQVVariable(), base) << "a second plug-in finds the class";
  EXPECT_EQ(REGISTERCLASSSNMPVARIABLE(), 0u);
  const DWORD v = MakeVariable();
  EXPECT_EQ(TakeText(To(v, om::object::OM_GET_NAME)), "router - ifInOctets.1");
  // Asks the instance for its class and then that class for its ancestry, so the link from a live
  // variable up to QVVariable is covered as well.
  EXPECT_EQ(To(static_cast<DWORD>(To(v, om::object::OM_GET_CLASS)), om::classobj::OM_IS_KIND_OF, base), 1);
}

// One variable goes through all the cases in turn, so each reply must also replace the value the
// previous one left.
TEST_F(Variable, ValuesBySyntax) {
  struct Case {
    const char* what;
    WORD syntax;
    CObject* value;
    double expected;
  };
  // The first two cases carry the same 32 bits. Read unsigned they are 4294967295, read signed
  // they are -1, so the syntax has to decide the conversion.
  const Case cases[] = {
      {"a Counter of all ones stays positive", SNMP_SYNTAX_COUNTER, new Unsigned(0xFFFFFFFFu), 4294967295.0},
      {"an INTEGER of all ones is -1", SNMP_SYNTAX_INTEGER, new Integer(-1), -1.0},
      {"a Gauge", SNMP_SYNTAX_GAUGE, new Unsigned(12), 12.0},
      {"TimeTicks", SNMP_SYNTAX_TIMETICKS, new Unsigned(360000), 360000.0},
      {"an OCTET STRING reads as 0", SNMP_SYNTAX_OCTETS, new OctetString(reinterpret_cast<const BYTE*>("ab"), 2), 0.0},
      {"an OBJECT IDENTIFIER reads as 0", SNMP_SYNTAX_OID, new ObjectIdentifier(kInOctets.data(), 3), 0.0},
      {"an error reply's NULL reads as 0", SNMP_SYNTAX_NULL, nullptr, 0.0},
  };
  const DWORD v = MakeVariable();
  // No case expects 99, so a Get that reports a stored value without writing it is caught, above
  // all where 0 is expected.
  double value = 99;
  EXPECT_EQ(Get(v, &value), kVarNoValue) << "before the first reply";
  EXPECT_EQ(Get(v, nullptr), kVarNoValue);
  for (const Case& c : cases) {
    PollAndAnswer(v, Binding(kInOctets, c.syntax, c.value));
    value = 99;
    // Syntaxes without a number still count as a stored value of 0. kVarNoValue is kept for having
    // no reply at all.
    EXPECT_EQ(Get(v, &value), kVarValueStored) << c.what;
    EXPECT_EQ(value, c.expected) << c.what;
  }
  To(v, OM_VAR_SET_INTERVAL, 0);
  Settle();
  // Fails the newest request. The reply to the last case was still held until then, so this shows
  // that a failure discards an earlier answer.
  Fail(submitted.size() - 1, 258);
  EXPECT_EQ(Get(v, &value), kVarNoValue) << "a time-out holds no reply";
}

// The variable takes the current object at its creation as its context and follows that object's
// state: 3 makes it inactive, 2 active again.
TEST_F(Variable, FollowsItsContextObject) {
  fw_test::ThingClass* hosts = MakeClass("Connection");
  const auto context = static_cast<DWORD>(To(hosts->ObjectId(), om::classobj::OM_CREATE));
  // Must come before MakeVariable, since the context is taken when the variable is created.
  hubx::SetCurrentObject(context);
  const DWORD v = MakeVariable();
  PollAndAnswer(v, Binding(kInOctets, SNMP_SYNTAX_COUNTER, new Unsigned(5)));
  To(v, OM_VAR_SET_INTERVAL, 18);
  Settle();
  // Taken after the interval is set and settled, so the request that setting it may send is not
  // mistaken for polling while inactive.
  const size_t polled = submitted.size();

  hubx::SetObjectState(context, 3);
  Settle();
  double value = 0;
  EXPECT_EQ(Get(v, &value), kVarInactive);
  Run(3000);
  EXPECT_EQ(submitted.size(), polled) << "no polling while the context is inactive";
  // The parameter has low word 2 and high word 1. The message is still answered with 1, but the
  // whole value is compared, so it does not count as state 2.
  EXPECT_EQ(To(v, OM_VAR_STATE_CHANGED, 0, 0x10002), 1);
  EXPECT_EQ(Get(v, &value), kVarInactive) << "2 with a high word is no state";

  hubx::SetObjectState(context, 2);
  Settle();
  EXPECT_EQ(submitted.size(), polled + 1) << "active again: polled at once";
  // `polled` was the count before the reactivation, so it is the index of the one request sent
  // since.
  Reply(polled, {Binding(kInOctets, SNMP_SYNTAX_COUNTER, new Unsigned(6))});
  EXPECT_EQ(Get(v, &value), kVarValueStored);
  EXPECT_EQ(value, 6.0);

  BYTE address[68] = {};
  EXPECT_EQ(To(v, OM_VAR_GET_ADDRESS, reinterpret_cast<LPARAM>(address)), 1);
  // Bytes 64 and 65 hold the id low byte first: 0x34 and 0x12 read back as 0x1234.
  EXPECT_EQ(address[64] | address[65] << 8, static_cast<int>(context)) << "the origin is the context object";
  EXPECT_EQ(To(v, OM_VAR_GET_ADDRESS, 0), 0);

  To(v, om::object::OM_DESTROY);
  Run(3000);
  EXPECT_EQ(submitted.size(), polled + 1) << "the GETS object went with the variable";
  hubx::SetObjectState(context, 3);  // nobody is told any more
  Settle();
  hubx::SetCurrentObject(0);
}

// The context travels with the saved variable. Loading while another object is current leaves the
// variable inactive until its own context reports state 2.
TEST_F(Variable, SavedAndLoadedUnderAnotherCurrentObjectStartsInactive) {
  ASSERT_TRUE(IsValidObjectId(REGISTERCLASSQVARCHIVE()));
  TempDir dir{"snmpvar"};
  const std::string path = dir / "VARS.ARC";
  fw_test::ThingClass* hosts = MakeClass("Connection");
  const auto context = static_cast<DWORD>(To(hosts->ObjectId(), om::classobj::OM_CREATE));
  const auto other = static_cast<DWORD>(To(hosts->ObjectId(), om::classobj::OM_CREATE));
  hubx::SetCurrentObject(context);
  const DWORD v = MakeVariable("saved");
  ASSERT_TRUE(SaveClassInstances(kSnmpVarClassName, reinterpret_cast<LPARAM>(path.c_str())));
  // The original goes before the load, so the lookup by name below can only find the loaded copy.
  To(v, om::object::OM_DESTROY);
  Settle();

  hubx::SetCurrentObject(other);
  ASSERT_TRUE(LoadArchive(reinterpret_cast<LPARAM>(path.c_str())));
  const DWORD loaded = FindInstanceByName(kSnmpVarClassName, "saved");
  ASSERT_TRUE(IsValidObjectId(loaded));
  double value = 0;
  EXPECT_EQ(Get(loaded, &value), kVarInactive);
  To(loaded, OM_VAR_SET_INTERVAL, 0);
  Settle();
  EXPECT_TRUE(submitted.empty()) << "inactive: the GETS object does not poll";
  // Only the saved context changes state, not `other`, so the poll that follows proves which of
  // the two the loaded variable watches.
  hubx::SetObjectState(context, 2);
  Settle();
  ASSERT_EQ(submitted.size(), 1u) << "the loaded context object is watched";
  ASSERT_EQ(submitted[0].request->GetVarCount(), 1);
  EXPECT_EQ(*submitted[0].request->GetVar(0)->GetOid(), ObjectIdentifier(kInOctets.data(), 11));
  hubx::SetCurrentObject(0);
  To(FindClass("QVArchive"), om::classobj::OM_SHUT_DOWN_CLASS);
}

// A variable needs a GETS object to poll for it. With that class shut down, creation must answer 0
// and leave neither an instance nor the request handle behind.
TEST_F(Variable, WithoutGetsClassCreationFailsAndFreesTheRequest) {
  To(FindClass(kGetsClassName), om::classobj::OM_SHUT_DOWN_CLASS);
  auto request = GetRequest({kInOctets});
  EXPECT_EQ(To(FindClass(kSnmpVarClassName), om::classobj::OM_CREATE, static_cast<LPARAM>(Stored(*request)),
               reinterpret_cast<LPARAM>("x")),
            0);
  IdArray left;
  ListInstances(kSnmpVarClassName, left);
  EXPECT_TRUE(left.empty()) << "the half-made variable is destroyed";
  // The handle report of TearDown shows a request handle nobody freed.
}

}  // namespace
}  // namespace oidscope_test
