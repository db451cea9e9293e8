// "SNMP GETS" against the test's own "SNMP Server" on the driven clock.
#include <cstring>

#include "object_directory.h"
#include "oidscope_classes.h"
#include "oidscope_messages.h"
#include "polling_fixture.h"
#include "qvobjectfile.h"
#include "snmp_server_messages.h"
#include "snmp_var.h"

namespace oidscope_test {
namespace {

using namespace om::gets;

const Arcs kUpTime = {1, 3, 6, 1, 2, 1, 1, 3, 0};
const Arcs kInOctets = {1, 3, 6, 1, 2, 1, 2, 2, 1, 10, 1};

class Gets : public PollingTest {
 protected:
  // A GETS object of the names, made as its owners make one.
  DWORD MakeGets(const std::vector<Arcs>& names) {
    auto request = GetRequest(names);
    const auto id = static_cast<DWORD>(
        To(FindClass(kGetsClassName), om::classobj::OM_CREATE, static_cast<LPARAM>(Stored(*request)), 0));
    EXPECT_TRUE(IsValidObjectId(id));
    return id;
  }
  // The binding a value answer hands out (its handle freed), and the status of the high word.
  static std::unique_ptr<SnmpVar> Take(LRESULT answer, WORD* status = nullptr) {
    if (status) *status = HIWORD(static_cast<DWORD>(answer));
    const auto handle = static_cast<HGLOBAL>(LOWORD(static_cast<DWORD>(answer)));
    if (!handle) return nullptr;
    return std::unique_ptr<SnmpVar>(static_cast<SnmpVar*>(LoadObjectFromMemory(handle, TRUE)));
  }
};

TEST_F(Gets, IntervalZeroSubmitsOnceAndTheReplyIsKept) {
  const DWORD gets = MakeGets({kUpTime, kInOctets});
  WORD status = 0;
  EXPECT_EQ(Take(To(gets, OM_GETS_FIRST_VALUE), &status), nullptr) << "nothing before the first answer";
  EXPECT_EQ(status, 0xFFFF);
  Run(550);
  EXPECT_TRUE(submitted.empty()) << "no interval set: nothing sent";

  EXPECT_EQ(To(gets, OM_GETS_SET_INTERVAL, 0), 1);
  Settle();
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(submitted[0].sender, gets);
  EXPECT_EQ(submitted[0].request->requester, gets);
  EXPECT_EQ(submitted[0].request->GetVarCount(), 2);
  Reply(0, {Binding(kUpTime, SNMP_SYNTAX_TIMETICKS, new Unsigned(4242)),
            Binding(kInOctets, SNMP_SYNTAX_COUNTER, new Unsigned(77))});
  Run(2000);
  EXPECT_EQ(submitted.size(), 1u) << "no timer";

  auto first = Take(To(gets, OM_GETS_FIRST_VALUE), &status);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(static_cast<Unsigned*>(first->GetValue())->GetValue(), 4242u);
  auto second = Take(To(gets, OM_GETS_NEXT_VALUE), &status);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(static_cast<Unsigned*>(second->GetValue())->GetValue(), 77u);
  EXPECT_EQ(To(gets, OM_GETS_VALUE_AT, 2), 0) << "index equal to the count: both words 0";
  auto again = Take(To(gets, OM_GETS_VALUE_AT, 1));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetSyntax(), SNMP_SYNTAX_COUNTER);
}

TEST_F(Gets, StaleAndForeignRepliesChangeNothingAndAreFreed) {
  const DWORD gets = MakeGets({kUpTime});
  To(gets, OM_GETS_SET_INTERVAL, 0);
  Settle();
  ASSERT_EQ(submitted.size(), 1u);
  Reply(0, {Binding(kUpTime, SNMP_SYNTAX_TIMETICKS, new Unsigned(1))}, 0, 0, {10, 9, 9, 9});
  WORD status = 0;
  EXPECT_EQ(Take(To(gets, OM_GETS_FIRST_VALUE), &status), nullptr) << "a reply from another address is not the agent's";
  EXPECT_EQ(status, 0xFFFF);
  Reply(0, {Binding(kUpTime, SNMP_SYNTAX_TIMETICKS, new Unsigned(2))});
  ASSERT_NE(Take(To(gets, OM_GETS_FIRST_VALUE)), nullptr);
  Reply(0, {Binding(kUpTime, SNMP_SYNTAX_TIMETICKS, new Unsigned(3))});  // its cookie has moved on
  auto kept = Take(To(gets, OM_GETS_FIRST_VALUE));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(static_cast<Unsigned*>(kept->GetValue())->GetValue(), 2u);
  Fail(0, 258);  // late as well
  EXPECT_NE(Take(To(gets, OM_GETS_FIRST_VALUE)), nullptr);
}

TEST_F(Gets, FailuresEndInTheStatusUntilTheNextGoodReply) {
  const DWORD gets = MakeGets({kUpTime});
  To(gets, OM_GETS_SET_INTERVAL, 2);  // every 110 ms
  Settle();
  ASSERT_EQ(submitted.size(), 1u);
  Fail(0, 258);
  WORD status = 0;
  EXPECT_EQ(Take(To(gets, OM_GETS_FIRST_VALUE), &status), nullptr);
  EXPECT_EQ(status, 258);
  Run(110);
  ASSERT_EQ(submitted.size(), 2u);
  GPost(server, gets, om::snmp_client::OM_SNMP_REPLY_LOST, submitted[1].cookie, gets);
  Settle();
  Take(To(gets, OM_GETS_FIRST_VALUE), &status);
  EXPECT_EQ(status, 264);
  Run(110);
  ASSERT_EQ(submitted.size(), 3u);
  Reply(2, {NullBinding(kUpTime)}, 2, 1);  // noSuchName
  auto binding = Take(To(gets, OM_GETS_FIRST_VALUE), &status);
  EXPECT_EQ(status, 2);
  ASSERT_NE(binding, nullptr) << "an error reply is still a reply";
  EXPECT_EQ(binding->GetSyntax(), SNMP_SYNTAX_NULL);
  Run(110);
  ASSERT_EQ(submitted.size(), 4u);
  ReplyWithoutBindings(3);
  EXPECT_EQ(To(gets, OM_GETS_FIRST_VALUE), 0) << "no binding to hand out";
  To(gets, om::object::OM_DESTROY);
}

TEST_F(Gets, ASilentServerIsGivenUpAfterThirtyTicksAndFoundAgain) {
  const DWORD gets = MakeGets({kUpTime});
  To(gets, OM_GETS_SET_INTERVAL, 1);
  Settle();
  ASSERT_EQ(submitted.size(), 1u);
  Run(55 * 30 + 20);
  EXPECT_EQ(submitted.size(), 1u) << "busy for 30 ticks";
  Run(55);
  EXPECT_EQ(submitted.size(), 2u) << "the 31st tick gives it up and submits again";
  Reply(0, {Binding(kUpTime, SNMP_SYNTAX_TIMETICKS, new Unsigned(1))});
  EXPECT_EQ(Take(To(gets, OM_GETS_FIRST_VALUE)), nullptr) << "the abandoned request's answer is not taken";
  Reply(1, {Binding(kUpTime, SNMP_SYNTAX_TIMETICKS, new Unsigned(2))});
  EXPECT_NE(Take(To(gets, OM_GETS_FIRST_VALUE)), nullptr);
  To(gets, om::object::OM_DESTROY);
}

TEST_F(Gets, PollingOffDropsTheAnswerUnderWayAndOnResubmitsAtOnce) {
  const DWORD gets = MakeGets({kUpTime});
  To(gets, OM_GETS_SET_INTERVAL, 18);  // about a second
  Settle();
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(To(gets, OM_GETS_SET_POLLING, 0), 1);
  Reply(0, {Binding(kUpTime, SNMP_SYNTAX_TIMETICKS, new Unsigned(1))});
  EXPECT_EQ(Take(To(gets, OM_GETS_FIRST_VALUE)), nullptr);
  Run(3000);
  EXPECT_EQ(submitted.size(), 1u) << "no timer while off";
  To(gets, OM_GETS_SET_POLLING, 1);
  Settle();
  ASSERT_EQ(submitted.size(), 2u) << "on again: submitted at once";
  Reply(1, {});
  Run(1000);
  EXPECT_EQ(submitted.size(), 3u) << "with the stored interval";
  To(gets, om::object::OM_DESTROY);
  Run(3000);
  EXPECT_EQ(submitted.size(), 3u) << "destroyed: its timer is gone";
}

TEST_F(Gets, SettingsReachTheNextRequestAndTheTemplateComesBack) {
  const DWORD gets = MakeGets({kUpTime});
  EXPECT_EQ(To(gets, OM_GETS_SET_TIMEOUT, 0x12345), 1);
  EXPECT_EQ(To(gets, OM_GETS_SET_RETRIES, 0x1FF), 1);
  OctetString community(reinterpret_cast<const BYTE*>("secret"), 6);
  EXPECT_EQ(To(gets, OM_GETS_SET_COMMUNITY, static_cast<LPARAM>(Stored(community))), 1);
  EXPECT_EQ(To(gets, OM_GETS_SET_COMMUNITY, 0), 0);
  To(gets, OM_GETS_SET_INTERVAL, 0);
  Settle();
  ASSERT_EQ(submitted.size(), 1u);
  const SnmpReq& sent = *submitted[0].request;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent.community->GetData()), sent.community->GetLength()), "secret");

  const auto handle = static_cast<HGLOBAL>(LOWORD(To(gets, OM_GETS_GET_REQUEST)));
  ASSERT_NE(handle, 0);
  std::unique_ptr<SnmpReq> back(static_cast<SnmpReq*>(LoadObjectFromMemory(handle, TRUE)));
  EXPECT_EQ(back->timeout, 0x2345);
  EXPECT_EQ(back->retries, 0xFF);
  EXPECT_EQ(back->GetVarCount(), 1);

  BYTE address[68];
  std::memset(address, 0xAA, sizeof address);
  EXPECT_EQ(To(gets, OM_GETS_GET_ADDRESS, reinterpret_cast<LPARAM>(address), 0x1234), 1);
  EXPECT_STREQ(reinterpret_cast<char*>(address), "IP Address");
  EXPECT_EQ(address[11], 0) << "the class name's field is zero-padded";
  EXPECT_EQ(std::vector<BYTE>(address + 32, address + 37), (std::vector<BYTE>{127, 0, 0, 1, 0}));
  EXPECT_EQ(address[64] | address[65] << 8, 0x1234);
  EXPECT_EQ(To(gets, OM_GETS_GET_ADDRESS, 0, 0), 0);
}

TEST_F(Gets, CreationTakesTheHandleWhateverBecomesOfIt) {
  const DWORD cls = FindClass(kGetsClassName);
  EXPECT_EQ(To(cls, om::classobj::OM_CREATE, 0, 0), 0);
  HGLOBAL damaged = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
  EXPECT_EQ(To(cls, om::classobj::OM_CREATE, static_cast<LPARAM>(damaged), 0), 0);
  Integer notARequest(5);
  EXPECT_EQ(To(cls, om::classobj::OM_CREATE, static_cast<LPARAM>(Stored(notARequest)), 0), 0);
  EXPECT_EQ(REGISTERCLASSSNMPGETS(), 0u) << "registered once";
  // The session's handle report (TearDown) shows a handle the class did not free.
}

TEST_F(Gets, ASubmitThatCannotBePostedFreesItsBlockAndTheNextTickTriesAgain) {
  const DWORD gets = MakeGets({kUpTime});
  const size_t limit = hubx::PostLimit();
  hubx::SetPostLimit(0);  // the broker's queue is full
  To(gets, OM_GETS_SET_INTERVAL, 1);
  hubx::SetPostLimit(limit);
  Settle();
  EXPECT_TRUE(submitted.empty());
  Run(120);
  EXPECT_EQ(submitted.size(), 1u) << "not left busy by the failed post";
  To(gets, om::object::OM_DESTROY);
}

}  // namespace
}  // namespace oidscope_test
