/*
 * Drives an operation through the road's server: each submitted block is posted there, and the
 * message that comes back is turned into OnReply or OnFailure with the cookie from its first
 * parameter. Messages that arrive while no operation is set are ignored.
 */
#include "road_client.h"

#include <cstring>

#include "om_messages.h"
#include "snmp_server_messages.h"
#include "snmp_settings.h"

RoadClient::RoadClient(Road& road) : road_(road), client_(NewTestClient()), agent_(ReadSnmpSettings(1)) {
  const BYTE loopback[4] = {127, 0, 0, 1};
  agent_->SetTransport(1);
  agent_->SetAddress(new OctetString(loopback, 4));
  agent_->SetName("localhost");
  agent_->SetRequester(client_.ObjectId());
  client_.onMessage = [this](TestClient& c, WORD message) {
    using namespace om::snmp_client;
    if (!op_) return;
    const Received& r = c.received.back();
    const WORD cookie = LOWORD(r.p1);
    if (message == OM_SNMP_REPLY) {
      HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, static_cast<DWORD>(r.block.size()));
      if (!r.block.empty()) std::memcpy(GlobalLock(h), r.block.data(), r.block.size());
      GlobalUnlock(h);
      op_->OnReply(cookie, h);
    } else if (message == OM_SNMP_FAILED) {
      op_->OnFailure(cookie, static_cast<DWORD>(r.p2));
    } else if (message == OM_SNMP_REPLY_LOST) {
      // A lost reply brings no status of its own, so 264 is supplied here.
      op_->OnFailure(cookie, 264);
    }
  };
}

LRESULT RoadClient::SubmitRequest(WORD cookie, void* block) {
  // The block is passed on undecoded, so the cookie is recorded in place of a dotted name.
  submittedNames.push_back(std::to_string(cookie));
  return client_.Post(road_.Server(), om::snmp_server::OM_SNMP_SUBMIT, cookie, reinterpret_cast<LPARAM>(block));
}

bool RoadClient::WaitForEnd(size_t before, DWORD limitMs) {
  const DWORD until = GetTickCount() + limitMs;
  while (Ends() == before && GetTickCount() < until) road_.WaitFor(client_, client_.received.size());
  return Ends() != before;
}
