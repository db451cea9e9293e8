// The "SNMP Server" object against a transport task of the test's own.
#include <gtest/gtest.h>

#include "comunit.h"
#include "farpool.h"
#include "farpool_debug.h"
#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"
#include "server_fixture.h"
#include "snmp_server_messages.h"
#include "srvm.h"
#include "stand_in_transport.h"

namespace {

using namespace om::snmp_server;
namespace client = om::snmp_client;

class Server : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    // Needs the session that the base SetUp has just made.
    transportTask = transport.Start(*session);
    // Lets the transport task come up, so that registration finds it.
    session->RunUntilIdle();
  }
  // The plug-in registered and `n` connected clients.
  void Connected(int n) {
    ASSERT_TRUE(IsValidObjectId(RegisterPlugin()));
    ASSERT_TRUE(IsValidObjectId(ServerId()));
    // The server object has registered exactly one window with the transport; tests use it as
    // transport.clients[0].
    ASSERT_EQ(transport.clients.size(), 1u);
    for (int i = 0; i < n; ++i) ASSERT_EQ(ToServer(NewClient(), OM_SNMP_CONNECT), 1);
  }
  // The message numbers in order of arrival, so that one comparison checks kind, count and order.
  std::vector<WORD> MessagesOf(const TestClient& c) {
    std::vector<WORD> out;
    for (const auto& r : c.received) out.push_back(r.message);
    return out;
  }

  // A member, so it outlives the session, which TearDown destroys while the transport task may
  // still refer to it.
  StandInTransport transport;
  HTASK transportTask = 0;
};

TEST_F(Server, RegistrationMakesTheClassItsOneObjectAndTheSheet) {
  const DWORD sheet = RegisterPlugin();
  ASSERT_TRUE(IsValidObjectId(sheet));
  const DWORD cls = FindClass("SNMP Server");
  ASSERT_TRUE(cls);
  EXPECT_EQ(hostobjects::SheetName(sheet), "SNMP Server");
  EXPECT_EQ(hostobjects::SheetClasses(sheet), std::vector<DWORD>{cls});
  EXPECT_EQ(GSend(0, cls, om::classobj::OM_GET_VERSION), 0x20000);
  EXPECT_EQ(GSend(0, cls, om::classobj::OM_COUNT_INSTANCES), 1);
  // The class holds a single object: a second create answers 0 and the count stays at 1.
  EXPECT_EQ(GSend(0, cls, om::classobj::OM_CREATE), 0) << "a second server";
  EXPECT_EQ(GSend(0, cls, om::classobj::OM_COUNT_INSTANCES), 1);
  EXPECT_EQ(GSend(0, ServerId(), OM_SNMP_PING), 1);
}

TEST_F(Server, AHostThatCannotMakeTheSheetGetsNoClass) {
  // Must come before RegisterPlugin, which asks for the sheet.
  hostobjects::FailNextSheet();
  EXPECT_EQ(RegisterPlugin(), 0u);
  Settle();
  EXPECT_EQ(FindClass("SNMP Server"), 0u);
  EXPECT_TRUE(transport.clients.empty()) << "the server object went with its class";
}

TEST_F(Server, ASubmitReachesTheTransportWithTheHiddenWindowAndItsReplyTheRequester) {
  Connected(1);
  TestClient& c = *clients[0];
  // The unit names the requester and the cookie; the server finds its way back to the client by
  // the first, the test by the second.
  const auto unit = RequestUnit(c.ObjectId(), 7);
  ASSERT_EQ(PostToServer(c, OM_SNMP_SUBMIT, 7, reinterpret_cast<LPARAM>(FarBlockOf(unit))), 1);
  Settle();
  ASSERT_EQ(transport.submits.size(), 1u);
  EXPECT_EQ(transport.submits[0].cookie, 7);
  DWORD replyWindow = 0;
  // The server has put its own hidden window into the unit, so the transport answers there and not
  // to the client, which has no window in this exchange.
  GetUnitReplyWindow(transport.submits[0].unit.data(), &replyWindow);
  EXPECT_EQ(replyWindow, transport.clients[0]);

  // The submitted unit serves as its own reply: it still names c as requester, and the client must
  // receive it byte for byte.
  auto reply = transport.submits[0].unit;
  transport.PostUnit(SRVM_REPLY, 7, reply);
  Settle();
  ASSERT_EQ(MessagesOf(c), std::vector<WORD>{client::OM_SNMP_REPLY});
  EXPECT_EQ(c.received[0].p1, 7);
  EXPECT_EQ(c.received[0].block, reply);
}

// A post to the transport is repeated while its window exists, however long its queue stays full.
TEST_F(Server, ASubmitWaitsOutATransportQueueThatStaysFull) {
  Connected(1);
  TestClient& c = *clients[0];
  // One place in the queue, and the stall message below takes it, so the server's post cannot
  // succeed at first.
  session->SetQueueLimit(transportTask, 1);
  // The transport stays in its stall for this many yields before it takes further messages.
  transport.stallYields = 5000;
  ASSERT_TRUE(PostMessage(transport.window, StandInTransport::kStall, 0, 0));  // the queue is full
  const auto unit = RequestUnit(c.ObjectId(), 7);
  // Sent, not posted, so the answer is the server's own: 0 for a submit it took, where the
  // refusals in other tests give -1.
  EXPECT_EQ(ToServer(c, OM_SNMP_SUBMIT, 7, reinterpret_cast<LPARAM>(FarBlockOf(unit))), 0);
  Settle();
  ASSERT_EQ(transport.submits.size(), 1u);
  EXPECT_EQ(transport.submits[0].cookie, 7);
  // Back to a roomy queue, so that the teardown's messages are not held up.
  session->SetQueueLimit(transportTask, 4096);
}

TEST_F(Server, FailuresAndLostRepliesReachTheRequester) {
  Connected(1);
  TestClient& c = *clients[0];
  // The error number 258 travels in the unit and arrives as p2.
  transport.PostUnit(SRVM_FAILED, 9, RequestUnit(c.ObjectId(), 9, 258));
  // A lost reply has no unit to name the requester, so its object id comes in lParam.
  PostMessage(transport.clients[0], SRVM_REPLY_LOST, 10, static_cast<LPARAM>(c.ObjectId()));
  Settle();
  ASSERT_EQ(MessagesOf(c), (std::vector<WORD>{client::OM_SNMP_FAILED, client::OM_SNMP_REPLY_LOST}));
  EXPECT_EQ(c.received[0].p1, 9);
  EXPECT_EQ(c.received[0].p2, 258);
  EXPECT_EQ(c.received[1].p1, 10);
  EXPECT_EQ(static_cast<DWORD>(c.received[1].p2), c.ObjectId());
}

TEST_F(Server, AReplyThatFindsTheQueueFullIsFreedAndTheRequesterHearsFailed257) {
  Connected(1);
  TestClient& c = *clients[0];
  hubx::SetPostLimit(1);
  // The client's post to itself takes the one place in the broker's queue, so the reply cannot be
  // posted.
  ASSERT_EQ(c.Post(c.ObjectId(), om::classobj::OM_CLASS_36), 1);  // the queue is full
  // Counted before the transport makes its reply block, so the comparison at the end covers that
  // block.
  const size_t liveBefore = farpool::LiveBlocks();
  transport.PostUnit(SRVM_REPLY, 12, RequestUnit(c.ObjectId(), 12));
  // Settle would empty the broker's queue as well and make room for the reply, and the case under
  // test would not arise.
  session->RunUntilIdle();  // the hidden window's message, not the broker's queue
  hubx::SetPostLimit(4096);
  Settle();
  ASSERT_EQ(MessagesOf(c), std::vector<WORD>{client::OM_SNMP_FAILED});
  EXPECT_EQ(c.received[0].p1, 12);
  // 257 tells this failure, a reply that could not be passed on, from the transport's own error
  // numbers such as 258 above.
  EXPECT_EQ(c.received[0].p2, 257);
  EXPECT_EQ(farpool::LiveBlocks(), liveBefore) << "the reply block that was not posted is freed";
}

TEST_F(Server, ATrapReachesEverySubscriberEvenWhenOneUnsubscribesWhileHandlingIt) {
  Connected(0);
  // They subscribe without connecting first; a subscription stands on its own.
  TestClient& a = NewClient();
  TestClient& b = NewClient();
  TestClient& c = NewClient();
  for (TestClient* s : {&a, &b, &c}) ASSERT_EQ(ToServer(*s, OM_TRAP_SUBSCRIBE), 1);
  // The first subscriber takes itself out while the server is going through its subscribers. Were
  // the list walked in place, the step to b could be lost.
  a.onMessage = [this](TestClient& self, WORD m) {
    if (m == client::OM_TRAP) {
      EXPECT_EQ(ToServer(self, OM_TRAP_UNSUBSCRIBE), 1);
    }
  };
  const auto trap = RequestUnit(0, 0);
  transport.PostUnit(SRVM_TRAP, 0, trap);
  Settle();
  for (TestClient* s : {&a, &b, &c}) {
    ASSERT_EQ(MessagesOf(*s), std::vector<WORD>{client::OM_TRAP});
    // Each subscriber receives the complete unit, not a share of one.
    EXPECT_EQ(s->received[0].block, trap);
  }
  transport.PostUnit(SRVM_TRAP, 0, trap);
  Settle();
  // a has its one trap from the first round, while b has two: the unsubscription holds for the
  // trap after it.
  EXPECT_EQ(a.received.size(), 1u) << "unsubscribed";
  EXPECT_EQ(b.received.size(), 2u);
}

TEST_F(Server, ASubscriberMayDestroyTheServerWhileHandlingATrap) {
  Connected(0);
  TestClient& a = NewClient();
  TestClient& b = NewClient();
  for (TestClient* s : {&a, &b}) ASSERT_EQ(ToServer(*s, OM_TRAP_SUBSCRIBE), 1);
  // The server is destroyed from inside its own delivery loop, so the loop must not depend on the
  // object after a handler returns.
  a.onMessage = [this](TestClient& self, WORD m) {
    if (m == client::OM_TRAP) {
      EXPECT_EQ(self.Send(ServerId(), om::object::OM_DESTROY), 1);
    }
  };
  transport.PostUnit(SRVM_TRAP, 0, RequestUnit(0, 0));
  Settle();
  EXPECT_EQ(MessagesOf(b), std::vector<WORD>{client::OM_TRAP}) << "the loop went on to the next subscriber";
  EXPECT_FALSE(IsValidObjectId(ServerId()));
  EXPECT_TRUE(transport.clients.empty()) << "the server unregistered its window";
}

TEST_F(Server, DestroyingTheServerTellsItsClientsAndRefusesFurtherSubmits) {
  Connected(2);
  const DWORD server = ServerId();
  // Answers 1 at once; the closing notices to both clients are seen after Settle.
  EXPECT_EQ(GSend(0, server, om::object::OM_DESTROY), 1);
  Settle();
  for (TestClient* c : clients) EXPECT_EQ(MessagesOf(*c), std::vector<WORD>{client::OM_SNMP_SERVER_CLOSING});
  EXPECT_TRUE(transport.clients.empty()) << "the server unregistered its window";
  EXPECT_FALSE(IsValidObjectId(ServerId()));
  EXPECT_EQ(transport.submits.size(), 0u);
}

TEST_F(Server, EachConnectAndSubscriptionCountsOnceUntilTakenBack) {
  Connected(0);
  TestClient& c = NewClient();
  // Each step is sent in order to the same server, so an answer depends on all the steps before
  // it.
  struct Step {
    WORD message;
    LRESULT answer;
  } const steps[] = {
      {OM_SNMP_DISCONNECT, 0}, {OM_TRAP_UNSUBSCRIBE, 0},  // neither connected nor subscribed
      {OM_SNMP_CONNECT, 1},    {OM_SNMP_CONNECT, 1},      {OM_SNMP_DISCONNECT, 1},  // one connection left
      {OM_TRAP_SUBSCRIBE, 1},  {OM_TRAP_UNSUBSCRIBE, 1},  {OM_TRAP_UNSUBSCRIBE, 0},
  };
  // Connections are counted: two connects and one disconnect leave one. Subscriptions end at none,
  // so the last unsubscribe answers 0.
  for (const Step& s : steps) EXPECT_EQ(ToServer(c, s.message), s.answer) << s.message;
  transport.PostUnit(SRVM_TRAP, 0, RequestUnit(0, 0));  // no subscriber: copied, freed, sent to nobody
  Settle();
  EXPECT_TRUE(c.received.empty());
  GSend(0, ServerId(), om::object::OM_DESTROY);
  Settle();
  // The connection that is left brings one closing notice, and the trap sent before has left no
  // message.
  EXPECT_EQ(MessagesOf(c), std::vector<WORD>{client::OM_SNMP_SERVER_CLOSING});
}

TEST_F(Server, InvalidSendersCannotConnectSubscribeOrSubmit) {
  Connected(0);
  const DWORD server = ServerId();
  // Both ids that name no object are tried; without a valid sender there is nobody to answer or to
  // notify.
  for (DWORD sender : {0u, 0xFFFFFFFFu}) {
    EXPECT_EQ(GSend(sender, server, OM_SNMP_CONNECT), 0);
    EXPECT_EQ(GSend(sender, server, OM_TRAP_SUBSCRIBE), 0);
    // The unit names some requester, but the sender is judged by itself, and the submit is refused
    // with -1.
    EXPECT_EQ(GSend(sender, server, OM_SNMP_SUBMIT, 1, reinterpret_cast<LPARAM>(FarBlockOf(RequestUnit(5, 1)))), -1);
  }
  Settle();
  EXPECT_TRUE(transport.submits.empty());
}

TEST_F(Server, BlocksWithABadPrefixOrTooShortForAUnitAreRefused) {
  Connected(1);
  TestClient& c = *clients[0];
  auto* forged = static_cast<BYTE*>(FarBlockOf(RequestUnit(c.ObjectId(), 1)));
  forged[0] = 0xFF;  // a prefix past the block
  EXPECT_EQ(ToServer(c, OM_SNMP_SUBMIT, 1, reinterpret_cast<LPARAM>(forged)), -1);
  // Three bytes cannot hold a unit, whatever they contain.
  EXPECT_EQ(ToServer(c, OM_SNMP_SUBMIT, 2, reinterpret_cast<LPARAM>(FarBlockOf({1, 2, 3}))), -1);
  Settle();
  EXPECT_TRUE(transport.submits.empty());
}

TEST_F(Server, AddressesComeAsFarBlocks) {
  Connected(1);
  const DWORD server = ServerId();
  for (LPARAM transportId : {1, 2}) {
    // The address comes back as a pointer in the result; transport 2 gives null, transport 1 a
    // block.
    auto* block = reinterpret_cast<BYTE*>(GSend(0, server, OM_SNMP_GET_LOCAL_ADDRESS, transportId));
    if (transportId != 1) {
      EXPECT_EQ(block, nullptr);
      continue;
    }
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], 8);
    EXPECT_EQ(block[4], 127);
    // The block belongs to the caller, who must free it.
    GLOBALFREEPOINTER(block);
  }
  auto* block = reinterpret_cast<BYTE*>(GSend(0, server, OM_SNMP_GET_DEFAULT_ADDRESS));
  ASSERT_NE(block, nullptr);
  GLOBALFREEPOINTER(block);
}

TEST_F(Server, ATransportWindowDestroyedDuringASynchronousCallIsGoneForTheClients) {
  Connected(2);
  // The window disappears while the server waits for the answer to its ping, so the server has to
  // look again after the call and not rely on what it knew before.
  transport.duringPing = [&] { DestroyWindow(transport.window); };
  TestClient& c = *clients[0];
  EXPECT_EQ(ToServer(c, OM_SNMP_PING), 0);
  Settle();
  // Both clients are told, though one of them alone made the call.
  for (TestClient* each : clients) EXPECT_EQ(MessagesOf(*each), std::vector<WORD>{client::OM_SNMP_SERVER_CLOSING});
  EXPECT_EQ(ToServer(c, OM_SNMP_SUBMIT, 1, reinterpret_cast<LPARAM>(FarBlockOf(RequestUnit(c.ObjectId(), 1)))), -1);
  EXPECT_EQ(ToServer(NewClient(), OM_SNMP_CONNECT), 0) << "no client joins a server without transport";
  // Destroying the server later tells nobody twice.
  GSend(0, ServerId(), om::object::OM_DESTROY);
  Settle();
  // Still the one closing notice from the lost transport; destroying the server has not added a
  // second.
  EXPECT_EQ(c.received.size(), 1u);
}

TEST_F(Server, ATransportTaskThatEndedIsGoneAtTheNextCall) {
  Connected(1);
  TestClient& c = *clients[0];
  // The task ends without any word to the server, which can notice it no sooner than its next
  // call.
  PostAppMessage(transportTask, WM_QUIT, 0, 0);
  Settle();
  ASSERT_FALSE(session->TaskAlive(transportTask));
  EXPECT_EQ(ToServer(c, OM_SNMP_SUBMIT, 3, reinterpret_cast<LPARAM>(FarBlockOf(RequestUnit(c.ObjectId(), 3)))), -1);
  Settle();
  // The refused submit above is the call that found the transport gone, and it also told the
  // connected client.
  EXPECT_EQ(MessagesOf(c), std::vector<WORD>{client::OM_SNMP_SERVER_CLOSING});
  EXPECT_EQ(ToServer(c, OM_SNMP_PING), 0);
}

// The one warning was shown with the module's help registered under "NETWARD" and the given help
// context held at the help manager while it was up; both are given back afterwards.
void ExpectWarningWithHelp(const fw_test::BoxAnswers& answers, const char* text, DWORD context) {
  // ASSERT, because the lines below read the first box.
  ASSERT_EQ(answers.boxes.size(), 1u);
  const fw_test::SeenBox& box = answers.boxes[0];
  EXPECT_NE(box.caption.find("SNMP Server"), std::string::npos) << box.caption;  // caption text 263
  bool shown = false;
  for (const std::string& t : box.texts) shown = shown || t.find(text) != std::string::npos;
  EXPECT_TRUE(shown) << text;
  EXPECT_EQ(box.context, context);
  const hostobjects::HelpState help = hostobjects::Help();
  // Two settings of the context: the one for the warning, then the earlier pair put back.
  ASSERT_EQ(help.contexts.size(), 2u);
  EXPECT_NE(help.contexts[0].first, 0u) << "the help id of the registration";
  EXPECT_EQ(help.contexts[0].second, context);
  EXPECT_EQ(help.contexts[1], (std::pair<DWORD, DWORD>{0, 0})) << "the previous pair back";
  EXPECT_TRUE(help.registered.empty()) << "the help registration is withdrawn";
}

// The plain fixture without a transport task, so registration has nobody to register with.
class NoTransport : public ServerFixture {};

TEST_F(NoTransport, RegistrationFailsWithText257AndLeavesNoClass) {
  // Must exist before RegisterPlugin, because the warning comes up during that call and has to be
  // answered there.
  fw_test::BoxAnswers answers;
  EXPECT_EQ(RegisterPlugin(), 0u);
  EXPECT_EQ(FindClass("SNMP Server"), 0u);
  ExpectWarningWithHelp(answers, "PORTKEP2 is not running", 0xC01D);
}

TEST_F(Server, ATransportThatRefusesTheClientLeavesNoClass) {
  // Set before the plug-in loads, since the server registers its window during registration. The
  // transport runs here but answers 0, which gives another text and help context than a missing
  // transport.
  transport.registerAnswer = 0;
  fw_test::BoxAnswers answers;
  EXPECT_EQ(RegisterPlugin(), 0u);
  EXPECT_EQ(FindClass("SNMP Server"), 0u);
  ExpectWarningWithHelp(answers, "its table of clients is full", 0xC01F);
}

}  // namespace
