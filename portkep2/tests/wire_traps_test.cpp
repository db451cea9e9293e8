// Traps through the UDP transport and the request engine to every registered client.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <random>

#include "srvm.h"
#include "support/agent.h"
#include "support/peer.h"
#include "support/wire.h"

namespace {

using units::Bytes;

// One receiving window per client, with got[i] holding what windows[i] received, in order of
// arrival. The Wire is held by reference and must outlive this object.
struct Clients {
  explicit Clients(Wire& wire, int n) : wire(wire) {
    for (int i = 0; i < n; ++i) {
      windows.push_back(wire.Port().OpenWindow());
      EXPECT_TRUE(wire.Clients().Register(windows.back()));
    }
    got.resize(n);
  }
  // Collects the trap units posted so far.
  void Take() {
    // New units are appended to those taken before, so this can run again and again inside a
    // RunUntil condition while the counts grow.
    for (size_t i = 0; i < windows.size(); ++i)
      for (auto& r : wire.Port().Take(windows[i])) {
        EXPECT_EQ(r.message, SRVM_TRAP);
        got[i].push_back(std::move(r.unit));
      }
  }
  Wire& wire;
  std::vector<HWND> windows;
  std::vector<std::vector<Bytes>> got;
};

Bytes MessageOf(const Bytes& unit) {
  ComUnit u;
  EXPECT_EQ(TakeApartComUnit(unit, u), ComUnitStatus::Ok);
  return Bytes(u.message.begin(), u.message.end());
}

TEST(WireTraps, TrapsFromSnmptrapReachEveryClientByteForByte) {
  if (!agent::Installed("snmptrap")) GTEST_SKIP() << "snmp is not installed";
  // Traps are sent to LocalPort(), where the transport listens. No request is made in this test,
  // so nothing is sent to the agent port given here.
  Wire wire(161);
  Clients clients(wire, 3);
  // snmptrap sends to a relay of the test, which keeps the bytes and passes them on unchanged.
  Peer relay;
  const int n = 3;
  for (int i = 0; i < n; ++i) {
    int rc = -1;
    // Generic trap 6 is the enterprise-specific one. The specific numbers 17, 18 and 19 and the
    // texts "trap 0" to "trap 2" make the three datagrams differ, so a swapped or repeated
    // delivery shows up in the byte comparison.
    agent::Tool({"snmptrap", "-v", "1", "-c", agent::kCommunity, "127.0.0.1:" + std::to_string(relay.port),
                 ".1.3.6.1.4.1.8072.2.3", "127.0.0.1", "6", std::to_string(17 + i), "",
                 ".1.3.6.1.2.1.1.5.0", "s", "trap " + std::to_string(i)},
                &rc);
    ASSERT_EQ(rc, 0);
  }
  auto sent = relay.Received(1000);
  // The count must hold before the comparison below indexes sent[i].
  ASSERT_EQ(sent.size(), static_cast<size_t>(n));
  for (const Bytes& d : sent) relay.Send(wire.LocalPort(), d);
  // Take empties all three windows at each turn, but only the last client's count ends the wait;
  // the counts of the others are asserted afterwards.
  wire.RunUntil([&] {
    clients.Take();
    return clients.got[2].size() == n;
  }, 3000);
  for (int c = 0; c < 3; ++c) {
    ASSERT_EQ(clients.got[c].size(), static_cast<size_t>(n)) << "client " << c;
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(MessageOf(clients.got[c][i]), sent[i]) << "client " << c << " trap " << i;
      ComUnit u;
      TakeApartComUnit(clients.got[c][i], u);
      EXPECT_EQ(u.flags, COMUNIT_IN_TRANSMISSION | COMUNIT_TRAP);
      EXPECT_EQ(Bytes(u.fromAddress.begin(), u.fromAddress.end()), (Bytes{127, 0, 0, 1}));
    }
    units::Decoded d = units::Decode(MessageOf(clients.got[c][1]));
    EXPECT_EQ(d.type, ber::PduType::Trap);
    ASSERT_EQ(d.bindings.size(), 1u);
    EXPECT_EQ(d.bindings[0].second, "trap 1");
  }
}

// ru_maxrss is the peak of resident memory, in kilobytes on Linux. It never falls, so a difference
// of two readings tells how far the peak rose in between.
long MaxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

TEST(WireTraps, ABurstWithBadDatagramsDeliversEveryValidTrap) {
  Wire wire(161);
  Clients clients(wire, 2);
  Peer sender;
  // The fixed seed gives the same lengths and noise in each run, so a failure can be repeated.
  std::mt19937 random(20261221);
  const int valid = 3000;
  long rssBefore = MaxRssKb();
  int sentValid = 0;
  // Even values of i send a valid trap and odd ones a bad datagram: 6000 rounds give 3000 valid
  // traps and 1000 of each bad kind.
  for (int i = 0; i < valid * 2; ++i) {
    switch (i % 6) {
      case 0: case 2: case 4: {
        // The running number comes back as userValue, by which the final loop proves order and
        // completeness.
        sender.Send(wire.LocalPort(), units::Trap(static_cast<uint32_t>(sentValid++)));
        break;
      }
      case 1: {  // a trap cut short
        Bytes t = units::Trap(1);
        // The remainder is below the full size, so the trap always loses at least one byte and may
        // shrink to an empty datagram.
        t.resize(random() % t.size());
        sender.Send(wire.LocalPort(), t);
        break;
      }
      case 3: {  // noise, sometimes of the largest size
        // 65507 is the most a UDP datagram carries over IPv4: 65535 less 20 bytes of IP header and
        // 8 of UDP header. It is used for i = 3, 63, 123 and so on, 100 times in all.
        Bytes noise(i % 60 == 3 ? 65507 : random() % 200);
        for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
        sender.Send(wire.LocalPort(), noise);
        break;
      }
      case 5: {  // a trap whose lengths claim more than there is
        Bytes t = units::Trap(2);
        // In BER, 0x84 as the first length byte says that four more length bytes follow, so bytes
        // that were content are now read as the length.
        t[1] = 0x84;
        sender.Send(wire.LocalPort(), t);
        break;
      }
    }
    // Keep the burst within what the socket buffers, as a loop that keeps up would.
    if (i % 500 == 499) wire.RunUntil([] { return false; }, 5);
  }
  // The condition uses >= so that surplus traps also end the wait; the exact count is then left to
  // the assertions below.
  wire.RunUntil([&] {
    clients.Take();
    return clients.got[1].size() >= static_cast<size_t>(sentValid);
  }, 5000);
  for (int c = 0; c < 2; ++c) {
    ASSERT_EQ(clients.got[c].size(), static_cast<size_t>(sentValid)) << "client " << c;
    for (int i = 0; i < sentValid; ++i) {
      ComUnit u;
      ASSERT_EQ(TakeApartComUnit(clients.got[c][i], u), ComUnitStatus::Ok);
      ASSERT_EQ(u.userValue, static_cast<DWORD>(i)) << "in order, each once";
    }
  }
  // Nothing may stay behind once the units are taken: no global handle left allocated and no
  // request left waiting in the engine.
  EXPECT_EQ(wire.Port().LiveHandles(), 0u);
  EXPECT_EQ(wire.Engine().Pending(), 0u);
  EXPECT_LT(MaxRssKb() - rssBefore, 64 * 1024) << "memory stays bounded";
}

}  // namespace
