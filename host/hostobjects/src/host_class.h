// A host class: a root broker class whose OM_CREATE makes an Instance from (class id, p1, p2), and
// whose OM_LOAD re-creates one from an archive (made from (class id, 0, 0), then loaded), so the
// host's objects held by window objects (tool buttons, their bitmaps) come back with a desktop.
#pragma once

#include <new>

#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvclassobject.h"

namespace hostobjects {

template <typename Instance>
class HostClass : public QVClassObject {
 public:
  explicit HostClass(const char* name) : QVClassObject(0, name) {}

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    if (message == om::classobj::OM_LOAD) return LoadInstance(new (std::nothrow) Instance(objectId_, 0, 0), p1, p2);
    if (message != om::classobj::OM_CREATE) return QVClassObject::OnMessage(senderId, message, p1, p2);
    return CreateInstance(new (std::nothrow) Instance(objectId_, p1, p2));
  }
};

// The object `id` when it is an instance of the host class `className`, else null.
template <typename Instance>
Instance* InstanceOf(DWORD id, const char* className) {
  DWORD cls = FindClass(className);
  if (!cls || hubx::ClassOf(id) != cls) return nullptr;
  return static_cast<Instance*>(static_cast<QVLeaf*>(hubx::ObjectPointer(id)));
}

// The first instance of the host class `className`, or null.
template <typename Instance>
Instance* FirstInstance(const char* className) {
  return InstanceOf<Instance>(GetInstanceOfClass(className, 0), className);
}

}  // namespace hostobjects
