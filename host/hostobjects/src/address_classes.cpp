// The host address classes "IP Address" and "OBJECT_ID Address": asked with a TypedAddress, they
// name the address and list the objects that show it, so that the trap manager and the trap browser
// can hand an address on without knowing its kind.
#include "address_classes.h"

#include <cstdio>

#include "far_copy.h"
#include "gsend.h"
#include "host_messages.h"
#include "hubx_host.h"
#include "id_list.h"
#include "om_messages.h"
#include "typed_address.h"

namespace hostobjects {

using namespace om::address_class;

namespace {

const TypedAddress* AddressOf(LPARAM p, const char* className) {
  const auto* address = reinterpret_cast<const TypedAddress*>(p);
  if (IsNullObjectId(address) || !address->IsClass(className)) return nullptr;
  return address;
}

}  // namespace

IpAddressClass::IpAddressClass() : QVClassObject(0, kIpAddressClass) {}

LRESULT IpAddressClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_ADDRESS_ADD_FINDER:
      return AddFinder(static_cast<DWORD>(p1), static_cast<WORD>(p2));
    case OM_ADDRESS_GET_OBJECTS:
      if (const TypedAddress* address = AddressOf(p1, kIpAddressClass)) return Objects(*address);
      return 0;
    case OM_ADDRESS_GET_NAME:
      if (const TypedAddress* address = AddressOf(p1, kIpAddressClass)) {
        const BYTE* v = address->addressValue;
        char text[16];
        std::snprintf(text, sizeof text, "%u.%u.%u.%u", v[0], v[1], v[2], v[3]);
        return qv::FarCopy(text);
      }
      return 0;
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

LRESULT IpAddressClass::AddFinder(DWORD classId, WORD message) {
  if (!IsValidObjectId(classId) || !message) return 0;
  for (const Finder& f : finders_)
    if (f.classId == classId) return 1;
  finders_.push_back({classId, message});
  return 1;
}

// Every finder class is asked in the order it came; a class gone since is forgotten.
LRESULT IpAddressClass::Objects(const TypedAddress& address) {
  std::vector<DWORD> ids;
  for (auto it = finders_.begin(); it != finders_.end();) {
    if (!hubx::IdInUse(it->classId)) {
      it = finders_.erase(it);
      continue;
    }
    void* list = reinterpret_cast<void*>(Send(it->classId, it->message, reinterpret_cast<LPARAM>(&address)));
    for (DWORD id : idlist::Ids(list)) ids.push_back(id);
    if (idlist::Valid(list)) GLOBALFREEPOINTER(list);
    ++it;
  }
  return reinterpret_cast<LRESULT>(idlist::Make(ids));
}

ObjectIdAddressClass::ObjectIdAddressClass() : QVClassObject(0, kObjectIdAddressClass) {}

LRESULT ObjectIdAddressClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_ADDRESS_GET_OBJECTS: {
      const TypedAddress* address = AddressOf(p1, kObjectIdAddressClass);
      if (!address) return 0;
      const DWORD id = address->ValueWord();
      std::vector<DWORD> ids;
      if (IsValidObjectId(id) && hubx::IdInUse(id)) ids.push_back(id);
      return reinterpret_cast<LRESULT>(idlist::Make(ids));
    }
    case OM_ADDRESS_GET_NAME: {
      const TypedAddress* address = AddressOf(p1, kObjectIdAddressClass);
      const DWORD id = address ? address->ValueWord() : 0;
      if (!IsValidObjectId(id) || !hubx::IdInUse(id)) return 0;
      auto* name = reinterpret_cast<char*>(Send(id, om::object::OM_GET_NAME));
      if (IsNullObjectId(name)) return 0;
      if (FarBlockSize(name) == 0xFFFFFFFFu || !*name) {
        if (FarBlockSize(name) != 0xFFFFFFFFu) GLOBALFREEPOINTER(name);
        return 0;
      }
      return reinterpret_cast<LRESULT>(name);
    }
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

}  // namespace hostobjects
