// "Action": the base of every action, a broker object that does one thing with a trap event when
// the trap manager sends it OM_ACTION_EXECUTE; it counts how many severities and traps name it.
#pragma once

#include <string>

#include "om_messages.h"
#include "qvclassobject.h"

namespace alertvoy {

inline constexpr char kActionClassName[] = "Action";

class Action : public QVLeaf {
 public:
  explicit Action(DWORD classId) : QVLeaf(classId, 0) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;
  WORD UseCount() const { return useCount_; }

 private:
  WORD useCount_ = 0;
};

// The class "Action" itself: it makes no instances of its own.
class ActionClass : public QVClassObject {
 public:
  ActionClass() : QVClassObject(0, kActionClassName) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
};

// The class object of an action kind: its base class is "Action" and its display text a language
// text. OM_LOAD makes an instance (MakeInstance), registers it under the archive's number and has it
// load itself; an instance that fails to load is shut down. Kinds that the operator makes answer 1
// to OM_ACTION_CLASS_USER_MADE.
class ActionKindClass : public QVClassObject {
 public:
  ActionKindClass(const char* name, WORD displayText);
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 protected:
  virtual QVLeaf* MakeInstance() = 0;
  virtual LRESULT Create(LPARAM p1) { return QVClassObject::OnMessage(0, om::classobj::OM_CREATE, p1, 0); }
  virtual LRESULT CreateDefaults() { return 0; }
  virtual bool UserMade() const { return false; }
  // The one instance of a kind with a fixed instance, named by a language text; 1 when made, 0 when
  // the class has instances already or the new one could not be registered.
  LRESULT CreateFixedInstance(WORD objectName);

 private:
  LRESULT LoadAction(LPARAM archiveId, LPARAM number);
};

}  // namespace alertvoy
