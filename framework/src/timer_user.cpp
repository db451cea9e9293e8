/*
 * Gives plain functions a callback interface to the shared timer object. CreateTimerUser makes a
 * TimerQueUser that holds the callback. The start functions send it a request, which it forwards
 * under its own id, so the ticks come back to it and run the callback. DestroyTimerUser ends the
 * user first and then its class, if no instance is left.
 */
#include <new>

#include "gsend.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvclassobject.h"
#include "timer_messages.h"
#include "timer_service.h"

using namespace om::timer;

namespace {

constexpr char kUserClass[] = "QV Timer Use";

class TimerQueUser : public QVLeaf {
 public:
  TimerQueUser(DWORD classId, TimerCallback callback, LPARAM argument)
      : QVLeaf(classId, 0), callback_(callback), argument_(argument) {}

  // May register the timer class and create the timer object as a side effect. registeredClass_
  // then records whether this user has to take the class down.
  bool Connect() {
    timerClassId_ = GetTimerQueObj(timerId_, registeredClass_);
    return IsValidObjectId(timerClassId_) && IsValidObjectId(timerId_);
  }

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    switch (message) {
      case OM_TIMER_USER_TICK:
        if (callback_) callback_(argument_);
        return 1;
      case OM_TIMER_ADD_ONCE:
      case OM_TIMER_ADD_PERIODIC:
      case OM_TIMER_REMOVE:
      case OM_TIMER_START_ONCE:
      case OM_TIMER_START_PERIODIC:
      case OM_TIMER_BUSY:
      case OM_TIMER_ADD_ONCE_B:
      case OM_TIMER_ADD_PERIODIC_B:
      case OM_TIMER_REMOVE_B:
      case OM_TIMER_START_ONCE_B:
      case OM_TIMER_START_PERIODIC_B:
        // Send makes this user the sender, and the timer object takes the sender of a start
        // message as the receiver of its ticks.
        return Send(timerId_, message, p1, p2);
      case OM_DESTROY: {
        // The callback goes first, so a tick that arrives during the teardown calls nothing.
        callback_ = nullptr;
        if (IsValidObjectId(timerId_)) Send(timerId_, OM_TIMER_REMOVE_ALL, objectId_);
        // The user that registered the timer class takes it down, timer object and all: the class's
        // gate and the timer procedure are this module's code, which goes with the module.
        if (registeredClass_ && IsValidObjectId(timerClassId_)) Send(timerClassId_, om::classobj::OM_SHUT_DOWN_CLASS);
        return QVLeaf::OnMessage(senderId, message, p1, p2);
      }
      default:
        return QVLeaf::OnMessage(senderId, message, p1, p2);
    }
  }

 private:
  TimerCallback callback_;
  LPARAM argument_;
  DWORD timerId_ = 0, timerClassId_ = 0;
  WORD registeredClass_ = 0;
};

constexpr DescriptionRow kUserRows[] = {
    {DESC_MESSAGE, OM_TIMER_USER_TICK, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_LONG, 0},
    {DESC_END_ENTRY, 0, 0}, {DESC_END_TABLE, 0, 0},
};

class TimerUserClass : public QVClassObject {
 public:
  TimerUserClass() : QVClassObject(0, kUserClass) { SetInstanceRows(kUserRows); }
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    if (message != om::classobj::OM_CREATE) return QVClassObject::OnMessage(senderId, message, p1, p2);
    auto* user = new (std::nothrow) TimerQueUser(objectId_, reinterpret_cast<TimerCallback>(p1), p2);
    DWORD id = CreateInstance(user);
    if (!id) return 0;
    if (user->Connect()) return id;
    // The user's own OM_DESTROY handling also shuts down a timer class that it registered before
    // the connection failed.
    Send(id, OM_DESTROY);
    return 0;
  }
};

DWORD NewTimerUser() {
  return FindOrRegisterClass(kUserClass, &QVTIMOBJUSECLASSGATE,
                             [] { return static_cast<QVClassObject*>(new (std::nothrow) TimerUserClass); });
}

// p1 carries the interval and p2 the message the timer is to send back, which OnMessage turns into
// the callback. A null user and an invalid reply both come out as 0.
DWORD UserCall(DWORD userId, WORD message, DWORD ticks) {
  if (IsNullObjectId(userId)) return 0;
  auto handle = static_cast<DWORD>(GSend(0, userId, message, ticks, OM_TIMER_USER_TICK));
  return IsValidObjectId(handle) ? handle : 0;
}

}  // namespace

// Returns the class id even when no user could be made. userId is 0 then, and DestroyTimerUser can
// still be given both values to take an empty class away.
DWORD CreateTimerUser(DWORD& userId, TimerCallback callback, LPARAM argument) {
  userId = 0;
  DWORD cls = NewTimerUser();
  if (!cls) return 0;
  auto id = static_cast<DWORD>(GSend(0, cls, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(callback), argument));
  userId = IsValidObjectId(id) ? id : 0;
  return cls;
}

void DestroyTimerUser(DWORD userId, DWORD classId) {
  // The user goes before the instances are counted, so that the last user takes its class along.
  if (IsValidObjectId(userId)) GSend(0, userId, OM_DESTROY);
  if (IsValidObjectId(classId) && GSend(0, classId, om::classobj::OM_COUNT_INSTANCES) == 0)
    GSend(0, classId, OM_DESTROY);
}

DWORD StartTimer(DWORD userId, DWORD ticks) { return UserCall(userId, OM_TIMER_START_ONCE, ticks); }
DWORD StartPeriodicTimer(DWORD userId, DWORD ticks) { return UserCall(userId, OM_TIMER_START_PERIODIC, ticks); }
// Unheld timers live on queue B and run on during a hold. Their handles are known to that queue
// alone, so StopUnheldTimer has to end them, not StopTimer.
DWORD StartUnheldTimer(DWORD userId, DWORD ticks) { return UserCall(userId, OM_TIMER_START_ONCE_B, ticks); }
DWORD StartPeriodicUnheldTimer(DWORD userId, DWORD ticks) {
  return UserCall(userId, OM_TIMER_START_PERIODIC_B, ticks);
}

LRESULT StopTimer(DWORD userId, DWORD handle) {
  return IsNullObjectId(userId) ? 0 : GSend(0, userId, OM_TIMER_REMOVE, handle);
}
LRESULT StopUnheldTimer(DWORD userId, DWORD handle) {
  return IsNullObjectId(userId) ? 0 : GSend(0, userId, OM_TIMER_REMOVE_B, handle);
}

QV_EXPORT LRESULT QVTIMOBJUSECLASSGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
