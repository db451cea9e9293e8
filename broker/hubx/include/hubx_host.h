// The host side of the broker: what the host task's message loop, the desktop session and the
// tests call. Plug-ins use hubx.h only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hubx.h"

namespace hubx {

// Delivers the posts queued before this call, in posting order, and answers how many were
// handled. Posts made by the handlers wait for the next call, so an object that keeps posting
// to itself cannot hold the loop. The host task's message loop calls this once per turn and does
// not block waiting for window messages while PostsPending() is not 0.
size_t DispatchPosts();
size_t PostsPending();

// Queue limit (default 4096); a post beyond it fails with HUBX_ERR_QUEUE_FULL.
void SetPostLimit(size_t limit);
size_t PostLimit();

// Called by QVYIELD before it delivers posts: the desktop session lets its other tasks run here.
using YieldHook = void (*)();
void SetYieldHook(YieldHook hook);

// The host's connection objects: object 1 answers OM_GET_CURRENT_OBJECT with the current one
// (0, the local node, by default); SetObjectState posts each watcher of the object its reply
// message with param1 = object id and param2 = state (2 active, 3 inactive).
void SetCurrentObject(DWORD id);
void SetObjectState(DWORD objectId, WORD state);

// Registry look-ups for host code: the object pointer and class of a registered id.
void* ObjectPointer(DWORD id);
DWORD ClassOf(DWORD id);
bool IdInUse(DWORD id);
// Holds an object number for a registration to come: `wanted` when it is free, else the next
// free one (0 when none is). No other registration gets it; OM_REGISTER_OBJECT_AS with that
// number then takes it. The archive re-creates objects under their stored ids this way.
DWORD ReserveObjectId(DWORD wanted);
// Gives back a reservation that no registration took.
void ReleaseReservation(DWORD id);

struct Report {
  size_t outstandingParamStructs = 0;  // handed out and not freed
  size_t badFrees = 0;                 // HUBXFREEPARAMSTRUCT of a pointer not handed out
  size_t droppedPosts = 0;             // receiver gone before delivery
  size_t registeredObjects = 0;        // besides object 1
  size_t registeredClasses = 0;
};
Report GetReport();

// Out-of-structures simulation: the HUBXGETPARAMSTRUCT `n` calls from now answers null;
// negative switches it off.
void FailParamStructAfter(long n);

// Forgets every registration, queued post (their structures are freed), watch and counter.
void Reset();

}  // namespace hubx
