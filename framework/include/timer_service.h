// The timer service: one "QV Timer Class" object keeps two delta queues of client timers (A,
// which can be held, and B) on one application timer of 55 ms and tells each client by a broker
// message of its choice when its time has come.
#pragma once

#include "qvleaf.h"

// What the timer service needs of the desktop session and the language library. By default the
// session's application timer, RCDATA "TMQ_ERR_SCRIPT" of the resource module and a warning box.
// Each module holds its own; tests put theirs in (null: back to the default).
struct TimerPlatform {
  UINT (*setTimer)(UINT milliseconds, void (*procedure)());  // an application timer; 0 refused
  BOOL (*killTimer)(UINT timerId);
  LONG (*errorTextBase)();        // first word of RCDATA "TMQ_ERR_SCRIPT"; -1 when missing
  void (*warning)(WORD textNumber);  // the language text as a warning box "WARNING", no owner
};
void SetTimerPlatform(const TimerPlatform* platform);

// `TimerRequest`, passed by far pointer with 32, 33, 42 and 43: read byte by byte.
struct TimerRequest {
  DWORD receiverId;
  DWORD interval;  // ticks
  WORD message;
};
inline constexpr size_t kTimerRequestSize = 10;

DWORD RegisterClassTimerQueObj();
DWORD FindTimerQueObj();
// Finds or registers the class (registeredHere = 1 when registered now) and finds or creates the
// timer object (-1 when the class could not be had). The class id.
DWORD GetTimerQueObj(DWORD& instanceId, WORD& registeredHere);

QV_EXPORT LRESULT TIMERQUEOBJGATE(void* object, PARAMSTRUCT* ps);

// "QV Timer Use" objects turn a tick into a call of a function of the client.
using TimerCallback = void (*)(LPARAM argument);

// A new timer user calling `callback`; the id of "QV Timer Use" (0 on failure, userId 0 too).
DWORD CreateTimerUser(DWORD& userId, TimerCallback callback, LPARAM argument);
// Destroys the user, and the class object once it has no users left.
void DestroyTimerUser(DWORD userId, DWORD classId);
// Timers of a user, in ticks of 55 ms: the handle, 0 when refused or for an invalid user.
DWORD StartTimer(DWORD userId, DWORD ticks);
DWORD StartPeriodicTimer(DWORD userId, DWORD ticks);
DWORD StartUnheldTimer(DWORD userId, DWORD ticks);          // on queue B, which is never held
DWORD StartPeriodicUnheldTimer(DWORD userId, DWORD ticks);
LRESULT StopTimer(DWORD userId, DWORD handle);
LRESULT StopUnheldTimer(DWORD userId, DWORD handle);

QV_EXPORT LRESULT QVTIMOBJUSECLASSGATE(void* object, PARAMSTRUCT* ps);
