// "SNMP GETS": repeats one SNMP request against one agent on the timer service's ticks and keeps
// the bindings of the last good reply for its owner ("Snmp Var", the rows of "SNMP TAB").
#pragma once

#include <memory>

#include "qvleaf.h"
#include "snmp_req.h"

class SnmpGetsObject : public QVLeaf {
 public:
  // Takes the template; serverChoice is OM_CREATE's param2 (a global id, see the class).
  SnmpGetsObject(DWORD classId, std::unique_ptr<SnmpReq> request, DWORD serverChoice);

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

  // The statuses of the last request besides the agent's error status and the transport's.
  static constexpr WORD kOwnFailure = 0xFFFF;  // -1: could not submit or decode
  static constexpr WORD kReplyLost = 264;
  static constexpr WORD kNoCopy = 257;
  // Ticks a request may stay unanswered before it is given up.
  static constexpr WORD kStallTicks = 30;

 private:
  void Submit();
  LRESULT OnReply(LPARAM cookie, void* block);
  void Completed(LPARAM cookie, WORD status);
  void SetStatus(WORD status);
  LRESULT Value();
  void Restart();
  LRESULT PollTick();
  void SetPolling(bool on);
  LRESULT SetCommunity(LPARAM handle);
  LRESULT GetRequest();
  LRESULT Address(BYTE* address, DWORD origin);
  void RemoveTimers();

  std::unique_ptr<SnmpReq> template_;
  std::unique_ptr<SnmpReq> lastReply_;
  DWORD timerService_ = 0;
  DWORD server_ = 0;
  WORD waiting_ = 0;  // a submitted request is not answered yet
  WORD remote_ = 0;
  WORD index_ = 0;
  WORD stall_ = 0;
  WORD status_ = kOwnFailure;
  WORD cookie_ = 0;
  DWORD interval_ = 0;
  WORD polling_ = 1;
};
