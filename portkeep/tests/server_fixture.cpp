/*
 * Runs a broker session for each test and checks at the end that nothing is left in it. SetUp
 * makes the session and registers the host's classes and the test's own client class; a test then
 * loads the plug-in and creates clients. Messages reach a client through the gate and OnMessage,
 * which copies them into its received list. TearDown undoes everything in a fixed order, since the
 * broker's counts and the session's leak report are only meaningful once objects, plug-in and
 * classes are gone.
 */
#include "server_fixture.h"

#include <cstring>

#include "farpool.h"
#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"

#ifndef PORTKEEP_PATH
#error PORTKEEP_PATH names the plug-in
#endif

namespace {

QV_EXPORT LRESULT TESTCLIENTGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

class TestClientClass : public QVClassObject {
 public:
  TestClientClass() : QVClassObject(0, "Test Client") {}
  DWORD Add(QVLeaf* client) { return RegisterInstance(client, 0); }
};

// Set anew by each SetUp and not cleared by TearDown, so NewClient may be used only between the
// two.
TestClientClass* clientClassObject = nullptr;

}  // namespace

LRESULT TestClient::OnMessage(DWORD sender, WORD message, LPARAM p1, LPARAM p2) {
  using namespace om::snmp_client;
  if (message == OM_SNMP_REPLY || message == OM_SNMP_FAILED || message == OM_SNMP_REPLY_LOST ||
      message == OM_SNMP_SERVER_CLOSING || message == OM_TRAP) {
    Received r{sender, message, p1, p2, {}};
    // A trap carries its block in p1 and a reply in p2; for the other messages 0 means there is
    // none to copy.
    const LPARAM blockArg = message == OM_TRAP ? p1 : (message == OM_SNMP_REPLY ? p2 : 0);
    if (blockArg) {
      const auto* b = reinterpret_cast<const BYTE*>(blockArg);
      DWORD size;
      // The size counts its own four bytes: a block of size 9 holds 5 bytes of data, from b + 4 up
      // to b + 9.
      std::memcpy(&size, b, 4);
      r.block.assign(b + 4, b + size);
    }
    received.push_back(std::move(r));
    // Only a reply's block is freed here, a trap's is just copied. After this the recorded p2 is a
    // dead pointer; tests must read r.block.
    if (message == OM_SNMP_REPLY) GLOBALFREEPOINTER(reinterpret_cast<void*>(p2));  // the requester's
    if (onMessage) onMessage(*this, message);
    return 1;
  }
  return QVLeaf::OnMessage(sender, message, p1, p2);
}

std::vector<BYTE> RequestUnit(DWORD requester, WORD cookie, WORD status) {
  const uint8_t to[4] = {127, 0, 0, 1};
  const uint8_t message[5] = {0x30, 0x03, 0x02, 0x01, 0x00};
  ComUnit u;
  u.transportType = COMUNIT_TRANSPORT_UDP;
  u.requesterId = requester;
  u.cookie = cookie;
  u.status = status;
  u.timeout = 1000;
  u.tries = 2;
  u.toAddress = to;
  u.message = message;
  std::vector<uint8_t> out;
  PackComUnit(u, out);
  return out;
}

void* FarBlockOf(const std::vector<BYTE>& data) {
  auto* b = static_cast<BYTE*>(GLOBALALLOCPOINTER(static_cast<DWORD>(data.size() + 4)));
  // The prefix includes itself, as OnMessage expects: 5 bytes of data give 9.
  const DWORD size = static_cast<DWORD>(data.size() + 4);
  std::memcpy(b, &size, 4);
  std::memcpy(b + 4, data.data(), data.size());
  return b;
}

void ServerFixture::SetUp() {
  // Options is virtual, so a derived fixture can choose another clock.
  session = std::make_unique<win::Session>(Options());
  hubx::Reset();
  hubx::SetYieldHook([] { Yield(); });
  ASSERT_TRUE(hostobjects::RegisterHostClasses());
  clientClassObject = new TestClientClass;
  clientClass = clientClassObject->Register(&TESTCLIENTGATE);
  ASSERT_TRUE(IsValidObjectId(clientClass));
}

void ServerFixture::TearDown() {
  for (const char* name : {"SNMP Server", "Test Client"})
    if (DWORD cls = FindClass(name)) ShutDownObject(cls);
  // Work still queued for the plug-in's objects has to run while its code is loaded.
  Settle();
  if (plugin) {
    FreeLibrary(plugin);
    plugin = 0;
  }
  for (const char* name : {"DLL Sheet", "Help Manager Class", "Class ShutDown", "HWND Map", "Tolvex"})
    if (DWORD cls = FindClass(name)) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
  hubx::DispatchPosts();
  // Read before hubx::Reset, which starts the broker afresh.
  EXPECT_EQ(hubx::GetReport().registeredObjects, 0u);
  EXPECT_EQ(hubx::GetReport().outstandingParamStructs, 0u);
  session->Shutdown(1000);
  EXPECT_EQ(session->LeakReport(), std::vector<std::string>{});
  session.reset();
  hubx::Reset();
}

DWORD ServerFixture::RegisterPlugin() {
  plugin = LoadLibrary(PORTKEEP_PATH);
  // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value; a
  // missing export therefore yields 0.
  EXPECT_GT(plugin, 32);
  auto registerDll = reinterpret_cast<DWORD (*)()>(reinterpret_cast<void*>(GetProcAddress(plugin, "QV_REGISTERDLL")));
  EXPECT_NE(registerDll, nullptr);
  return registerDll ? registerDll() : 0;
}

TestClient& ServerFixture::NewClient() {
  auto* c = new TestClient(clientClass);
  clientClassObject->Add(c);
  clients.push_back(c);
  return *c;
}

// One quiet look is not enough: the tasks run once more and may post again, so it returns early
// only if the queue is still empty after that. After 100 rounds it returns without reporting a
// failure.
void ServerFixture::Settle() {
  for (int i = 0; i < 100; ++i) {
    session->RunUntilIdle();
    if (hubx::DispatchPosts() == 0 && hubx::PostsPending() == 0) {
      session->RunUntilIdle();
      if (hubx::PostsPending() == 0) return;
    }
  }
}

LRESULT ServerFixture::ToServer(TestClient& from, WORD message, LPARAM p1, LPARAM p2) {
  return from.Send(ServerId(), message, p1, p2);
}

// Only queues the message; the server sees it when the posts are next dispatched, for instance by
// Settle.
LRESULT ServerFixture::PostToServer(TestClient& from, WORD message, LPARAM p1, LPARAM p2) {
  return from.Post(ServerId(), message, p1, p2);
}

DWORD ServerFixture::ServerId() const { return GetInstanceOfClass("SNMP Server", 0); }
