#include "snmp_gets.h"

#include <cstring>

#include "far_block.h"
#include "farpool.h"
#include "oidscope_messages.h"
#include "qvobjectfile.h"
#include "server_lookup.h"
#include "snmp_server_messages.h"
#include "stored_objects.h"
#include "timer_messages.h"
#include "timer_service.h"
#include "typed_address.h"

using namespace om::gets;
namespace srv = om::snmp_server;
namespace tmr = om::timer;

SnmpGetsObject::SnmpGetsObject(DWORD classId, std::unique_ptr<SnmpReq> request, DWORD serverChoice)
    : QVLeaf(classId, 0), template_(std::move(request)) {
  WORD registeredHere = 0;
  GetTimerQueObj(timerService_, registeredHere);
  if (NodeOf(serverChoice) != NodeOf(MAKE_GLOBAL_ID(0))) {
    remote_ = 1;
    server_ = serverChoice;
  } else if (LOWORD(serverChoice)) {
    server_ = MAKE_GLOBAL_ID(serverChoice);
  }
}

LRESULT SnmpGetsObject::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_QUERY_CLOSE: {
      // A refused close leaves the polling as it was.
      const LRESULT answer = QVLeaf::OnMessage(senderId, message, p1, p2);
      if (answer) RemoveTimers();
      return answer;
    }
    case OM_DESTROY:
      RemoveTimers();
      return QVLeaf::OnMessage(senderId, message, p1, p2);
    case OM_IS_PERSISTENT:
      return 0;
    case OM_SNMP_REPLY:
      return OnReply(p1, reinterpret_cast<void*>(p2));
    case OM_SNMP_FAILED:
      Completed(p1, LOWORD(p2));
      return 0;
    case OM_SNMP_REPLY_LOST:
      Completed(p1, kReplyLost);
      return 0;
    case OM_GETS_FIRST_VALUE:
      index_ = 0;
      return Value();
    case OM_GETS_NEXT_VALUE:
      ++index_;
      return Value();
    case OM_GETS_VALUE_AT:
      index_ = LOWORD(p1);
      return Value();
    case OM_GETS_SET_INTERVAL:
      interval_ = static_cast<DWORD>(p1);
      Restart();
      return 1;
    case OM_GETS_SET_TIMEOUT:
      template_->timeout = LOWORD(p1);
      return 1;
    case OM_GETS_SET_RETRIES:
      template_->retries = LOBYTE(p1);
      return 1;
    case OM_GETS_SET_COMMUNITY:
      return SetCommunity(p1);
    case OM_GETS_GET_REQUEST:
      return GetRequest();
    case OM_GETS_POLL:
      return PollTick();
    case OM_GETS_GET_ADDRESS:
      return Address(reinterpret_cast<BYTE*>(p1), static_cast<DWORD>(p2));
    case OM_GETS_SET_POLLING:
      SetPolling(p1 != 0);
      return 1;
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

void SnmpGetsObject::RemoveTimers() {
  if (IsValidObjectId(timerService_)) Send(timerService_, tmr::OM_TIMER_REMOVE_ALL, objectId_);
}

void SnmpGetsObject::Submit() {
  waiting_ = 1;
  if (!IsValidObjectId(server_)) server_ = FindSnmpServer(*this, remote_ != 0);
  if (!IsValidObjectId(server_)) {
    server_ = 0;
    SetStatus(kOwnFailure);
    waiting_ = 0;
    return;
  }
  template_->requester = MAKE_GLOBAL_ID(objectId_);
  template_->cookie = cookie_;
  void* block = EncodeRequestBlock(*template_);
  if (!block) {
    SetStatus(kOwnFailure);
    waiting_ = 0;
    return;
  }
  if (Post(server_, srv::OM_SNMP_SUBMIT, cookie_, reinterpret_cast<LPARAM>(block)) == -1) {
    GLOBALFREEPOINTER(block);  // a block whose post fails stays its sender's
    server_ = 0;
    waiting_ = 0;
  }
}

// The reply block is this object's whatever becomes of the reply. A reply is taken only with the
// current cookie and from the agent the template names.
LRESULT SnmpGetsObject::OnReply(LPARAM cookie, void* block) {
  if (static_cast<DWORD>(cookie) != cookie_) {
    if (!IsNullObjectId(block)) GLOBALFREEPOINTER(block);
    return 0;
  }
  DWORD decodeStatus = 0;
  std::unique_ptr<SnmpReq> reply(DecodeReplyBlock(block, &decodeStatus));
  if (decodeStatus == kNoCopy && !reply) {
    Post(objectId_, OM_SNMP_FAILED, cookie_, kNoCopy);
    return 0;
  }
  if (reply && !FromAgentOf(*reply, *template_)) return 0;
  ++cookie_;
  lastReply_.reset();
  if (!reply) {
    SetStatus(kOwnFailure);  // still waiting: the stall rule gives the request up
    return 0;
  }
  status_ = LOWORD(reply->GetErrorStatus());
  lastReply_ = std::move(reply);
  waiting_ = 0;
  return 1;
}

void SnmpGetsObject::Completed(LPARAM cookie, WORD status) {
  if (static_cast<DWORD>(cookie) != cookie_) return;
  ++cookie_;
  SetStatus(status);
  waiting_ = 0;
}

void SnmpGetsObject::SetStatus(WORD status) {
  if (status == 0) return;
  lastReply_.reset();
  status_ = status;
}

LRESULT SnmpGetsObject::Value() {
  if (!lastReply_) return MAKELONG(0, status_);
  // A reply without a binding list has no bindings.
  const int count = lastReply_->GetVarCount();
  if (count <= 0 || index_ >= static_cast<unsigned>(count)) return 0;
  const SnmpVar* binding = lastReply_->GetVar(index_);
  if (!binding) return 0;
  SnmpVar copy(*binding);
  const HGLOBAL handle = StoreToHandle(&copy);
  if (!handle) {
    SetStatus(kOwnFailure);
    return MAKELONG(0, status_);
  }
  return MAKELONG(handle, status_);
}

void SnmpGetsObject::Restart() {
  if (!polling_) return;
  RemoveTimers();
  if (interval_) {
    Send(timerService_, tmr::OM_TIMER_START_PERIODIC, static_cast<LPARAM>(interval_), OM_GETS_POLL);
    Submit();
  } else {
    Submit();
    waiting_ = 0;
  }
}

LRESULT SnmpGetsObject::PollTick() {
  if (++stall_ > kStallTicks) {
    // Given up: its answer, should it still come, is no longer awaited.
    waiting_ = 0;
    server_ = 0;
    ++cookie_;
  }
  if (waiting_) return 0;
  stall_ = 0;
  Submit();
  return 1;
}

void SnmpGetsObject::SetPolling(bool on) {
  if (on) {
    polling_ = 1;
    waiting_ = 0;
    Restart();
    return;
  }
  if (polling_) RemoveTimers();
  polling_ = 0;
  server_ = 0;
  ++cookie_;
}

LRESULT SnmpGetsObject::SetCommunity(LPARAM handle) {
  if (!LOWORD(handle)) return 0;
  std::unique_ptr<OctetString> community = LoadStored<OctetString>(static_cast<HGLOBAL>(LOWORD(handle)));
  if (!community) return 0;
  delete template_->community;
  template_->community = community.release();
  return 1;
}

LRESULT SnmpGetsObject::GetRequest() { return StoreToHandle(template_.get()); }

LRESULT SnmpGetsObject::Address(BYTE* address, DWORD origin) {
  if (IsNullObjectId(address)) return 0;
  const OctetString* agent = template_->GetAddress();
  BYTE ip[4] = {};
  if (agent) std::memcpy(ip, agent->GetData(), agent->GetLength() < 4 ? agent->GetLength() : 4);
  TypedAddress filled;
  filled.SetIpAddress(ip, origin);
  std::memcpy(address, &filled, sizeof filled);
  return 1;
}
