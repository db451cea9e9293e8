// The request engine: submitted requests become datagrams with the program's own request ids,
// retransmitted on time-out until their tries are used up, one datagram in flight at a time;
// responses go back to their requester and traps to every client.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ber/message.h"
#include "client_table.h"
#include "comunit.h"
#include "engine_port.h"
#include "packet.h"
#include "timer_queue.h"
#include "wintypes.h"

struct EngineSettings {
  WORD remotePort = 161;
  // A response is taken only from the address its request went to; a multi-homed agent may answer
  // from another of its addresses, which this lets through.
  bool matchAnyAgentAddress = false;
};

// Statuses that reach a requester.
inline constexpr WORD ENGINE_NO_MEMORY = 257;
inline constexpr WORD ENGINE_TIMED_OUT = 258;
inline constexpr WORD ENGINE_UNDECODABLE = 263;

class RequestEngine {
 public:
  // firstRequestId: where the program's request ids start (a random value in the program).
  RequestEngine(EnginePort& port, ClientTable& clients, TimerQueue::Clock clock, EngineSettings settings,
                uint32_t firstRequestId);
  ~RequestEngine();
  RequestEngine(const RequestEngine&) = delete;
  RequestEngine& operator=(const RequestEngine&) = delete;

  // SRVM_SUBMIT: takes over the unit handle.
  void Submit(WORD handle, WORD cookie);
  // SRVM_DATAGRAM: a datagram received by the transport transportId; its buffers may be taken.
  void Datagram(WORD transportId, Packet& packet);
  // The timer tick: retransmits or fails every request whose time is up.
  void Tick();
  // Milliseconds until the next time-out, or -1 when nothing is pending.
  int64_t NextDue() { return timers_.NextDue(); }

  // Shut-down: every pending request is dropped without a reply.
  void DropAll();
  size_t Pending() const { return pending_.size(); }
  uint32_t NextRequestId() const { return nextRequestId_; }

 private:
  struct Record {
    uint32_t requestId = 0;
    ComUnit header;  // the header fields only; the parts are the vectors below
    std::vector<uint8_t> toAddress;
    std::vector<uint8_t> fromAddress;
    std::vector<uint8_t> message;
    uint64_t order = 0;  // place in the pending list
  };
  using List = std::list<Record>;

  Record* Find(uint32_t requestId);
  std::unique_ptr<Record> Unlink(uint32_t requestId);
  void Attempt(uint32_t requestId);
  void SendWaiting();
  void Send(Record& record);
  void Completion();
  void Complete(uint32_t requestId, WORD status);
  void Deliver(Record& record);
  void DeliverTrap(const Record& record);
  bool PackUnit(const Record& record, std::vector<uint8_t>& out) const;

  EnginePort& port_;
  ClientTable& clients_;
  EngineSettings settings_;
  TimerQueue timers_;
  List pending_;
  std::unordered_map<uint32_t, List::iterator> byId_;
  uint32_t nextRequestId_;
  uint64_t nextOrder_ = 0;
  // Requests due for a transmission, in list order (order -> request id).
  std::map<uint64_t, uint32_t> waiting_;
  uint64_t sendSerial_ = 0;
  bool sending_ = false;
  int inFlight_ = 0;  // datagrams handed to a transport and not yet completed: 0 or 1
  bool inSendLoop_ = false;
  ber::Message decoded_;
};
