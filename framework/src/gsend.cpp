/*
 * Sends or posts broker messages by filling a parameter block and handing it to the broker. Two
 * counters record the calls in progress and the deletions still queued; __GSENDPOST_READYTOFREE
 * reports whether both are zero.
 */
#include "gsend.h"

namespace {
// A count, not a flag: a receiver may call GSend again before the outer call returns.
WORD pendingCalls = 0;      // this module's GSend/GPost calls in progress
size_t queuedDeletions = 0;  // objects of this module to be deleted from the message loop
}

namespace qv {

// Each call needs one matching DeletionDone, or the module never reports itself ready.
void DeletionQueued() { ++queuedDeletions; }
void DeletionDone() { --queuedDeletions; }

LRESULT BrokerCall(bool post, DWORD senderId, DWORD receiverId, WORD message, LPARAM p1, LPARAM p2) {
  PARAMSTRUCT* ps = HUBXGETPARAMSTRUCT();
  if (!ps) return -1;
  ps->reserved[0] = ps->reserved[1] = ps->reserved[2] = 0;
  ps->senderId = senderId;
  ps->receiverId = receiverId;
  ps->message = message;
  ps->param1 = p1;
  ps->param2 = p2;
  // Only a sent block is given back here; a posted one is left with the broker.
  if (post) return _PPOST_MESSAGE(ps);
  LRESULT reply = _PSEND_MESSAGE(ps);
  HUBXFREEPARAMSTRUCT(ps);
  return reply;
}

}  // namespace qv

LRESULT GSend(DWORD senderId, DWORD receiverId, WORD message, LPARAM p1, LPARAM p2) {
  ++pendingCalls;
  LRESULT reply = qv::BrokerCall(false, senderId, receiverId, message, p1, p2);
  --pendingCalls;
  return reply;
}

LRESULT GPost(DWORD senderId, DWORD receiverId, WORD message, LPARAM p1, LPARAM p2) {
  ++pendingCalls;
  LRESULT reply = qv::BrokerCall(true, senderId, receiverId, message, p1, p2);
  --pendingCalls;
  return reply;
}

QV_EXPORT WORD __GSENDPOST_READYTOFREE(void) { return pendingCalls == 0 && queuedDeletions == 0; }
