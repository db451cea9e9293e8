// The whole request road against real net-snmp peers: an SnmpReq encoded into a ComUnit, its message
// sent to snmpd, the answer packed as the transport packs a reply and decoded into a new SnmpReq;
// and a trap from snmptrap decoded the same way.
#include <gtest/gtest.h>

#include "bercode.h"
#include "comunit.h"
#include "peers/peers.h"
#include "request_builders.h"

namespace {

using namespace std::chrono_literals;

// Builds the string from pointer and length, so zero octets inside an address survive. A null
// pointer becomes a visible marker, so a missing field fails the comparison instead of crashing
// the test.
std::string Text(const OctetString* s) { return s ? std::string(s->GetData(), s->GetData() + s->GetLength()) : "<null>"; }

const uint8_t kLoopback[4] = {127, 0, 0, 1};

// The unit the transport would hand back for this datagram: the request's header, the local
// address, then the agent's.
std::vector<uint8_t> ReplyUnit(const ComUnit& request, const std::vector<uint8_t>& datagram) {
  // Copying the whole unit carries the cookie, requester id and the other header fields over,
  // which is what lets the test find them again in the decoded request. The parts are only views,
  // so both the request's block and the datagram must stay alive until PackComUnit has copied the
  // bytes into out.
  ComUnit reply = request;
  reply.flags = COMUNIT_IN_TRANSMISSION;
  reply.toAddress = kLoopback;
  reply.fromAddress = kLoopback;
  reply.message = datagram;
  std::vector<uint8_t> out;
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to return
  // a vector.
  EXPECT_EQ(PackComUnit(reply, out), ComUnitStatus::Ok);
  return out;
}

TEST(BercodePeer, GetRequestToSnmpdAndBack) {
  if (!peers::Installed("snmpd")) GTEST_SKIP() << "snmpd is not installed";
  peers::Snmpd agent("tolvex-road", "Tolvex road rack");
  ASSERT_TRUE(agent.Started());

  auto r = NewRequest(SNMP_PDU_GET, "tolvex-road");
  r->requestId = 4242;
  AddVar(*r, {1, 3, 6, 1, 2, 1, 1, 6, 0}, SNMP_SYNTAX_NULL, nullptr);
  AddVar(*r, {1, 3, 6, 1, 2, 1, 1, 3, 0}, SNMP_SYNTAX_NULL, nullptr);
  LPVOID unit = nullptr;
  WORD length = 0;
  ASSERT_EQ(SNMPREQ2COMUNIT(r.get(), &unit, &length), BERCODE_OK);
  // The bytes are copied before the unit is released. The parts of sent then point into block, so
  // block must outlive every use of sent, including the ReplyUnit call below.
  std::vector<uint8_t> block(static_cast<uint8_t*>(unit), static_cast<uint8_t*>(unit) + length);
  RELEASECOMUNIT(unit);
  ComUnit sent;
  ASSERT_EQ(TakeApartComUnit(block, sent), ComUnitStatus::Ok);
  ASSERT_EQ(sent.toAddress.size(), 4u);

  peers::LoopbackSocket socket;
  std::optional<std::vector<uint8_t>> datagram;
  // UDP promises no delivery, so the same bytes are sent up to 25 times with a wait of at most 200
  // ms each, about five seconds in all. Every repeat has the same request id, so a late answer to
  // an earlier send is just as good.
  for (int i = 0; i < 25 && !datagram; ++i) {
    socket.SendTo(agent.Port(), {sent.message.begin(), sent.message.end()});
    datagram = socket.Receive(200ms);
  }
  ASSERT_TRUE(datagram) << agent.Log();

  std::vector<uint8_t> reply = ReplyUnit(sent, *datagram);
  SnmpReq* decoded = nullptr;
  ASSERT_EQ(COMUNIT2SNMPREQ(reply.data(), static_cast<WORD>(reply.size()), &decoded), BERCODE_OK);
  // From here the decoded request is freed even when a later ASSERT leaves the test early.
  std::unique_ptr<SnmpReq> d(decoded);
  EXPECT_EQ(d->pduType, SNMP_PDU_RESPONSE);
  EXPECT_EQ(d->requestId, 4242u);
  EXPECT_EQ(d->errorStatus, 0);
  EXPECT_EQ(d->cookie, r->cookie);
  EXPECT_EQ(d->requester, r->requester);
  // The length 4 is needed: the address has zero octets, and without it the literal would end
  // after 0x7f.
  EXPECT_EQ(Text(d->address), std::string("\x7f\x00\x00\x01", 4));
  ASSERT_EQ(d->GetVarCount(), 2);
  // Checked with ASSERT before the cast below, which would be invalid for a value of another
  // class.
  ASSERT_EQ(d->GetVar(0)->GetSyntax(), SNMP_SYNTAX_OCTETS);
  EXPECT_EQ(Text(static_cast<OctetString*>(d->GetVar(0)->GetValue())), "Tolvex road rack");
  EXPECT_EQ(d->GetVar(1)->GetSyntax(), SNMP_SYNTAX_TIMETICKS);
  EXPECT_TRUE(d->GetVar(1)->GetValue()->IsKindOf(RUNTIME_CLASS(Unsigned)));
}

TEST(BercodePeer, TrapFromSnmptrap) {
  if (!peers::Installed("snmptrap")) GTEST_SKIP() << "snmptrap is not installed";
  // The socket has to exist before snmptrap runs, because its port goes into the command line.
  peers::LoopbackSocket socket;
  ASSERT_EQ(peers::Run({"snmptrap", "-v", "1", "-c", "traps", "-M", "/nonexistent", "-m", "",
                        "udp:127.0.0.1:" + std::to_string(socket.Port()), "1.3.6.1.4.1.8072.2.3", "10.1.2.3", "6",
                        "99", "424242", "1.3.6.1.2.1.2.2.1.1.5", "i", "5", "1.3.6.1.2.1.1.5.0", "s", "edge-1"},
                       10s),
            0);
  auto datagram = socket.Receive(5s);
  ASSERT_TRUE(datagram);
  ComUnit trap;
  trap.userValue = 424242;
  trap.transportType = COMUNIT_TRANSPORT_UDP;
  trap.flags = COMUNIT_IN_TRANSMISSION | COMUNIT_TRAP;
  trap.toAddress = kLoopback;
  trap.fromAddress = kLoopback;
  trap.message = *datagram;
  std::vector<uint8_t> unit;
  ASSERT_EQ(PackComUnit(trap, unit), ComUnitStatus::Ok);
  SnmpReq* decoded = nullptr;
  ASSERT_EQ(COMUNIT2SNMPREQ(unit.data(), static_cast<WORD>(unit.size()), &decoded), BERCODE_OK);
  std::unique_ptr<SnmpReq> d(decoded);
  EXPECT_EQ(d->pduType, SNMP_PDU_TRAP);
  EXPECT_EQ(Text(d->community), "traps");
  ASSERT_NE(d->GetEnterprise(), nullptr);
  // 1.3.6.1.4.1.8072.2.3 has nine arcs.
  EXPECT_EQ(d->GetEnterprise()->GetLength(), 9);
  // This address has no zero octet, so the plain literal compares in full, unlike the loopback
  // address below.
  EXPECT_EQ(Text(d->GetAgentAddress()), "\x0a\x01\x02\x03");
  EXPECT_EQ(d->GetGenericTrap(), 6);
  EXPECT_EQ(d->GetSpecificTrap(), 99);
  EXPECT_EQ(d->GetTimeStamp(), 424242u);
  EXPECT_EQ(d->GetTransport(), 1);
  EXPECT_EQ(Text(d->GetSourceAddress()), std::string("\x7f\x00\x00\x01", 4));
  ASSERT_EQ(d->GetVarCount(), 2);
  EXPECT_EQ(static_cast<Integer*>(d->GetVar(0)->GetValue())->GetValue(), 5);
  EXPECT_EQ(Text(static_cast<OctetString*>(d->GetVar(1)->GetValue())), "edge-1");
}

}  // namespace
