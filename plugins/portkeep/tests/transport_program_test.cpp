// The "SNMP Server" object against the real transport program PORTKEP2 in the same desktop session,
// with an agent of the test's own on a loopback socket (driven clock: time-outs take no time).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "comunit.h"
#include "farpool.h"
#include "gsend.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"
#include "server_fixture.h"
#include "snmp_server_messages.h"
#include "srvm.h"
#include "support/agent.h"
#include "support/peer.h"
#include "support/snmp_units.h"
#include "win_memory.h"
#include "winsock_ext.h"

#ifndef PORTKEP2_MODULE
#error PORTKEP2_MODULE names the transport program
#endif

namespace {

using namespace om::snmp_server;
namespace client = om::snmp_client;

const std::vector<uint32_t> kSysName = {1, 3, 6, 1, 2, 1, 1, 5, 0};

class WithPortkep2 : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    agentSocket = std::make_unique<Peer>();  // a socket of this session
    localPort = agent::FreePort();
    WritePrivateProfileString("PORTKEP2", "LocalPort", std::to_string(localPort).c_str(), "TOLVEX20.INI");
    WritePrivateProfileString("PORTKEP2", "RemotePort", std::to_string(agentSocket->port).c_str(), "TOLVEX20.INI");
    ASSERT_GT(WinExec(PORTKEP2_MODULE, SW_SHOWMINIMIZED), 31u);
    session->RunUntilIdle();
    transport = FindWindow("SnmpClass", "PORTKEP 2.0");
    ASSERT_NE(transport, 0) << "PORTKEP2 did not start";
  }
  void TearDown() override {
    agentSocket.reset();
    ServerFixture::TearDown();
  }

  void Connected(int n) {
    ASSERT_TRUE(IsValidObjectId(RegisterPlugin()));
    for (int i = 0; i < n; ++i) ASSERT_EQ(ToServer(NewClient(), OM_SNMP_CONNECT), 1);
  }

  // A request of c to the agent, posted to the server as a client posts it: the block becomes the
  // server's. tries transmissions of timeoutMs each.
  void Submit(TestClient& c, WORD cookie, int32_t requestId = 7, BYTE tries = 2, DWORD timeoutMs = 1000) {
    const uint8_t to[4] = {127, 0, 0, 1};
    const auto message = units::Request(ber::PduType::GetRequest, kSysName, requestId);
    ComUnit u;
    u.transportType = COMUNIT_TRANSPORT_UDP;
    u.requesterId = c.ObjectId();
    u.cookie = cookie;
    u.timeout = timeoutMs;
    u.tries = tries;
    u.toAddress = to;
    u.message = message;
    std::vector<BYTE> unit;
    ASSERT_EQ(PackComUnit(u, unit), ComUnitStatus::Ok);
    ASSERT_EQ(PostToServer(c, OM_SNMP_SUBMIT, cookie, reinterpret_cast<LPARAM>(FarBlockOf(unit))), 1);
  }

  // Runs the session and the broker's queue for up to ms of session time until done() holds
  // (asked once per millisecond: it may take what it looks at).
  bool RunUntil(const std::function<bool()>& done, DWORD ms = 5000) {
    for (DWORD t = 0; t < ms; ++t) {
      if (done()) return true;
      session->RunFor(1);
      hubx::DispatchPosts();
    }
    return done();
  }

  // The requests that reached the agent, each decoded.
  std::vector<units::Decoded> AgentRequests(int waitMs = 500) {
    std::vector<units::Decoded> out;
    for (const auto& datagram : agentSocket->Received(waitMs)) out.push_back(units::Decode(datagram));
    return out;
  }

  // Reads the requests on the agent's side (running the session until one comes) and answers each.
  void AnswerRequests(const std::string& value) {
    std::vector<units::Decoded> requests;
    RunUntil([&] {
      requests = AgentRequests(0);
      return !requests.empty();
    });
    ASSERT_FALSE(requests.empty()) << "no request reached the agent";
    for (const auto& r : requests) agentSocket->Send(localPort, units::Response(r.requestId, value));
  }

  static std::vector<WORD> MessagesOf(const TestClient& c) {
    std::vector<WORD> out;
    for (const auto& r : c.received) out.push_back(r.message);
    return out;
  }

  std::unique_ptr<Peer> agentSocket;
  WORD localPort = 0;
  HWND transport = 0;
};

TEST_F(WithPortkep2, ASubmitGoesOutAndItsReplyReachesTheRequester) {
  Connected(1);
  TestClient& c = *clients[0];
  Submit(c, 41);
  AnswerRequests("router1");
  ASSERT_TRUE(RunUntil([&] { return !c.received.empty(); }));
  ASSERT_EQ(MessagesOf(c), std::vector<WORD>{client::OM_SNMP_REPLY});
  EXPECT_EQ(c.received[0].p1, 41);
  ComUnit reply;
  ASSERT_EQ(TakeApartComUnit(c.received[0].block, reply), ComUnitStatus::Ok);
  EXPECT_EQ(reply.requesterId, c.ObjectId());
  EXPECT_EQ(reply.status, 0);
  const auto decoded = units::Decode({reply.message.begin(), reply.message.end()});
  ASSERT_TRUE(decoded.ok);
  ASSERT_EQ(decoded.bindings.size(), 1u);
  EXPECT_EQ(decoded.bindings[0].second, "router1");
  EXPECT_EQ(std::vector<BYTE>(reply.fromAddress.begin(), reply.fromAddress.end()), (std::vector<BYTE>{127, 0, 0, 1}));
}

TEST_F(WithPortkep2, AddressesComeAsFarBlocksOfTheTransportsAddress) {
  Connected(0);
  const in_addr primary = PrimaryIPv4Address();
  std::vector<BYTE> expected(4);
  std::memcpy(expected.data(), &primary.s_addr, 4);
  struct Case {
    WORD message;
    LPARAM transportId;
    bool block;
  } const cases[] = {
      {OM_SNMP_GET_LOCAL_ADDRESS, 1, true},
      {OM_SNMP_GET_LOCAL_ADDRESS, 2, false},  // no such transport
      {OM_SNMP_GET_DEFAULT_ADDRESS, 0, true},
  };
  for (const auto& c : cases) {
    auto* block = reinterpret_cast<BYTE*>(GSend(0, ServerId(), c.message, c.transportId));
    ASSERT_EQ(block != nullptr, c.block) << c.message << "/" << c.transportId;
    if (!block) continue;
    DWORD size;
    std::memcpy(&size, block, 4);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(std::vector<BYTE>(block + 4, block + 8), expected);
    GLOBALFREEPOINTER(block);  // the receiver's
  }
  EXPECT_EQ(GSend(0, ServerId(), OM_SNMP_PING), 1);
}

TEST_F(WithPortkep2, AnUnansweredRequestFailsWith258AfterItsTries) {
  Connected(1);
  TestClient& c = *clients[0];
  Submit(c, 42, 7, 3, 1000);
  ASSERT_TRUE(RunUntil([&] { return !c.received.empty(); }, 10000));
  ASSERT_EQ(MessagesOf(c), std::vector<WORD>{client::OM_SNMP_FAILED});
  EXPECT_EQ(c.received[0].p1, 42);
  EXPECT_EQ(c.received[0].p2, 258);
  EXPECT_EQ(AgentRequests().size(), 3u) << "one datagram per try";
}

TEST_F(WithPortkep2, AReplyTheTransportCannotHandOverIsReportedLost) {
  Connected(1);
  TestClient& c = *clients[0];
  Submit(c, 43);
  std::vector<units::Decoded> requests;
  ASSERT_TRUE(RunUntil([&] {
    requests = AgentRequests(0);
    return !requests.empty();
  }));
  // No global memory is left for the reply unit when the response arrives.
  win::SetGlobalMemoryLimit(1);
  agentSocket->Send(localPort, units::Response(requests[0].requestId, "lost"));
  const bool heard = RunUntil([&] { return !c.received.empty(); });
  win::SetGlobalMemoryLimit(0);
  ASSERT_TRUE(heard);
  ASSERT_EQ(MessagesOf(c), std::vector<WORD>{client::OM_SNMP_REPLY_LOST});
  EXPECT_EQ(c.received[0].p1, 43);
  EXPECT_EQ(static_cast<DWORD>(c.received[0].p2), c.ObjectId());
}

TEST_F(WithPortkep2, ATrapReachesEverySubscriber) {
  Connected(0);
  TestClient& a = NewClient();
  TestClient& b = NewClient();
  TestClient& c = NewClient();
  for (TestClient* s : {&a, &b, &c}) ASSERT_EQ(ToServer(*s, OM_TRAP_SUBSCRIBE), 1);
  b.onMessage = [this](TestClient& self, WORD m) {
    if (m == client::OM_TRAP) {
      EXPECT_EQ(ToServer(self, OM_TRAP_UNSUBSCRIBE), 1);
    }
  };
  const auto trap = units::Trap(4242);
  agentSocket->Send(localPort, trap);
  ASSERT_TRUE(RunUntil([&] { return !c.received.empty(); }));
  for (TestClient* s : {&a, &b, &c}) {
    ASSERT_EQ(MessagesOf(*s), std::vector<WORD>{client::OM_TRAP});
    ComUnit u;
    ASSERT_EQ(TakeApartComUnit(s->received[0].block, u), ComUnitStatus::Ok);
    EXPECT_EQ(u.userValue, 4242u);
    EXPECT_EQ(std::vector<BYTE>(u.message.begin(), u.message.end()), trap);
  }
  agentSocket->Send(localPort, units::Trap(4343));
  ASSERT_TRUE(RunUntil([&] { return c.received.size() == 2; }));
  EXPECT_EQ(a.received.size(), 2u);
  EXPECT_EQ(b.received.size(), 1u) << "unsubscribed while handling the first";
}

TEST_F(WithPortkep2, DestroyingTheServerTellsItsClientsAndLetsTheTransportClose) {
  Connected(2);
  const HMENU menu = GetSystemMenu(transport, FALSE);
  EXPECT_TRUE(GetMenuState(menu, 2, MF_BYPOSITION) & MF_GRAYED) << "Close is greyed while the server is a client";
  SendMessage(transport, WM_CLOSE, 0, 0);
  session->RunUntilIdle();
  ASSERT_TRUE(IsWindow(transport)) << "the server's window is a registered client";
  EXPECT_EQ(GSend(0, ServerId(), om::object::OM_DESTROY), 1);
  RunUntil([] { return false; }, 10);
  for (TestClient* c : clients) EXPECT_EQ(MessagesOf(*c), std::vector<WORD>{client::OM_SNMP_SERVER_CLOSING});
  EXPECT_FALSE(GetMenuState(menu, 2, MF_BYPOSITION) & MF_GRAYED);
  PostMessage(transport, WM_CLOSE, 0, 0);
  session->RunUntilIdle();
  EXPECT_FALSE(IsWindow(transport)) << "the server unregistered";
}

TEST_F(WithPortkep2, TheTransportProgramEndingIsNoticedAndTheClientsHearIt) {
  Connected(2);
  TestClient& c = *clients[0];
  const HTASK program = GetWindowTask(transport);
  PostAppMessage(program, WM_QUIT, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return !session->TaskAlive(program); }));
  EXPECT_EQ(ToServer(c, OM_SNMP_PING), 0);
  RunUntil([] { return false; }, 10);
  for (TestClient* each : clients) EXPECT_EQ(MessagesOf(*each), std::vector<WORD>{client::OM_SNMP_SERVER_CLOSING});
  auto* block = FarBlockOf(std::vector<BYTE>(40, 0));
  EXPECT_EQ(ToServer(c, OM_SNMP_SUBMIT, 1, reinterpret_cast<LPARAM>(block)), -1) << "the block is freed all the same";
}

}  // namespace
