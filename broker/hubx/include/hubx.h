// HUBX, the host's object broker: numbers broker objects and classes with 32-bit global ids and
// carries each message to the gate of the receiver's class. Every plug-in links against it; the
// broker's names have C linkage.
//
// Ids: 0 and -1 are never valid; object 1 is the host registry; the low word is the number
// (objects 1..0x7FFF, classes 0x8000..0xFFFE) and bits 0-9 of the high word name the node, which
// is 0 for this single-node host.
#pragma once

#include "wintypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// One broker message. Ids are 32-bit; param1, param2 and results are pointer-wide, since they
// carry far pointers as often as numbers.
typedef struct tagPARAMSTRUCT {
  WORD reserved[3];  // cleared by the sender
  DWORD senderId;
  DWORD receiverId;
  WORD message;
  LPARAM param1;
  LPARAM param2;
} PARAMSTRUCT, FAR* LPPARAMSTRUCT;

// A class's gate: called with the object pointer registered for the receiver and the message.
typedef LRESULT(CALLBACK* GATEPROC)(void* object, PARAMSTRUCT* ps);

// A fresh, zeroed PARAMSTRUCT, or null when none is left (the caller then sends nothing).
PARAMSTRUCT* HUBXGETPARAMSTRUCT(void);
// Gives a structure back after a send; never after a post (the broker frees posted ones).
void HUBXFREEPARAMSTRUCT(PARAMSTRUCT* ps);

// Delivers at once: the gate's result, or -1 when ps or the receiver is not valid.
LRESULT _PSEND_MESSAGE(PARAMSTRUCT* ps);
// Queues for delivery in posting order from the host task's message loop; the broker frees ps
// whether or not the post succeeds. 1 when queued, -1 when not (ERROR_CODE tells why).
LRESULT _PPOST_MESSAGE(PARAMSTRUCT* ps);

// 16-bit code of the last failure (HUBX_ERR_...).
WORD ERROR_CODE(void);
// The global id of a local number: the local node goes into the node bits when they are 0.
DWORD MAKE_GLOBAL_ID(DWORD id);
// Lets the other tasks run, then delivers the broker's queued posts. Post retry loops call it.
void QVYIELD(void);

// Host extension: runs fn(arg) from the message loop, in order with the posts queued before it,
// once no handler of the current turn is on the stack any more. Objects destroyed in the middle
// of one of their own sends are deleted this way.
void HUBXDEFERCALL(void (*fn)(void*), void* arg);

#ifdef __cplusplus
}
#endif

// Error codes of ERROR_CODE.
#define HUBX_ERR_NONE 0x0000
#define HUBX_ERR_NO_PARAMSTRUCT 0xFF01  // no structure left
#define HUBX_ERR_BAD_PARAMSTRUCT 0xFF02 // null, not the broker's, already freed or posted
#define HUBX_ERR_NO_RECEIVER 0xFF03     // receiver id not registered
#define HUBX_ERR_BAD_MESSAGE 0xFF04     // object 1 does not know the message
#define HUBX_ERR_REFUSED 0xFF05         // a registration was refused
#define HUBX_ERR_NO_MEMORY 0xFF06       // FARPOOL refused a reply block
#define HUBX_ERR_QUEUE_FULL 0xFF0C      // a post was not queued

#define HUBX_REGISTRY_ID 1u
#define HUBX_FIRST_CLASS_ID 0x8000u
#define HUBX_LAST_CLASS_ID 0xFFFEu
#define HUBX_LAST_OBJECT_ID 0x7FFFu
