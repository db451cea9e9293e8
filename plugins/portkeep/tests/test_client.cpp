#include "test_client.h"

#include <cstring>

#include "comunit.h"
#include "farpool.h"
#include "qvclassobject.h"
#include "snmp_server_messages.h"

namespace {

QV_EXPORT LRESULT TESTCLIENTGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

class TestClientClass : public QVClassObject {
 public:
  TestClientClass() : QVClassObject(0, "Test Client") {}
  DWORD Add(QVLeaf* client) { return RegisterInstance(client, 0); }
};

TestClientClass* clientClassObject = nullptr;

}  // namespace

DWORD RegisterTestClientClass() {
  clientClassObject = new TestClientClass;
  return clientClassObject->Register(&TESTCLIENTGATE);
}

TestClient& NewTestClient() {
  auto* c = new TestClient(clientClassObject->ObjectId());
  clientClassObject->Add(c);
  return *c;
}

LRESULT TestClient::OnMessage(DWORD sender, WORD message, LPARAM p1, LPARAM p2) {
  using namespace om::snmp_client;
  if (message == OM_SNMP_REPLY || message == OM_SNMP_FAILED || message == OM_SNMP_REPLY_LOST ||
      message == OM_SNMP_SERVER_CLOSING || message == OM_TRAP) {
    Received r{sender, message, p1, p2, {}};
    const LPARAM blockArg = message == OM_TRAP ? p1 : (message == OM_SNMP_REPLY ? p2 : 0);
    if (blockArg) {
      const auto* b = reinterpret_cast<const BYTE*>(blockArg);
      DWORD size;
      std::memcpy(&size, b, 4);
      r.block.assign(b + 4, b + size);
    }
    received.push_back(std::move(r));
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
  const DWORD size = static_cast<DWORD>(data.size() + 4);
  std::memcpy(b, &size, 4);
  std::memcpy(b + 4, data.data(), data.size());
  return b;
}

