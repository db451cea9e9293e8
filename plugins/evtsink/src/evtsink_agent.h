// "SNMP Trap Maintainer": the one object that subscribes to traps at an "SNMP Server", turns each
// into a TrapEvent for the trap manager, and keeps the "SNMP Traps" agent's table equal to the MIB's
// traps: MIB trap record i (0-based) has trap id trapCount - i, so the last one has id 1.
#pragma once

#include <memory>
#include <vector>

#include "mib_access.h"
#include "qvclassobject.h"

class SnmpReq;
struct TrapEvent;

namespace evtsink {

class EvtSinkAgentObject : public QVLeaf {
 public:
  EvtSinkAgentObject(DWORD classId, WORD& mibStatus);
  ~EvtSinkAgentObject() override;
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

  // Counts the MIB's traps; with push, fills the agent's table from them: without compare it adds
  // every trap, with compare it first leaves an equal table alone and otherwise removes exactly the
  // traps the agent lists. FALSE only when the name buffer cannot be had.
  BOOL TableSync(bool push, bool compare);
  // Subscribes at the first "SNMP Server" there is (this node first, then any node).
  void SubscribeAtServer();
  BOOL BuildTrapEvent(TrapEvent& event, const SnmpReq& trap, DWORD origin);
  WORD TrapCount() const { return trapCount_; }

 private:
  LRESULT OnTrap(const void* block, DWORD senderId);
  LRESULT Subscribe(DWORD server);
  LRESULT Unsubscribe(DWORD server);
  LRESULT QueryClose();
  LRESULT SendToManager(const TrapEvent& event);

  std::vector<DWORD> servers_;
  std::vector<WORD> useCounts_;
  DWORD alertVoyagerId_ = 0;
  WORD trapCount_ = 0;
  std::unique_ptr<MibAccess> mib_;
};

class EvtSinkAgentObjectClass : public QVClassObject {
 public:
  EvtSinkAgentObjectClass();
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  LRESULT Create(WORD restore);
  LRESULT Resync();
};

}  // namespace evtsink
