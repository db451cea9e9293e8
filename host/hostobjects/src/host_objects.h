// The host objects' classes; each keeps what the plug-ins tell it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host_class.h"
#include "hostobjects.h"
#include "qvleaf.h"
#include "qvwindow.h"

namespace hostobjects {

// A sheet ties a module handle to a display name and to the class ids reported through
// OM_ADD_CLASS. The module and name are the two values that CORE_CREATEDLLSHEETOBJECT sends along
// with OM_CREATE.
class SheetObject : public QVLeaf {
 public:
  SheetObject(DWORD classId, LPARAM module, LPARAM displayName);
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  HINSTANCE module;
  // Ids stay in the order they were first added, without duplicates, because OnMessage looks for
  // an id before it appends it.
  std::vector<DWORD> classes;
};

class HelpManager : public QVLeaf {
 public:
  HelpManager(DWORD classId, LPARAM, LPARAM) : QVLeaf(classId, 0) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  LRESULT Show(DWORD helpId, DWORD context);
  HelpState state;
  DWORD nextHelpId = 1;
};

class ClassShutDown : public QVLeaf {
 public:
  ClassShutDown(DWORD classId, LPARAM, LPARAM) : QVLeaf(classId, 0) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  LRESULT Retry();
  DWORD target_ = 0;
  int tries_ = 0;
};

class HwndMap : public QVLeaf {
 public:
  HwndMap(DWORD classId, LPARAM, LPARAM) : QVLeaf(classId, 0) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  // The id and the pointer arrive in separate messages, in either order, so a binding may hold one
  // while the other is still 0 or null.
  struct Binding {
    DWORD objectId = 0;
    void* object = nullptr;
  };
  std::map<HWND, Binding> windows;
};

class TolvexHost : public QVLeaf {
 public:
  TolvexHost(DWORD classId, LPARAM, LPARAM) : QVLeaf(classId, 0) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  // 91 to 93, 107 and 108, which the class object relays too.
  LRESULT StatusMessage(WORD message, LPARAM p1);
  HostState state;
  // state.entries mirrors the size of this list, so code that adds or removes an entry must update
  // both.
  std::vector<HostEntry> entries;
  // Starts at 1, since 0 is the answer when no entry is added. Removals don't turn it back: after
  // handles 1 and 2, removing 2 and adding again gives 3.
  WORD nextEntry = 1;
};

class TolvexHostClass : public HostClass<TolvexHost> {
 public:
  TolvexHostClass();
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
};

class MapWindow : public QVWindow {
 public:
  MapWindow(DWORD classId, LPARAM, LPARAM);
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
};

inline constexpr char kMapClass[] = "Map";

class MapClass : public HostClass<MapWindow> {
 public:
  MapClass() : HostClass<MapWindow>(kMapClass) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
};

// The desktop's status line shows something new.
void NotifyStatusChanged();

inline constexpr char kSheetClass[] = "DLL Sheet";
inline constexpr char kHelpClass[] = "Help Manager Class";
inline constexpr char kShutDownClass[] = "Class ShutDown";
inline constexpr char kHwndMapClass[] = "HWND Map";
inline constexpr char kHostClass[] = "Tolvex";
// Defined here and not in the class body because kHostClass is declared further down than the
// class; inline allows the definition in a header that several sources include.
inline TolvexHostClass::TolvexHostClass() : HostClass<TolvexHost>(kHostClass) {}

}  // namespace hostobjects
