#pragma once

#include <vector>

#include "qvclassobject.h"

struct TypedAddress;

namespace hostobjects {

// "IP Address": the objects of an address are those that the finder classes name; a class becomes
// a finder with OM_ADDRESS_ADD_FINDER (its id, the message by which it is asked, with the address).
// The name is the dotted IPv4 text.
class IpAddressClass : public QVClassObject {
 public:
  IpAddressClass();
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  struct Finder {
    DWORD classId;
    WORD message;
  };
  LRESULT AddFinder(DWORD classId, WORD message);
  LRESULT Objects(const TypedAddress& address);
  std::vector<Finder> finders_;
};

// "OBJECT_ID Address": the address is a broker object itself; its object is that object while it
// exists, its name that object's broker name.
class ObjectIdAddressClass : public QVClassObject {
 public:
  ObjectIdAddressClass();
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
};

}  // namespace hostobjects
