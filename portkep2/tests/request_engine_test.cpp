/*
 * Drives the request engine without a desktop session or sockets: requests go in as unit handles
 * through Submit, answers and traps as datagrams through Receive, and time moves only through Run.
 * The results are read back from the port, outgoing packets in port.sent and messages to a window
 * through port.Take. Take removes what it returns, so a second Take shows only what came after the
 * first. Unless a test sets holdCompletions, a packet completes inside its own send, so a first
 * try is already in port.sent when Submit returns.
 */
#include "request_engine.h"

#include <gtest/gtest.h>

#include <memory>

#include "srvm.h"
#include "support/snmp_units.h"
#include "support/unit_port.h"

namespace {

using units::Bytes;

const std::vector<uint32_t> kSysDescr = {1, 3, 6, 1, 2, 1, 1, 1, 0};

class Engine : public ::testing::Test {
 protected:
  // Replaces the engine SetUp built, so a test that needs another first id or other settings calls
  // this before it submits anything. The clock is passed as a function reading now, so the engine
  // sees later changes to it.
  void Make(uint32_t firstId = 1000, EngineSettings settings = {}) {
    engine = std::make_unique<RequestEngine>(port, clients, [this] { return now; }, settings, firstId);
  }
  void SetUp() override {
    server = port.OpenWindow();
    Make();
  }
  // The engine goes first, so that anything it still does to the port while ending comes before
  // the last Take and the lock count.
  void TearDown() override {
    engine.reset();
    for (HWND w : {server}) port.Take(w);
    EXPECT_EQ(port.locked, 0) << "every locked unit is unlocked";
  }

  // The message carries the default request-id 7, not the one that goes out; tests that answer a
  // request take the id from SentId.
  units::RequestSpec Spec(DWORD tries = 3, DWORD timeout = 1000) {
    units::RequestSpec s;
    s.replyWindow = server;
    s.tries = static_cast<BYTE>(tries);
    s.timeout = timeout;
    s.message = units::Request(ber::PduType::GetRequest, kSysDescr);
    return s;
  }
  // Passes the cookie that is also inside the unit. A test of differing cookies has to call the
  // engine directly.
  void Submit(const units::RequestSpec& spec) { engine->Submit(port.Handle(units::Unit(spec)), spec.cookie); }
  // Advances the clock one millisecond at a time, as the program's timer does.
  void Run(DWORD ms) {
    // Single steps let a test pin the exact millisecond: nothing after Run(499), the
    // retransmission after one more.
    for (DWORD i = 0; i < ms; ++i) {
      ++now;
      engine->Tick();
    }
  }
  // at() throws when nothing was sent, which fails the test instead of reading past the vector.
  int32_t SentId(size_t i) { return units::Decode(port.sent.at(i).data).requestId; }
  // A datagram as the transport delivers it.
  void Receive(const Bytes& data, Bytes from = {127, 0, 0, 1}, Bytes to = {127, 0, 0, 1}) {
    Packet p;
    p.transportType = 1;
    p.port = 162;
    // The default sender is the address Spec sends to, so a response counts as the asked agent's
    // unless a test names another.
    p.fromAddress = from;
    p.toAddress = to;
    p.data = data;
    engine->Datagram(1, p);
  }
  ComUnit Unit(const Bytes& bytes) {
    ComUnit u;
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void.
    EXPECT_EQ(TakeApartComUnit(bytes, u), ComUnitStatus::Ok);
    return u;
  }

  // Port, clients and now are declared before the engine that uses them; members are destroyed in
  // reverse order, so they outlive it.
  UnitPort port;
  ClientTable clients{[this](HWND w) { return port.IsWindow(w); }};
  DWORD now = 0;
  std::unique_ptr<RequestEngine> engine;
  HWND server = 0;
};

// With no tries left from the start, the failure is posted inside Submit: the clock never moves
// here.
TEST_F(Engine, NoTriesFailsAtOnceWithTimeOutKeepingTheHeaderAndAddresses) {
  auto spec = Spec(0);
  spec.from = {10, 0, 0, 9};
  Submit(spec);
  EXPECT_TRUE(port.sent.empty());
  auto got = port.Take(server);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, SRVM_FAILED);
  EXPECT_EQ(got[0].wParam, spec.cookie);
  ComUnit u = Unit(got[0].unit);
  // 258 is the time-out status, the same one a request gets when its tries run out.
  EXPECT_EQ(u.status, 258);
  EXPECT_EQ(u.userValue, spec.userValue);
  EXPECT_EQ(u.requesterId, spec.requesterId);
  EXPECT_EQ(u.cookie, spec.cookie);
  // A failure keeps the addresses as submitted. A response instead carries those of its datagram,
  // with the agent as sender.
  EXPECT_EQ(Bytes(u.toAddress.begin(), u.toAddress.end()), spec.to);
  EXPECT_EQ(Bytes(u.fromAddress.begin(), u.fromAddress.end()), spec.from);
  EXPECT_TRUE(u.message.empty());
  EXPECT_EQ(engine->Pending(), 0u);
  EXPECT_EQ(port.LiveHandles(), 0u);
}

// With 500 ms the tries go out at 0, 500 and 1000, and the failure comes at 1500: the last try
// also gets its full wait.
TEST_F(Engine, ThreeTriesAreSentTimeoutApartThenTimeOut) {
  Submit(Spec(3, 500));
  ASSERT_EQ(port.sent.size(), 1u);
  Run(499);
  EXPECT_EQ(port.sent.size(), 1u);
  Run(1);
  EXPECT_EQ(port.sent.size(), 2u);
  Run(500);
  EXPECT_EQ(port.sent.size(), 3u);
  Run(499);
  EXPECT_TRUE(port.Take(server).empty());
  Run(1);
  EXPECT_EQ(port.sent.size(), 3u);
  auto got = port.Take(server);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(Unit(got[0].unit).status, 258);
  for (const Packet& p : port.sent) {
    EXPECT_EQ(p.port, 161);
    EXPECT_EQ(p.toAddress, (Bytes{127, 0, 0, 1}));
    EXPECT_EQ(units::Decode(p.data).requestId, 1000) << "every retransmission carries the same id";
  }
}

// The ids are 32 bits and count up across the wrap: 0xFFFFFFFF goes out as the signed -1, the next
// as 0. The submitted 4242 is replaced, while the request type is kept.
TEST_F(Engine, TheRequestIdIsTheProgramsOwnAndWraps) {
  Make(0xFFFFFFFF);
  auto spec = Spec();
  spec.message = units::Request(ber::PduType::GetNextRequest, kSysDescr, 4242);
  Submit(spec);
  Submit(spec);
  ASSERT_EQ(port.sent.size(), 2u);
  EXPECT_EQ(SentId(0), -1);
  EXPECT_EQ(SentId(1), 0);
  EXPECT_EQ(units::Decode(port.sent[0].data).type, ber::PduType::GetNextRequest);
  // The tag holds only the low 16 bits of the id.
  EXPECT_EQ(port.sent[0].tag, 0xFFFF);
  // The answer to the second, with id 0, ends only the second.
  Receive(units::Response(0));
  auto got = port.Take(server);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, SRVM_REPLY);
  EXPECT_EQ(engine->Pending(), 1u);
}

TEST_F(Engine, AResponseComesBackAsReceivedWithTheRequestsHeader) {
  auto spec = Spec(3);
  spec.to = {127, 0, 0, 9};
  Submit(spec);
  Bytes response = units::Response(SentId(0), "sysDescr text");
  Receive(response, {127, 0, 0, 9}, {127, 0, 0, 1});
  auto got = port.Take(server);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, SRVM_REPLY);
  EXPECT_EQ(got[0].wParam, spec.cookie);
  ComUnit u = Unit(got[0].unit);
  EXPECT_EQ(u.status, 0);
  EXPECT_EQ(u.tries, 2) << "as many as were left";
  EXPECT_TRUE(u.flags & COMUNIT_IN_TRANSMISSION);
  EXPECT_EQ(u.userValue, spec.userValue);
  EXPECT_EQ(u.requesterId, spec.requesterId);
  EXPECT_EQ(Bytes(u.fromAddress.begin(), u.fromAddress.end()), (Bytes{127, 0, 0, 9}));
  EXPECT_EQ(Bytes(u.toAddress.begin(), u.toAddress.end()), (Bytes{127, 0, 0, 1}));
  EXPECT_EQ(Bytes(u.message.begin(), u.message.end()), response);
  // Longer than the three tries of 1000 ms would have lasted, so a leftover retransmission or
  // time-out would show.
  Run(5000);
  EXPECT_EQ(port.sent.size(), 1u) << "a request that was answered is not sent again";
  EXPECT_TRUE(port.Take(server).empty());
}

TEST_F(Engine, OnlyAResponseFromTheAgentAskedEndsARequest) {
  Submit(Spec(2));
  int32_t id = SentId(0);
  Receive(units::Response(id), {127, 0, 0, 66});                         // another host
  Receive(units::Response(id + 1));                                      // unknown id
  Receive(units::Request(ber::PduType::GetRequest, kSysDescr, id));      // not a response
  Receive({0x30, 0x03, 0x02, 0x01});                                     // not a message
  EXPECT_TRUE(port.Take(server).empty());
  EXPECT_EQ(engine->Pending(), 1u);
  // Two tries of 1000 ms: the refused datagrams neither ended the request nor moved its time-out.
  Run(2000);
  ASSERT_EQ(port.Take(server).size(), 1u);
  Receive(units::Response(id));  // late: the request has ended
  EXPECT_TRUE(port.Take(server).empty());
}

TEST_F(Engine, AnyAgentAddressMayBeAllowedForMultiHomedAgents) {
  EngineSettings s;
  s.matchAnyAgentAddress = true;
  Make(1, s);
  Submit(Spec());
  Receive(units::Response(SentId(0)), {192, 0, 2, 1});
  auto got = port.Take(server);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, SRVM_REPLY);
}

// Responses to a kept-open request neither end it nor stop its retransmission: two tries go out,
// at 0 and 1000, and the failure at 2000 is what ends it.
TEST_F(Engine, KeepOpenDeliversEveryResponseThenTimesOut) {
  auto spec = Spec(2, 1000);
  spec.flags = COMUNIT_KEEP_OPEN;
  Submit(spec);
  int32_t id = SentId(0);
  Receive(units::Response(id, "one"));
  Receive(units::Response(id, "two"));
  Run(1000);
  Receive(units::Response(id, "three"));
  Run(1000);
  auto got = port.Take(server);
  ASSERT_EQ(got.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(got[i].message, SRVM_REPLY);
  EXPECT_EQ(units::Decode(Bytes(Unit(got[2].unit).message.begin(), Unit(got[2].unit).message.end())).bindings[0].second,
            "three");
  EXPECT_EQ(got[3].message, SRVM_FAILED);
  EXPECT_EQ(Unit(got[3].unit).status, 258);
  EXPECT_EQ(port.sent.size(), 2u);
}

TEST_F(Engine, UnitsThatCannotBeTakenApartAreRefused) {
  // Another cookie than the message's: freed, nothing answered.
  auto spec = Spec();
  engine->Submit(port.Handle(units::Unit(spec)), spec.cookie + 1);
  // Too short for a header: nothing to answer to.
  engine->Submit(port.Handle(Bytes(20, 0)), 0);
  // Not a live handle at all.
  engine->Submit(999, spec.cookie);
  EXPECT_TRUE(port.Take(server).empty());
  EXPECT_EQ(port.LiveHandles(), 0u);

  // A part running past the block: the same handle comes back marked 257.
  Bytes unit = units::Unit(spec);
  unit.resize(unit.size() - 3);
  WORD h = port.Handle(unit);
  engine->Submit(h, spec.cookie);
  auto got = port.Take(server);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, SRVM_FAILED);
  EXPECT_EQ(got[0].lParam, h);
  // Read straight from the block, since taking this cut unit apart would fail again.
  WORD status = 0;
  GetUnitStatus(got[0].unit.data(), &status);
  EXPECT_EQ(status, 257);
  EXPECT_TRUE(port.sent.empty());
}

TEST_F(Engine, MessagesThatAreNoRequestFailWith263) {
  // An empty message, an indefinite BER length with no content, and a well-formed message that is
  // a trap and so expects no answer.
  for (const Bytes& message : {Bytes{}, Bytes{0x30, 0x80, 0x00, 0x00}, units::Trap(5)}) {
    auto spec = Spec();
    spec.message = message;
    Submit(spec);
    auto got = port.Take(server);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, SRVM_FAILED);
    EXPECT_EQ(Unit(got[0].unit).status, 263);
  }
  EXPECT_TRUE(port.sent.empty());
  EXPECT_EQ(engine->Pending(), 0u);
}

TEST_F(Engine, WhatCannotBeDeliveredIsFreedOrReportedLost) {
  // The requester's window is gone: the reply's handle is freed.
  HWND gone = port.OpenWindow();
  // No tries, so the engine answers at once and meets the closed window.
  auto spec = Spec(0);
  spec.replyWindow = gone;
  port.CloseWindow(gone);
  Submit(spec);
  EXPECT_EQ(port.LiveHandles(), 0u);
  // No memory for the reply: the requester hears that it was lost.
  Submit(Spec());
  // Set only after Submit, which itself needs a new handle for the request.
  port.failAllocations = true;
  Receive(units::Response(SentId(0)));
  port.failAllocations = false;
  auto got = port.Take(server);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, SRVM_REPLY_LOST);
  // Without a unit to carry them, the cookie and the requester's id travel in the message
  // parameters themselves.
  EXPECT_EQ(got[0].wParam, 0x1234);
  EXPECT_EQ(static_cast<DWORD>(got[0].lParam), 0x00C0FFEEu);
}

TEST_F(Engine, TrapsGoByteForByteToEveryLiveClient) {
  HWND a = port.OpenWindow(), b = port.OpenWindow(), gone = port.OpenWindow();
  // The closed window is registered between the live ones, so b is reached only if delivery goes
  // on past it. Count shows afterwards that it was dropped from the table.
  for (HWND w : {a, gone, b}) ASSERT_TRUE(clients.Register(w));
  port.CloseWindow(gone);
  Bytes trap = units::Trap(123456);
  Receive(trap, {127, 0, 0, 5}, {127, 0, 0, 1});
  for (HWND w : {a, b}) {
    auto got = port.Take(w);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, SRVM_TRAP);
    EXPECT_EQ(got[0].lParam, 0);
    ComUnit u = Unit(got[0].unit);
    // The user value of a trap is its time-stamp. Cookie and requester id are 0 because no request
    // stands behind it.
    EXPECT_EQ(u.userValue, 123456u);
    EXPECT_EQ(u.flags, COMUNIT_IN_TRANSMISSION | COMUNIT_TRAP);
    EXPECT_EQ(u.transportType, 1);
    EXPECT_EQ(u.cookie, 0);
    EXPECT_EQ(u.requesterId, 0u);
    EXPECT_EQ(Bytes(u.fromAddress.begin(), u.fromAddress.end()), (Bytes{127, 0, 0, 5}));
    EXPECT_EQ(Bytes(u.message.begin(), u.message.end()), trap);
  }
  EXPECT_EQ(clients.Count(), 2);
  EXPECT_EQ(port.LiveHandles(), 0u);
}

TEST_F(Engine, RequestsDueTogetherGoOutOneAfterTheOther) {
  port.holdCompletions = true;
  for (int i = 0; i < 4; ++i) Submit(Spec(2, 100));
  ASSERT_EQ(port.sent.size(), 1u) << "one datagram in flight";
  port.sent[0].completion(port.sent[0].tag, PACKET_SENT);
  ASSERT_EQ(port.sent.size(), 2u);
  // A failed send also makes way for the next packet; otherwise one failure would stall the queue.
  port.sent[1].completion(port.sent[1].tag, PACKET_NOT_SENT);
  ASSERT_EQ(port.sent.size(), 3u);
  // The third is in flight and the fourth waits: a stale completion lets nothing else under way.
  port.sent[0].completion(port.sent[0].tag, PACKET_SENT);
  EXPECT_EQ(port.sent.size(), 3u);
  port.sent[2].completion(port.sent[2].tag, PACKET_SENT);
  ASSERT_EQ(port.sent.size(), 4u) << "the fourth goes once the third has completed";
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(SentId(i), 1000 + static_cast<int>(i));
  port.sent[3].completion(port.sent[3].tag, PACKET_SENT);
  // All four are due again at the same moment: still one at a time, in the order of the list.
  Run(100);
  for (size_t i = 4; i < 8; ++i) {
    ASSERT_EQ(port.sent.size(), i + 1);
    EXPECT_EQ(SentId(i), 1000 + static_cast<int>(i - 4));
    port.sent[i].completion(port.sent[i].tag, PACKET_SENT);
  }
}

// If each completion started the next send from within itself, the calls would nest 100,000 deep
// and exhaust the stack.
TEST_F(Engine, ManyWaitingRequestsAreSentByALoopNotARecursion) {
  // The first send stays under way while 100,000 requests fall due behind it; its completion then
  // sends all of them, each completing inside its own send.
  port.holdCompletions = true;
  Submit(Spec(1, 10));
  port.holdCompletions = false;
  for (int i = 0; i < 100000; ++i) Submit(Spec(1, 10));
  ASSERT_EQ(port.sent.size(), 1u);
  port.sent[0].completion(port.sent[0].tag, PACKET_SENT);
  EXPECT_EQ(port.sent.size(), 100001u);
}

TEST_F(Engine, MoreThan65536RequestsKeepTheirOwnTimeOutsAndResponses) {
  Make(0);
  const int n = 70000;
  for (int i = 0; i < n; ++i) Submit(Spec(2, 1000));
  ASSERT_EQ(port.sent.size(), static_cast<size_t>(n));
  Run(1000);
  ASSERT_EQ(port.sent.size(), static_cast<size_t>(2 * n));
  // The second round starts at index n and keeps the order of submission, so packet n + i belongs
  // to request i.
  for (int i = 0; i < n; ++i) ASSERT_EQ(SentId(n + i), i) << "the retransmission of request " << i;
  // Ids 5 and 65541 share their low 16 bits; each response ends its own request.
  EXPECT_EQ(port.sent[5].tag, port.sent[65541].tag);
  // The later id is answered first, so a lookup by the shared 16 bits could end the wrong request.
  Receive(units::Response(65541));
  Receive(units::Response(5));
  auto got = port.Take(server);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(engine->Pending(), static_cast<size_t>(n - 2));
  Run(1000);
  EXPECT_EQ(port.Take(server).size(), static_cast<size_t>(n - 2));
  EXPECT_EQ(engine->Pending(), 0u);
}

TEST_F(Engine, TimeOutsSurviveTheTickCountersWrap) {
  // 256 ms before the counter wraps, so the first time-out of 1000 ms falls due at 744. Comparing
  // the two values directly would make it due at once.
  now = 0xFFFFFF00;
  Make();
  Submit(Spec(2, 1000));
  Run(999);
  EXPECT_EQ(port.sent.size(), 1u);
  Run(1);
  EXPECT_EQ(port.sent.size(), 2u);
  Run(1000);
  EXPECT_EQ(port.Take(server).size(), 1u);
}

}  // namespace
