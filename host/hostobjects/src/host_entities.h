// Small host classes the plug-ins make objects of: "Object Array Class" (objects handed over as one),
// "About Object" (an icon that shows a plug-in's about text), "Cube Entity" (a plug-in's own icon)
// and "QV Connection" (the connection to a node; this host is the local node only).
#pragma once

#include <string>
#include <vector>

#include "host_class.h"
#include "icon_container.h"

namespace hostobjects {

inline constexpr char kObjectArrayClass[] = "Object Array Class";
inline constexpr char kAboutClass[] = "About Object";
inline constexpr char kCubeClass[] = "Cube Entity";
inline constexpr char kConnectionClass[] = "QV Connection";

// Messages of an array: 32 add (object), 33 count, 34 the element at an index, 37 release (the array
// goes, its elements stay).
class ObjectArray : public QVLeaf {
 public:
  ObjectArray(DWORD classId, LPARAM, LPARAM) : QVLeaf(classId, 0) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  std::vector<DWORD> elements;
};

// An icon with a text: opened, it shows the text in a box.
class AboutObject : public IconContainer {
 public:
  AboutObject(DWORD classId, LPARAM text, LPARAM icon);
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  std::string text;
};

class CubeClass : public HostClass<AboutObject> {
 public:
  CubeClass() : HostClass<AboutObject>(kCubeClass) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
};

class ConnectionClass : public QVClassObject {
 public:
  ConnectionClass() : QVClassObject(0, kConnectionClass) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
};

}  // namespace hostobjects
