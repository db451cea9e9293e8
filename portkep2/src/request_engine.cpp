#include "request_engine.h"

#include <new>

#include "ber/codec.h"
#include "comunit.h"
#include "invariant.h"
#include "srvm.h"

RequestEngine::RequestEngine(EnginePort& port, ClientTable& clients, TimerQueue::Clock clock,
                             EngineSettings settings, uint32_t firstRequestId)
    : port_(port), clients_(clients), settings_(settings), timers_(std::move(clock)),
      nextRequestId_(firstRequestId) {}

RequestEngine::~RequestEngine() = default;

RequestEngine::Record* RequestEngine::Find(uint32_t requestId) {
  auto it = byId_.find(requestId);
  return it == byId_.end() ? nullptr : &*it->second;
}

std::unique_ptr<RequestEngine::Record> RequestEngine::Unlink(uint32_t requestId) {
  auto it = byId_.find(requestId);
  if (it == byId_.end()) return nullptr;
  timers_.Cancel(requestId);
  auto record = std::make_unique<Record>(std::move(*it->second));
  waiting_.erase(record->order);
  pending_.erase(it->second);
  byId_.erase(it);
  return record;
}

void RequestEngine::Submit(WORD handle, WORD cookie) {
  std::span<uint8_t> block = port_.LockUnit(handle);
  WORD unitCookie = 0;
  if (block.size() < kComUnitHeaderSize || !GetUnitCookie(block.data(), &unitCookie) || unitCookie != cookie) {
    if (!block.empty()) port_.UnlockUnit(handle);
    port_.FreeUnit(handle);
    return;
  }
  Record record;
  bool taken = false;
  ComUnit unit;
  if (TakeApartComUnit(block, unit) == ComUnitStatus::Ok) {
    try {
      record.header = unit;
      record.header.toAddress = record.header.fromAddress = record.header.message = {};
      record.header.status = 0;
      record.toAddress.assign(unit.toAddress.begin(), unit.toAddress.end());
      record.fromAddress.assign(unit.fromAddress.begin(), unit.fromAddress.end());
      record.message.assign(unit.message.begin(), unit.message.end());
      taken = true;
    } catch (const std::bad_alloc&) {
    }
  }
  if (!taken) {
    // A unit that cannot be taken apart goes back as it came, marked 257.
    DWORD replyWindow = 0;
    GetUnitReplyWindow(block.data(), &replyWindow);
    SetUnitStatus(block.data(), ENGINE_NO_MEMORY);
    port_.UnlockUnit(handle);
    if (!port_.Post(LOWORD(replyWindow), SRVM_FAILED, cookie, handle)) port_.FreeUnit(handle);
    return;
  }
  port_.UnlockUnit(handle);
  port_.FreeUnit(handle);

  uint32_t id = nextRequestId_++;
  record.requestId = id;
  record.order = nextOrder_++;
  Record& r = pending_.emplace_back(std::move(record));
  byId_[id] = std::prev(pending_.end());

  // A trap carries no request-id: it is no request this engine can send.
  if (r.message.empty() || ber::Decode(r.message, decoded_) != ber::Status::Ok ||
      decoded_.pduType == ber::PduType::Trap) {
    decoded_.Clear();  // it may point into the message that goes with the record
    return Complete(id, ENGINE_UNDECODABLE);
  }
  decoded_.requestId = static_cast<int32_t>(id);
  std::vector<uint8_t> encoded;
  bool encodedOk = false;
  try {
    encodedOk = ber::Encode(decoded_, encoded) == ber::Status::Ok;
  } catch (const std::bad_alloc&) {
  }
  decoded_.Clear();
  if (!encodedOk) return Complete(id, ENGINE_NO_MEMORY);
  r.message = std::move(encoded);
  r.header.flags |= COMUNIT_IN_TRANSMISSION;
  Attempt(id);
}

void RequestEngine::Attempt(uint32_t requestId) {
  Record* r = Find(requestId);
  if (!r) return;
  if (r->header.tries == 0) return Complete(requestId, ENGINE_TIMED_OUT);
  --r->header.tries;
  timers_.Start(requestId, r->header.timeout);
  r->header.flags &= ~COMUNIT_IN_TRANSMISSION;
  waiting_[r->order] = requestId;
  SendWaiting();
}

// One datagram is under way at a time. The completion of a send usually runs inside it, so the next
// waiting request is taken up here, in a loop, rather than from the completion.
void RequestEngine::SendWaiting() {
  if (inSendLoop_) return;
  inSendLoop_ = true;
  while (!sending_ && !waiting_.empty()) {
    Record* next = Find(waiting_.begin()->second);
    waiting_.erase(waiting_.begin());
    if (!next) continue;
    next->header.flags |= COMUNIT_IN_TRANSMISSION;
    sending_ = true;
    Send(*next);
  }
  inSendLoop_ = false;
}

void RequestEngine::Send(Record& record) {
  uint32_t id = record.requestId;
  uint64_t serial = ++sendSerial_;
  Packet packet;
  try {
    packet.transportType = record.header.transportType;
    packet.tag = LOWORD(id);
    packet.port = settings_.remotePort;
    // A transport that completes twice, or late, must not let a second datagram under way.
    packet.completion = [this, serial](WORD, WORD) {
      if (serial != sendSerial_) return;
      TOLVEX_ASSERT(inFlight_ == 1);
      inFlight_ = 0;
      Completion();
    };
    packet.fromAddress = record.fromAddress;
    packet.toAddress = record.toAddress;
    packet.data = record.message;
  } catch (const std::bad_alloc&) {
    sending_ = false;
    return Complete(id, ENGINE_NO_MEMORY);
  }
  // One datagram in flight: the next goes only when this one's transport has completed it.
  TOLVEX_ASSERT(sending_ && inFlight_ == 0);
  inFlight_ = 1;
  port_.SendPacket(packet);
}

// The status of the send is not looked at: a datagram that did not go out is repaired by the time-out.
void RequestEngine::Completion() {
  sending_ = false;
  SendWaiting();
}

void RequestEngine::Tick() {
  timers_.Expire([this](uint32_t requestId) { Attempt(requestId); });
}

void RequestEngine::Datagram(WORD transportId, Packet& packet) {
  if (ber::Decode(packet.data, decoded_) != ber::Status::Ok) return;
  ber::PduType type = decoded_.pduType;
  uint32_t requestId = static_cast<uint32_t>(decoded_.requestId);
  DWORD timeStamp = decoded_.timeStamp;
  decoded_.Clear();

  if (type == ber::PduType::Trap) {
    Record trap;
    trap.header.userValue = timeStamp;
    trap.header.transportType = transportId;
    trap.header.flags = COMUNIT_IN_TRANSMISSION | COMUNIT_TRAP;
    trap.fromAddress = std::move(packet.fromAddress);
    trap.toAddress = std::move(packet.toAddress);
    trap.message = std::move(packet.data);
    return DeliverTrap(trap);
  }
  // Only a response, from the agent the request went to, ends a request.
  if (type != ber::PduType::GetResponse) return;
  Record* r = Find(requestId);
  if (!r || (!settings_.matchAnyAgentAddress && packet.fromAddress != r->toAddress)) return;

  std::unique_ptr<Record> reply;
  if (r->header.flags & COMUNIT_KEEP_OPEN) {
    // The request stays pending with its timer; the reply is a copy of its header.
    reply = std::make_unique<Record>();
    reply->requestId = r->requestId;
    reply->header = r->header;
  } else {
    reply = Unlink(requestId);
  }
  reply->header.status = 0;
  reply->header.flags |= COMUNIT_IN_TRANSMISSION;
  reply->header.transportType = transportId;
  reply->fromAddress = std::move(packet.fromAddress);
  reply->toAddress = std::move(packet.toAddress);
  reply->message = std::move(packet.data);
  Deliver(*reply);
}

void RequestEngine::Complete(uint32_t requestId, WORD status) {
  std::unique_ptr<Record> r = Unlink(requestId);
  if (!r) return;
  r->header.status = status;
  Deliver(*r);
}

bool RequestEngine::PackUnit(const Record& r, std::vector<uint8_t>& out) const {
  ComUnit u = r.header;
  u.toAddress = r.toAddress;
  u.fromAddress = r.fromAddress;
  u.message = r.message;
  try {
    return PackComUnit(u, out) == ComUnitStatus::Ok;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// The record is no longer in the pending list: a post may run other messages of the program.
void RequestEngine::Deliver(Record& record) {
  if (record.header.status != 0) record.message.clear();
  std::vector<uint8_t> unit;
  WORD handle = PackUnit(record, unit) ? port_.NewUnit(unit) : 0;
  HWND window = LOWORD(record.header.replyWindow);
  if (!handle) {
    port_.Post(window, SRVM_REPLY_LOST, record.header.cookie, static_cast<LPARAM>(record.header.requesterId));
    return;
  }
  if (!port_.Post(window, record.header.status ? SRVM_FAILED : SRVM_REPLY, record.header.cookie, handle))
    port_.FreeUnit(handle);
}

void RequestEngine::DeliverTrap(const Record& trap) {
  std::vector<uint8_t> unit;
  if (!PackUnit(trap, unit)) return;
  for (HWND client : clients_.Clients()) {
    WORD handle = port_.NewUnit(unit);
    if (!handle) break;
    if (!port_.Post(client, SRVM_TRAP, handle, 0)) port_.FreeUnit(handle);
  }
}

void RequestEngine::DropAll() {
  for (const Record& r : pending_) timers_.Cancel(r.requestId);
  pending_.clear();
  byId_.clear();
  waiting_.clear();
  sending_ = false;
  inFlight_ = 0;  // a datagram under way is given up; its late completion is not looked at
}
