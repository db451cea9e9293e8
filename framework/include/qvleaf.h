// QVLeaf: the broker part of every object that other objects address through the broker.
#pragma once

#include <string>

#include "hubx.h"
#include "qvexport.h"

// 0 and -1 are never valid ids; the same test serves far pointers (null or all bits set).
inline BOOL IsValidObjectId(DWORD id) { return id != 0 && id != 0xFFFFFFFFu; }
inline BOOL IsNullObjectId(DWORD id) { return !IsValidObjectId(id); }
inline BOOL IsNullObjectId(const void* p) {
  return p == nullptr || reinterpret_cast<uintptr_t>(p) == ~uintptr_t{0};
}

class QVLeaf {
 public:
  // Stores both ids; the schema is the class's answer to OM_GET_SCHEMA, or 1 without a class.
  QVLeaf(DWORD classId, DWORD objectId);
  virtual ~QVLeaf();

  // The broker interface: handle a message, save to and load from an archive object.
  virtual LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2);
  virtual SHORT Store(DWORD archiveId);
  virtual SHORT Load(DWORD archiveId);

  // Broker calls with this object as sender; -1 when the broker has no PARAMSTRUCT.
  LRESULT Send(DWORD receiverId, WORD message, LPARAM p1 = 0, LPARAM p2 = 0);
  LRESULT Post(DWORD receiverId, WORD message, LPARAM p1 = 0, LPARAM p2 = 0);

  DWORD ObjectId() const { return objectId_; }
  DWORD ClassId() const { return classId_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  WORD BusyCount() const { return busy_; }
  WORD Schema() const { return schema_; }
  void SetObjectId(DWORD id) { objectId_ = id; }

 protected:
  // Brackets work during which the object must stay allocated, as its own sends do: an
  // OM_DESTROY meanwhile deletes it only after the outermost EndBusy.
  void BeginBusy() { ++busy_; }
  void EndBusy();

  // The standard OM_DESTROY: the class (or object 1) forgets the object, which is then deleted,
  // at once when none of its own sends is pending, else as soon as the last one has returned.
  LRESULT Destroy();

  DWORD objectId_;
  DWORD classId_;
  std::string name_;
  WORD busy_ = 0;
  WORD schema_ = 1;

 private:
  bool destroyPending_ = false;
};

// The gate body that every class exports under its own name: the object's handler with the
// message's sender, number and parameters.
LRESULT QVGateCall(void* object, PARAMSTRUCT* ps);

QV_EXPORT LRESULT QVLEAFGATE(void* object, PARAMSTRUCT* ps);
