// The actions with fixed instances, made at the first registration: "Warning Sounds" (one instance
// per entry of the language library's "SoundTypes"), "Trap Window" and "Trap Database".
#pragma once

#include "action.h"

namespace alertvoy {

class ActionBeep : public Action {
 public:
  ActionBeep(DWORD classId, WORD beepType) : Action(classId), beepType_(beepType) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

 private:
  WORD beepType_;  // what MessageBeep is given
};

// Hands the event's text to the host's trap window.
class ActionTrapLine : public Action {
 public:
  using Action::Action;
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
};

// Hands the event to the trap browser as a TrapDbRecord, for the trap file.
class ActionTrapBase : public Action {
 public:
  using Action::Action;
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  LRESULT SendRecord(LPARAM event);
};

class ActionBeepClass : public ActionKindClass {
 public:
  ActionBeepClass();

 protected:
  QVLeaf* MakeInstance() override;
  LRESULT Create(LPARAM) override { return 0; }
  LRESULT CreateDefaults() override;
};

class ActionTrapLineClass : public ActionKindClass {
 public:
  ActionTrapLineClass();

 protected:
  QVLeaf* MakeInstance() override;
  LRESULT CreateDefaults() override;
};

class ActionTrapBaseClass : public ActionKindClass {
 public:
  ActionTrapBaseClass();

 protected:
  QVLeaf* MakeInstance() override;
  LRESULT CreateDefaults() override;
};

}  // namespace alertvoy
